/*
 * Shows the tutorial text matching the current game mode and records in the save data that it has
 * been shown. The confirm button, listened to only while the panel is enabled, brings up the
 * gameplay panel and then hides this one.
 */
#include "UIPanels/OtherPanels/TutorialPanel.h"

#include <algorithm>
#include <stdexcept>

#include "Levels/SaveSystem.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/UIPanelsController.h"

void TutorialPanel::OnEnable() {
    confirmListener_ = confirmButton->onClick.AddListener([this] { OnConfirmButtonClick(); });
}

void TutorialPanel::OnDisable() {
    // The button may already be gone when the panel is disabled, so the handle is checked before
    // unsubscribing.
    if (auto* button = confirmButton.get()) button->onClick.RemoveListener(confirmListener_);
}

engine::Vector2 TutorialPanel::EndPos() {
    return -UIPanel::EndPos();
}

engine::Vector2 TutorialPanel::StartPos() {
    return -UIPanel::StartPos();
}

void TutorialPanel::OnShow() {
    const GameplayType type = GameplayPanel::gameplayType();
    SaveSystem::SaveData().GetGameplayLevelInfo(type).showedTutorial = true;
    // Should the list hold two entries for one mode, the first one is used.
    auto info = std::find_if(tutorialInfos.begin(), tutorialInfos.end(),
                             [type](const TutorialInfo& entry) { return entry.gameplayType == type; });
    if (info == tutorialInfos.end())
        throw std::out_of_range("No tutorial text for the game mode " +
                                std::to_string(static_cast<int>(type)));
    tutorialText->SetText(info->tutorialText);
}

void TutorialPanel::OnConfirmButtonClick() {
    UIPanelsController::Instance().ShowMainPanel(MainPanelType::Gameplay, true, true);
    Hide(true, true);
}
