/*
 * Fills the Blitz result texts when the content is enabled, from the stage kept per runtime and
 * the record in the save data. SetCurrentLevel has to run before that, as the texts are not
 * refreshed later.
 */
#include "UIPanels/OtherPanels/WinPanels/BlitzWinPanelContent.h"

#include "Levels/SaveSystem.h"
#include "engine/core/Format.h"
#include "engine/core/PerRuntime.h"

namespace {
engine::PerRuntime<int> currentLevel;
}

int BlitzWinPanelContent::CurrentLevel() {
    return *currentLevel;
}

void BlitzWinPanelContent::SetCurrentLevel(int stage) {
    *currentLevel = stage;
}

void BlitzWinPanelContent::OnEnable() {
    ListenToNextButton(&ReturnToMainMenu);
    currentLevelNum->SetText(engine::Format("Вы дошли до {0} уровня!", CurrentLevel()));
    personalBest->SetText(engine::Format("Лучший результат:\nУровень {0}",
                                         SaveSystem::SaveData().blitzGameplayLevelInfo.GameplayRecord()));
}
