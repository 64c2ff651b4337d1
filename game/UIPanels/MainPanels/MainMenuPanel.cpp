#include "UIPanels/MainPanels/MainMenuPanel.h"

#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"

void MainMenuPanel::OnEnable() {
    playListener = playButton->onClick.AddListener([this] { OnPlayButtonClick(); });
}

void MainMenuPanel::OnDisable() {
    if (auto* button = playButton.get()) button->onClick.RemoveListener(playListener);
}

namespace {

// Without a level manager nothing can be known of the levels; the menu then offers Classic.
bool ClassicHasLevel() {
    const LevelManager* levels = LevelManager::Instance();
    return !levels || levels->HasLevel(GameplayType::Classic);
}

}  // namespace

// The very first launch goes straight into play (the tutorial level) without a slide. Without a
// Classic level the play button is greyed out and the first launch waits on the menu.
void MainMenuPanel::Start() {
    if (!ClassicHasLevel()) {
        playButton->SetInteractable(false);
        if (auto* look = playButton->GetComponent<engine::CanvasGroup>()) look->SetAlpha(UnavailableAlpha);
        return;
    }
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
