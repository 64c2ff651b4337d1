#pragma once
// The win panel's content after a Classic level and after the tutorial level: the mastery count
// and a next button that goes straight into the next Classic level.
#include "UIPanels/OtherPanels/WinPanels/WinPanelContent.h"

class ClassicWinPanelContent : public WinPanelContent {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The gameplay screen, still the shown main panel, is shown again without a slide, which
    // spawns the level that is now current; then the win panel closes.
    static void OnNextLevelButtonClick();
};
