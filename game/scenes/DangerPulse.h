#pragma once
// The Blitz clock's danger state beyond its colours: while fewer than the danger seconds are left,
// the seconds and the bar give a short beat each time a whole second goes.
#include <vector>

#include "Gameplay/Blitz/BlitzWordsTimer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class DangerPulse : public engine::Component {
public:
    // Designer values.
    engine::Handle<BlitzWordsTimer> timer;
    std::vector<engine::Handle<engine::RectTransform>> targets;
    float pulseScale = 1.15f;
    // The whole beat: out and back.
    float pulseTime = 0.3f;

    void Update() override;

private:
    void Beat();

    // The whole second last beaten; -1 outside the danger state.
    int beatenSecond = -1;
};
