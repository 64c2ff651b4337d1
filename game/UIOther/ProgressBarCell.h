#pragma once
// One cell of the Classic progress bar: its level number and the tick that appears when the level
// is done.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ProgressBarCell : public engine::Component {
public:
    static constexpr float CheckmarkTime = 0.375f;

    // Designer values.
    engine::Handle<engine::RectTransform> checkmark;
    engine::Handle<engine::Text> dayNumber;

    // The tick shown at full size or hidden, and the cell's level number.
    void Init(bool status, int dayNum);
    // Shows the tick from nothing; the returned tween grows it in with an overshoot.
    engine::Tweener ShowCheckmarkAnimation();
};
