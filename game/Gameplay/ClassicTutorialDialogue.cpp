/*
 * Shows one text per tutorial step in a fading bubble. ShowDialogue picks between three cases:
 * fade out when there is no such step, fade in when the bubble is hidden, or swap the text of a
 * visible one. The fades of the text and of the whole bubble are separate tweens, and each is
 * killed before a new one starts on the same target.
 */
#include "Gameplay/ClassicTutorialDialogue.h"

#include "Gameplay/Classic/ClassicTutorialGameplay.h"
#include "engine/tween/Shortcuts.h"

void ClassicTutorialDialogue::OnEnable() {
    if (showDialogueOnStart) ShowDialogue(0);
    stepListener = ClassicTutorialGameplay::OnSelectWordAnimationComplete.AddListener(
        [this](int step) { ShowDialogue(step); });
}

void ClassicTutorialDialogue::OnDisable() {
    ClassicTutorialGameplay::OnSelectWordAnimationComplete.RemoveListener(stepListener);
}

void ClassicTutorialDialogue::ShowDialogue(int step) {
    // With three texts, step 3 closes the bubble.
    if (step < 0 || step >= static_cast<int>(tutorialStepTexts.size())) {
        HidePanel(false, true);
        return;
    }
    const std::string& text = tutorialStepTexts[static_cast<std::size_t>(step)];
    // A swap still running would set its own text when it ends.
    engine::Tweens::Kill(tutorialText.get());
    if (!uiPanelState()) {
        tutorialText->SetText(text);
        // A killed swap may have left the text partly transparent, so full opacity is restored.
        tutorialText->SetColor(tutorialText->color().WithAlpha(1));
        Show(true, true);
        return;
    }
    // The text is captured by value because the callback runs after this method has returned.
    // Fading out and in takes one second in total.
    engine::DOFade(tutorialText.get(), 0, FadeTime).OnComplete([self = engine::Handle<ClassicTutorialDialogue>(this), text] {
        if (!self) return;
        self->tutorialText->SetText(text);
        engine::DOFade(self->tutorialText.get(), 1, FadeTime);
    });
}

void ClassicTutorialDialogue::ShowPanel(bool, std::function<void()>) {
    engine::CanvasGroup* group = canvasGroup();
    engine::Tweens::Kill(group);
    group->SetAlpha(0);
    // The bubble takes touches only once fully visible, whereas HidePanel gives them up before its
    // fade begins.
    engine::DOFade(group, 1, FadeTime).OnComplete([group] { group->SetBlocksRaycasts(true); });
}

void ClassicTutorialDialogue::HidePanel(bool, bool) {
    engine::CanvasGroup* group = canvasGroup();
    engine::Tweens::Kill(group);
    group->SetBlocksRaycasts(false);
    engine::DOFade(group, 0, FadeTime);
}
