#pragma once
// A speech bubble with one text per step: it fades in, swaps its text with a cross-fade and fades
// out. The tutorial level moves it on as each guided word lands; the button tutorials show one
// step each.
#include <string>
#include <vector>

#include "UIPanels/Abstraction/UIPanel.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class ClassicTutorialDialogue : public UIPanel {
public:
    static constexpr float FadeTime = 0.5f;

    // Designer values.
    engine::Handle<engine::Text> tutorialText;
    std::vector<std::string> tutorialStepTexts;
    bool showDialogueOnStart = false;

    // Shows the step's text: fades the bubble in, or swaps the text of a shown one; a step past the
    // last text fades the bubble out.
    void ShowDialogue(int step);
    void HideDialogue() { Hide(true, true); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Fades only: the bubble never slides, and no completion action runs.
    void ShowPanel(bool playAnimation, std::function<void()> animationCallback) override;
    void HidePanel(bool notifyPanel, bool playAnimation) override;

private:
    engine::ListenerId stepListener = 0;
};
