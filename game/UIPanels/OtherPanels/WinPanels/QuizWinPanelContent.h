#pragma once
// The win panel's content after a Quiz level: the mastery count and a next button back to the
// main menu.
#include "UIPanels/OtherPanels/WinPanels/WinPanelContent.h"

class QuizWinPanelContent : public WinPanelContent {
public:
    void OnEnable() override { ListenToNextButton(&ReturnToMainMenu); }
    void OnDisable() override { StopListeningToNextButton(); }
};
