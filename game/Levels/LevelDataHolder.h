#pragma once
// One mode's level list: its level files in play order and the point from which play repeats
// after the last one, with the current level and the next one kept loaded. A level file that
// cannot be read is passed over: the slot takes the next level that can be, in play order.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/storage/TextAsset.h"

class LevelDataHolder : public std::enable_shared_from_this<LevelDataHolder> {
public:
    // `levels` are asset addresses; 1 <= repeatLevelOffset <= levels.size().
    LevelDataHolder(std::vector<std::string> levels, int repeatLevelOffset);
    // Reads a level list file {"levels": [...], "repeatLevelOffset": R}; throws with the file's
    // name when it cannot be read or breaks the rules above.
    static std::shared_ptr<LevelDataHolder> FromFile(const std::filesystem::path& file);

    // Told when the current level is one after the level asked for, whose file (and maybe more
    // after it) could not be read: the index asked for and the index of the level played.
    std::function<void(int passedOver, int played)> onLevelPassedOver;

    const engine::TextAssetPtr& currentLevel() const { return currentLevel_; }
    // No level of the list from the last request's on can be read: none will arrive.
    bool currentLevelFailed() const { return currentFailed_; }
    const engine::TextAssetPtr& nextLevel() const { return nextLevel_; }
    // The next slot holds the level the last request asked for (after a replace the slot keeps
    // the old next level until the new one arrives).
    bool nextLevelReady() const { return nextReady_; }
    int LevelAmount() const { return static_cast<int>(levels_.size()); }
    int RepeatLevelOffset() const { return repeatLevelOffset_; }

    // levelIndex while it is inside the list, else the repeat point's index.
    int ValidateLevelIndex(int levelIndex) const;
    // current <- V(i); once it has arrived, next <- V(i + 1). Returns at once.
    void LoadCurrentAndNext(int currentLevelIndex);
    // current <- next at once; then next <- V(nextLevelIndex). Returns at once. When the next level
    // has not arrived (still loading, or its load failed), the slot holds a stale level, so the
    // current level is loaded afresh instead, as LoadCurrentAndNext(nextLevelIndex - 1) would.
    void ReplaceCurrentAndLoadNext(int nextLevelIndex);

private:
    struct Loaded {
        engine::TextAssetPtr level;
        int index = 0;
    };

    // A level's text as loaded, or why it could not be.
    struct Attempt {
        engine::TextAssetPtr level;
        std::string failure;
    };

    engine::Task<engine::TextAssetPtr> LoadLevel(int levelIndex);
    // Never fails: a load that does is reported in the attempt.
    engine::Task<Attempt> AttemptLoad(int levelIndex);
    // The attempt holds a level that can be played; if not, why is logged (nobody awaits the chains).
    bool Readable(int levelIndex, const Attempt& attempt) const;
    // The first level from levelIndex on, in play order, that can be read; none when no level of
    // the list can be.
    engine::Task<Loaded> LoadReadableLevel(int levelIndex);
    engine::Task<> CurrentAndNextChain(int currentIndex, int nextIndex);
    engine::Task<> NextChain(int nextIndex);
    void StoreNext(Loaded next, int askedIndex);
    void PassedOver(int askedIndex, int playedIndex) const;

    std::vector<std::string> levels_;
    int repeatLevelOffset_;
    engine::TextAssetPtr currentLevel_;
    engine::TextAssetPtr nextLevel_;
    // The index of the level in the next slot, and the index it was asked for.
    int nextIndex_ = 0;
    int nextAsked_ = 0;
    // Bumped by every request for a slot, so a load that a later request has overtaken stores
    // nothing and the slots always end as the last request asked.
    unsigned currentRequest_ = 0;
    unsigned nextRequest_ = 0;
    bool nextReady_ = false;
    bool currentFailed_ = false;
};
