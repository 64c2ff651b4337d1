#include "UIPanels/OtherPanels/WinPanels/BlitzWinPanelContent.h"

#include "engine/core/PerRuntime.h"

namespace {
engine::PerRuntime<int> currentLevel;
}

int BlitzWinPanelContent::CurrentLevel() { return *currentLevel; }

void BlitzWinPanelContent::SetCurrentLevel(int stage) { *currentLevel = stage; }
