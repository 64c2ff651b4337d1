#include "UIPanels/MainPanels/MainMenuPanel.h"

#include "Levels/SaveSystem.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

void MainMenuPanel::OnEnable() {
    playListener = playButton->onClick.AddListener([this] { OnPlayButtonClick(); });
}

void MainMenuPanel::OnDisable() {
    if (auto* button = playButton.get()) button->onClick.RemoveListener(playListener);
}

// The very first launch goes straight into play (the tutorial level) without a slide.
void MainMenuPanel::Start() {
    if (SaveSystem::SaveData().startedGameOnce) return;
    GameplayPanel::SetGameplayType(GameplayType::Classic);
    UIPanelsController::Instance().ShowMainPanel(MainPanelType::Gameplay, true, false);
    SaveSystem::SaveData().startedGameOnce = true;
}

engine::Vector2 MainMenuPanel::EndPos() {
    return -UIPanel::EndPos();
}

engine::Vector2 MainMenuPanel::StartPos() {
    return -UIPanel::StartPos();
}

void MainMenuPanel::OnEscapeClick() {
    if (!UIPanelsController::Instance().IsOnlyThisMainPanelShown(MainPanelType::MainMenu)) return;
    engine::Log::Info("Quitting!");
    engine::Runtime::Current().Quit();
}

void MainMenuPanel::OnPlayButtonClick() {
    GameplayPanel::SetGameplayType(GameplayType::Classic);
    UIPanelsController::Instance().ShowMainPanel(MainPanelType::Gameplay, true, true);
}
