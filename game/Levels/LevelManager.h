#pragma once
// The one persistent keeper of the three level lists: loads each mode's current and next level
// when it wakes, hands out the current level and moves on at each level end.
#include <array>
#include <memory>

#include "Gameplay/GameplayType.h"
#include "Levels/Level.h"
#include "Levels/LevelDataHolder.h"
#include "Levels/PlayerSaveData.h"
#include "engine/core/Component.h"

class LevelManager : public engine::Component {
public:
    // The live level manager (null before the first wakes, and after it is gone).
    static LevelManager* Instance();

    // Designer-set lists; a list that could not be read is left null and its mode has no level.
    std::shared_ptr<LevelDataHolder> classicLevels;
    std::shared_ptr<LevelDataHolder> quizLevels;
    std::shared_ptr<LevelDataHolder> blitzLevels;

    // The current level of every mode has arrived; the next levels do not count.
    bool levelsLoaded() const;
    // Every mode's current level has arrived or will never arrive (its file or its list could
    // not be read), so nobody need wait any longer.
    bool levelsSettled() const;
    // The mode's current level has arrived and can be read.
    bool HasLevel(GameplayType gameplayType) const;
    // Logs every mode whose current level will not arrive: the game goes on without it.
    void LogModesWithoutLevel() const;
    // A new Level parsed from the mode's current level at every call. Throws std::out_of_range for
    // a value that is no mode or a mode without its list, LevelFormatError while the current level
    // has not arrived.
    Level GetLevel(GameplayType gameplayType) const;
    // The mode's saved levelId is wrapped into its list, then the preloaded next level becomes
    // current and the one after it starts loading.
    void ReplaceCurrentAndLoadNext(GameplayType gameplayType);

    void Awake() override;

private:
    static Level GetLevel(const LevelDataHolder& holder);
    static void ReplaceCurrentAndLoadNext(PlayerSaveData::GameplayLevelInfo& info, LevelDataHolder& holder);
    static void BringIntoList(PlayerSaveData::GameplayLevelInfo& info, const LevelDataHolder& holder,
                              const char* mode);
    // The mode's level index moves on to the level played in place of one that cannot be read.
    static void PassOver(GameplayType gameplayType, const char* mode, int passedOver, int played);
    // Null for a list that could not be read; Holder throws std::out_of_range then.
    LevelDataHolder* HolderOrNull(GameplayType gameplayType) const;
    LevelDataHolder& Holder(GameplayType gameplayType) const;

    struct Readability {
        engine::TextAssetPtr level;
        bool readable = false;
    };
    // Per mode, whether its current level file was found readable.
    mutable std::array<Readability, 3> readability_{};
};
