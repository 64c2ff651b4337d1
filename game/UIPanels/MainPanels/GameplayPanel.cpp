#include "UIPanels/MainPanels/GameplayPanel.h"

#include "engine/core/PerRuntime.h"

namespace {
engine::PerRuntime<GameplayType> chosenType;
}

GameplayType GameplayPanel::gameplayType() { return *chosenType; }

void GameplayPanel::SetGameplayType(GameplayType type) { *chosenType = type; }
