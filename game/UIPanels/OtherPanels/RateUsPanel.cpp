#include "UIPanels/OtherPanels/RateUsPanel.h"

#include <algorithm>

#include "Levels/SaveSystem.h"

bool RateUsPanel::CanAskForRate() {
    auto& data = SaveSystem::SaveData();
    const int record = data.clasicGameplayLevelInfo.GameplayRecord();
    return !data.gotRate && std::find(RateLevelIndexes.begin(), RateLevelIndexes.end(), record) != RateLevelIndexes.end();
}
