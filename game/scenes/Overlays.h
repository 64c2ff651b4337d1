#pragma once
// The main scene's overlays as the designers set them up: settings, rate-us and the mode
// tutorial, each a full-screen panel with a card in its middle.
#include "UIPanels/OtherPanels/RateUsPanel.h"
#include "UIPanels/OtherPanels/SettingsPanel.h"
#include "UIPanels/OtherPanels/TutorialPanel.h"
#include "engine/ui/RectTransform.h"

namespace Scenes {

struct Overlays {
    SettingsPanel* settings = nullptr;
    RateUsPanel* rateUs = nullptr;
    TutorialPanel* tutorial = nullptr;
};

// Builds the three overlays under the canvas, in drawing order settings, rate-us, tutorial. They
// are shown as built; the panel controller hides them when it wakes.
Overlays CreateOverlays(engine::RectTransform* canvas);

}  // namespace Scenes
