#pragma once
// The main scene's overlays as the designers set them up: settings, rate-us and the mode
// tutorial, each a full-screen panel with a card in its middle.
#include "engine/ui/RectTransform.h"

class RateUsPanel;
class SettingsPanel;
class TutorialPanel;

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
