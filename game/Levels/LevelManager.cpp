#include "Levels/LevelManager.h"

#include <stdexcept>
#include <utility>

#include "Levels/SaveSystem.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
    for (const auto& [type, mode] : {std::pair{GameplayType::Classic, "Classic"}, std::pair{GameplayType::Quiz, "Quiz"},
                                      std::pair{GameplayType::Blitz, "Blitz"}}) {
        auto& info = SaveSystem::SaveData().GetGameplayLevelInfo(type);
        BringIntoList(info, Holder(type), mode);
        Holder(type).LoadCurrentAndNext(info.levelId);
    }
}

// A damaged save may hold any index. Before the start there is nothing, so play starts over; every
// index past the end plays on from the repeat point, and the end itself stands for them all, so
// the next level's index cannot overflow.
void LevelManager::BringIntoList(PlayerSaveData::GameplayLevelInfo& info, const LevelDataHolder& holder,
                                 const char* mode) {
    const int saved = info.levelId;
    if (saved >= 0 && saved <= holder.LevelAmount()) return;
    info.levelId = saved < 0 ? 0 : holder.LevelAmount();
    engine::Log::Warning(engine::Format("The saved {0} level index {1} lies outside its list of {2} levels; play "
                                        "goes on from {3}",
                                        mode, saved, holder.LevelAmount(),
                                        saved < 0 ? "the first level" : "the repeat point"));
}

bool LevelManager::levelsLoaded() const {
    return classicLevels->currentLevel() && quizLevels->currentLevel() && blitzLevels->currentLevel();
}

Level LevelManager::GetLevel(GameplayType gameplayType) const { return GetLevel(Holder(gameplayType)); }

Level LevelManager::GetLevel(const LevelDataHolder& holder) {
    const engine::TextAssetPtr& current = holder.currentLevel();
    try {
        return Level(current);
    } catch (const LevelFormatError& e) {
        if (!current) throw;
        throw LevelFormatError(engine::Format("The level file {0} cannot be read: {1}", current->name, e.what()));
    }
}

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
