#pragma once
// Slides the gameplay screen's two top-bar button groups off screen at level end and puts them
// back when the screen is shown.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

class GameplayTopPanelAnimations : public engine::Component {
public:
    // Designer values. Both groups rest at anchored (0, 0); half a canvas width to their side
    // takes each fully off screen.
    engine::Handle<engine::RectTransform> leftButtons;
    engine::Handle<engine::RectTransform> rightButtons;
    float hideAnimationTime = 0.4f;

    // Both groups slide out together, half the canvas width (read now) to their side. The caller
    // places the sequence in its own.
    engine::Sequence DoAnimations();
    // Both groups back at rest at once.
    void ResetAnimations();
};
