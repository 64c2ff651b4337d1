/*
 * Ties each mode's saved level index to the slots of its LevelDataHolder. Awake brings the saved
 * index into range, installs the pass-over callback and starts the loads; after that the queries
 * only look at what has arrived. The index and the slots must move together: whoever ends a level
 * advances the saved levelId first and then calls ReplaceCurrentAndLoadNext, while PassOver
 * corrects the index when another level was played instead. Levels are parsed on request from the
 * holder's current text, and HasLevel alone remembers an outcome.
 */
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
// The loops over all modes and the log texts use this table. A mode added here also needs a case
// in HolderOrNull, which otherwise throws, and room in readability_, which has three entries.
constexpr std::pair<GameplayType, const char*> Modes[] = {
    {GameplayType::Classic, "Classic"}, {GameplayType::Quiz, "Quiz"}, {GameplayType::Blitz, "Blitz"}};
}

LevelManager* LevelManager::Instance() { return instance->get(); }

void LevelManager::Awake() {
    // A second manager leaves before it touches the save or starts a load, and takes its whole
    // game object with it.
    if (instance->get()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    *instance = this;
    gameObject()->DontDestroyOnLoad();
    for (const auto& [type, mode] : Modes) {
        LevelDataHolder* holder = HolderOrNull(type);
        if (!holder) continue;
        auto& info = SaveSystem::SaveData().GetGameplayLevelInfo(type);
        BringIntoList(info, *holder, mode);
        // The callback may run long after Awake, so it captures the mode by value and fetches the
        // save entry anew instead of holding on to info. It is installed before the load starts,
        // so the first pass-over is reported too.
        holder->onLevelPassedOver = [type, mode](int passedOver, int played) {
            PassOver(type, mode, passedOver, played);
        };
        holder->LoadCurrentAndNext(info.levelId);
    }
}

// A damaged save may hold any index. Before the start there is nothing, so play starts over; every
// index past the end plays on from the repeat point, and the end itself stands for them all, so
// the next level's index cannot overflow.
void LevelManager::BringIntoList(PlayerSaveData::GameplayLevelInfo& info, const LevelDataHolder& holder,
                                 const char* mode) {
    const int saved = info.levelId;
    // The end itself is accepted without a warning. In a list of 5, a saved 5 stays, 40 becomes 5
    // and -3 becomes 0; LoadCurrentAndNext later maps 5 to the repeat point.
    if (saved >= 0 && saved <= holder.LevelAmount()) return;
    info.levelId = saved < 0 ? 0 : holder.LevelAmount();
    engine::Log::Warning(engine::Format("The saved {0} level index {1} lies outside its list of {2} levels; play "
                                        "goes on from {3}",
                                        mode, saved, holder.LevelAmount(),
                                        saved < 0 ? "the first level" : "the repeat point"));
}

// The mode goes on with the level that stands in for the unreadable one. A level in progress
// there was one of the unreadable level and cannot be resumed.
void LevelManager::PassOver(GameplayType gameplayType, const char* mode, int passedOver, int played) {
    auto& info = SaveSystem::SaveData().GetGameplayLevelInfo(gameplayType);
    info.levelId = played;
    // Must be read before the reset below, as the message depends on it.
    const bool inProgress = info.words != nullptr;
    info.fieldSave.reset();
    info.words.reset();
    engine::Log::Warning(
        engine::Format("The {0} level at index {1} cannot be read and is passed over; {0} goes "
                       "on with the level at index {2}{3}",
                       mode, passedOver, played, inProgress ? ", its level in progress dropped" : ""));
}

// A mode without a list keeps this false however long one waits; a wait that has to end belongs on
// levelsSettled.
bool LevelManager::levelsLoaded() const {
    for (const auto& [type, mode] : Modes) {
        const LevelDataHolder* holder = HolderOrNull(type);
        if (!holder || !holder->currentLevel()) return false;
    }
    return true;
}

// A missing list counts as settled. The answer can turn false again: a replace that finds no
// preloaded level empties the current slot until its reload arrives or fails.
bool LevelManager::levelsSettled() const {
    for (const auto& [type, mode] : Modes) {
        const LevelDataHolder* holder = HolderOrNull(type);
        if (holder && !holder->currentLevel() && !holder->currentLevelFailed()) return false;
    }
    return true;
}

bool LevelManager::HasLevel(GameplayType gameplayType) const {
    const LevelDataHolder* holder = HolderOrNull(gameplayType);
    if (!holder || !holder->currentLevel()) return false;
    // Read once per level file: the menu asks at every change of the Classic record.
    Readability& known = readability_[static_cast<std::size_t>(gameplayType)];
    // The cached answer belongs to one asset, compared by pointer, so it expires by itself when
    // another level becomes current. The entry starts out null, which makes the first call parse.
    if (known.level != holder->currentLevel()) {
        // Stored before the attempt, so that a failure is remembered as well and the broken file
        // is not parsed at every call.
        known.level = holder->currentLevel();
        try {
            GetLevel(*holder);
            known.readable = true;
        } catch (const LevelFormatError&) {
            known.readable = false;
        }
    }
    return known.readable;
}

// HasLevel is also false while a level is still loading, so call this once levelsSettled is true,
// or modes that are merely late get logged.
void LevelManager::LogModesWithoutLevel() const {
    for (const auto& [type, mode] : Modes)
        if (!HasLevel(type))
            engine::Log::Error(engine::Format("The current {0} level cannot be played; the game goes on without {0}", mode));
}

Level LevelManager::GetLevel(GameplayType gameplayType) const { return GetLevel(Holder(gameplayType)); }

Level LevelManager::GetLevel(const LevelDataHolder& holder) {
    const engine::TextAssetPtr& current = holder.currentLevel();
    try {
        return Level(current);
    } catch (const LevelFormatError& e) {
        // Without an asset there is no file name to add, so the original error goes on unchanged.
        if (!current) throw;
        throw LevelFormatError(engine::Format("The level file {0} cannot be read: {1}", current->name, e.what()));
    }
}

void LevelManager::ReplaceCurrentAndLoadNext(GameplayType gameplayType) {
    // Looked up first, so a mode without a list throws before its save entry is touched.
    LevelDataHolder& holder = Holder(gameplayType);
    ReplaceCurrentAndLoadNext(SaveSystem::SaveData().GetGameplayLevelInfo(gameplayType), holder);
}

void LevelManager::ReplaceCurrentAndLoadNext(PlayerSaveData::GameplayLevelInfo& info, LevelDataHolder& holder) {
    // The saved index must already stand for the level about to become current. With 5 levels and
    // a repeat point of 3, finishing level 4 leaves 5 here, which becomes 2; the holder is then
    // given 3 as the level to preload.
    info.levelId = holder.ValidateLevelIndex(info.levelId);
    holder.ReplaceCurrentAndLoadNext(info.levelId + 1);
}

LevelDataHolder* LevelManager::HolderOrNull(GameplayType gameplayType) const {
    switch (gameplayType) {
        case GameplayType::Classic: return classicLevels.get();
        case GameplayType::Quiz: return quizLevels.get();
        case GameplayType::Blitz: return blitzLevels.get();
    }
    // Reached only by a value outside the three cases, such as a bad cast; a mode whose list is
    // missing returns null above instead.
    throw std::out_of_range("No level list for the game mode " + std::to_string(static_cast<int>(gameplayType)));
}

LevelDataHolder& LevelManager::Holder(GameplayType gameplayType) const {
    LevelDataHolder* holder = HolderOrNull(gameplayType);
    if (!holder)
        throw std::out_of_range("The level list of the game mode " + std::to_string(static_cast<int>(gameplayType)) +
                                " could not be read");
    return *holder;
}
