#pragma once
// The one-time tutorials of the hint buttons: at the Classic level where a button first appears,
// the screen darkens around it, a hand points at it, the bubble explains it and only the button
// takes touches, until a hint is used or the board is turned.
#include <array>
#include <vector>

#include "Gameplay/ClassicTutorialDialogue.h"
#include "Gameplay/GameField/HintButtonsProvider.h"
#include "UIOther/CopySizeAndPos.h"
#include "UIOther/DynamicBlocker.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class GameplayHintTutorial : public engine::Component {
public:
    // The Classic records at which the find-letter, rotate and magic-wand buttons appear and their
    // tutorials are offered, in that order.
    static constexpr std::array<int, 3> hintLevelNums{1, 4, 5};
    static constexpr float FadeTime = 0.25f;

    // One button's tutorial.
    struct TutorialMask {
        // The darkening picture with a hole over the button; it never blocks touches itself.
        engine::Handle<engine::CanvasGroup> maskCanvasGroup;
        // Where the pointing hand goes.
        engine::Handle<engine::RectTransform> handTarget;
        // The button's area, the only place that takes touches.
        engine::Handle<engine::RectTransform> maskedRectTransform;
    };

    // Designer values; mask k belongs to hintLevelNums[k].
    engine::Handle<ClassicTutorialDialogue> classicTutorialDialogue;
    std::vector<TutorialMask> tutorialMasks;
    engine::Handle<engine::CanvasGroup> tutorialHandCanvasGroup;
    engine::Handle<CopySizeAndPos> tutorialHandSizePosCopier;
    engine::Handle<HintButtonsProvider> hintButtonsProvider;
    engine::Handle<DynamicBlocker> dynamicBlocker;

    // Offers the tutorial of the button that appears at the current Classic record, once per
    // player: it counts as done from the moment it starts.
    void TryShowHint();

    void OnEnable() override;
    void OnDisable() override;

private:
    void HideTutorialMasks();
    void HideEveryMask();
    void FadeHand(float alpha);

    engine::ListenerId useListener = 0;
};
