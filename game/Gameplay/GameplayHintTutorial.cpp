/*
 * Runs the tutorials off one index k: the Classic record picks it, and it then selects the
 * dialogue, the mask and the saved flag. Starting a tutorial first hides whatever mask was up,
 * then aims the shared hand and touch blocker at the new target. The provider's hint event takes
 * it all down again.
 */
#include "Gameplay/GameplayHintTutorial.h"

#include <algorithm>

#include "Levels/SaveSystem.h"
#include "Utils/Extensions.h"
#include "engine/tween/Shortcuts.h"

namespace {

// The shown flags, three of them even when a stored document lacked them.
std::vector<bool>& CompletedTutorials() {
    auto& flags = SaveSystem::SaveData().completedLevelTutorials;
    if (!flags) flags.emplace();
    // Only a short list grows. The reference returned leads into the live save data, so setting a
    // flag through it changes the record.
    if (flags->size() < GameplayHintTutorial::hintLevelNums.size())
        flags->resize(GameplayHintTutorial::hintLevelNums.size(), false);
    return *flags;
}

}  // namespace

void GameplayHintTutorial::OnEnable() {
    useListener = hintButtonsProvider->OnUseAnyHint.AddListener([this] { HideTutorialMasks(); });
}

void GameplayHintTutorial::OnDisable() {
    // The provider may already be gone by now, so the handle is tested first.
    if (auto* provider = hintButtonsProvider.get()) provider->OnUseAnyHint.RemoveListener(useListener);
}

void GameplayHintTutorial::TryShowHint() {
    const int record = SaveSystem::SaveData().clasicGameplayLevelInfo.GameplayRecord();
    // Record 4 sits at index 1, so k is 1; record 2 is not listed and shows nothing.
    const auto entry = std::find(hintLevelNums.begin(), hintLevelNums.end(), record);
    if (entry == hintLevelNums.end()) return;
    const auto k = static_cast<std::size_t>(entry - hintLevelNums.begin());
    std::vector<bool>& completed = CompletedTutorials();
    if (completed[k]) return;

    classicTutorialDialogue->ShowDialogue(static_cast<int>(k));
    HideEveryMask();
    const TutorialMask& mask = tutorialMasks.at(k);
    engine::DOFade(mask.maskCanvasGroup.get(), 1, FadeTime);
    dynamicBlocker->SetTarget(mask.maskedRectTransform.get());
    FadeHand(1);
    tutorialHandSizePosCopier->SetTarget(mask.handTarget.get());
    // Set after at(k), which throws if mask k is missing; the flag then stays false.
    completed[k] = true;
}

void GameplayHintTutorial::HideTutorialMasks() {
    HideEveryMask();
    FadeHand(0);
    classicTutorialDialogue->HideDialogue();
    dynamicBlocker->SetTarget(nullptr);
}

void GameplayHintTutorial::HideEveryMask() {
    for (const TutorialMask& mask : tutorialMasks) {
        // A fade still running would bring the mask back after it is hidden.
        engine::Tweens::Kill(mask.maskCanvasGroup.get());
        Extensions::Hide(mask.maskCanvasGroup.get());
    }
}

void GameplayHintTutorial::FadeHand(float alpha) {
    engine::Tweens::Kill(tutorialHandCanvasGroup.get());
    engine::DOFade(tutorialHandCanvasGroup.get(), alpha, FadeTime);
}
