#pragma once
// The screen a level is played on. Every show with its hooks throws the previous level's mode
// away and creates the chosen mode (or the Classic tutorial level while it has not been shown)
// from its template with the mode's current level; the mode's level end starts the win sequence.
// The back button and the back key leave the level for the main menu, except from the level end
// until the win panel has closed.
#include <vector>

#include "Gameplay/Gameplay.h"
#include "Gameplay/GameplayType.h"
#include "Gameplay/WinAnimations/GameplayTopPanelAnimations.h"
#include "UIPanels/Abstraction/UIPanel.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

class WinAnimations;

class GameplayPanel : public UIPanel {
public:
    struct GamePlayTemplate {
        GameplayType gameplayType = GameplayType::Classic;
        GameplayTemplate gameplayTemplate;
    };

    // The chosen mode: written by the main menu and the mode cards, read when a level is spawned.
    // Classic at the start of every run.
    static GameplayType gameplayType();
    static void SetGameplayType(GameplayType type);

    // Designer values.
    engine::Handle<engine::Button> backButton;
    // Parent of flying letters and coins, handed to the mode.
    engine::Handle<engine::RectTransform> flyingLetterParent;
    // The coin icon of the screen's coin counter, where flying coins land.
    engine::Handle<engine::RectTransform> coinIconTarget;
    engine::Handle<WinAnimations> winAnimations;
    engine::Handle<GameplayTopPanelAnimations> topPanelAnimations;
    // One entry per mode; the first entry of the chosen mode is used.
    std::vector<GamePlayTemplate> gameplayTemplates;
    GameplayTemplate classicTutorialGameplay;
    // Where the mode's object is created.
    engine::Handle<engine::RectTransform> gameplayParent;

    // The live mode; null before the first spawn and after a hide.
    Gameplay* currentGameplay() const { return currentGameplay_.get(); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnEscapeClick() override;
    void OnHide() override;
    void OnShow() override;

private:
    void SpawnGameplay();
    const GameplayTemplate& TemplateToSpawn() const;
    void DestroyCurrentGameplay();
    void OnLevelEnd(const Gameplay::LevelEndInfo& levelEndInfo);
    void OnBackButtonClick();
    // The level end is on screen: the win sequence runs or the win panel is shown.
    bool ShowingWinPanel() const;

    engine::Handle<Gameplay> currentGameplay_;
    engine::ListenerId backListener_ = 0;
};
