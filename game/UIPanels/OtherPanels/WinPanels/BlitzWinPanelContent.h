#pragma once
// The win panel's content after a Blitz run: the stage reached and the best stage, and a next
// button back to the main menu.
#include "UIPanels/OtherPanels/WinPanels/WinPanelContent.h"
#include "engine/ui/Text.h"

class BlitzWinPanelContent : public WinPanelContent {
public:
    // The stage the last Blitz run reached; 0 until a run has ended in this run of the game.
    static int CurrentLevel();
    static void SetCurrentLevel(int stage);

    // Designer values.
    engine::Handle<engine::Text> currentLevelNum;
    engine::Handle<engine::Text> personalBest;

    void OnEnable() override;
    void OnDisable() override { StopListeningToNextButton(); }
};
