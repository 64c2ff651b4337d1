#pragma once
// The gameplay screen.
#include "Gameplay/GameplayType.h"
#include "UIPanels/Abstraction/UIPanel.h"

class GameplayPanel : public UIPanel {
public:
    // The chosen mode: written by the main menu and the mode cards, read when a level is spawned.
    // Classic at the start of every run.
    static GameplayType gameplayType();
    static void SetGameplayType(GameplayType type);

    // Designer value: the coin icon of the screen's coin counter, where flying coins land.
    engine::Handle<engine::RectTransform> coinIconTarget;
};
