#pragma once
// The win panel's content after a Blitz run.
#include "engine/core/Component.h"

class BlitzWinPanelContent : public engine::Component {
public:
    // The stage the last Blitz run reached; 0 until a run has ended in this run of the game.
    static int CurrentLevel();
    static void SetCurrentLevel(int stage);
};
