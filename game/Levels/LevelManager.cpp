#include "Levels/LevelManager.h"

#include <stdexcept>

#include "Levels/SaveSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/PerRuntime.h"

namespace {
engine::PerRuntime<engine::Handle<LevelManager>> instance;
}

LevelManager* LevelManager::Instance() { return instance->get(); }

void LevelManager::Awake() {
    if (instance->get()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    *instance = this;
    gameObject()->DontDestroyOnLoad();
    for (auto type : {GameplayType::Classic, GameplayType::Quiz, GameplayType::Blitz})
        Holder(type).LoadCurrentAndNext(SaveSystem::SaveData().GetGameplayLevelInfo(type).levelId);
}

bool LevelManager::levelsLoaded() const {
    return classicLevels->currentLevel() && quizLevels->currentLevel() && blitzLevels->currentLevel();
}

Level LevelManager::GetLevel(GameplayType gameplayType) const { return GetLevel(Holder(gameplayType)); }

Level LevelManager::GetLevel(const LevelDataHolder& holder) { return Level(holder.currentLevel()); }

void LevelManager::ReplaceCurrentAndLoadNext(GameplayType gameplayType) {
    LevelDataHolder& holder = Holder(gameplayType);
    ReplaceCurrentAndLoadNext(SaveSystem::SaveData().GetGameplayLevelInfo(gameplayType), holder);
}

void LevelManager::ReplaceCurrentAndLoadNext(PlayerSaveData::GameplayLevelInfo& info, LevelDataHolder& holder) {
    info.levelId = holder.ValidateLevelIndex(info.levelId);
    holder.ReplaceCurrentAndLoadNext(info.levelId + 1);
}

LevelDataHolder& LevelManager::Holder(GameplayType gameplayType) const {
    switch (gameplayType) {
        case GameplayType::Classic: return *classicLevels;
        case GameplayType::Quiz: return *quizLevels;
        case GameplayType::Blitz: return *blitzLevels;
    }
    throw std::out_of_range("No level list for the game mode " + std::to_string(static_cast<int>(gameplayType)));
}
