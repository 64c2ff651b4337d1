#pragma once
// An overlay that counts seconds down and then asks for an interstitial; it goes away when the
// interstitial's close action runs.
#include <string>

#include "UIPanels/OtherPanels/BlurPanel.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class AdOverlay : public BlurPanel {
public:
    // "{n} will be replaced with seconds"
    std::string timerString;
    engine::Handle<engine::Text> timerText;
    // The first number shown, in seconds.
    int timer = 0;

protected:
    void OnShow() override;

private:
    engine::Routine Countdown();
    void HideOverlay();
};
