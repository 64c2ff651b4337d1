#pragma once
// The player's whole progress: one record, kept by SaveSystem and stored as one JSON text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Gameplay/GameField/Word.h"
#include "Gameplay/GameplayType.h"
#include "Levels/FieldSave.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"

class PlayerSaveData {
public:
    // One mode's progress.
    class GameplayLevelInfo {
    public:
        // The board of the unfinished level; absent when the next level starts afresh.
        std::optional<FieldSave> fieldSave;
        // The word states of the unfinished level: the mode's own array.
        WordArray words;
        bool showedTutorial = false;
        // Index into the mode's level list.
        int levelId = 0;

    private:
        int cachedGameplayLevelNum = 0;

    public:
        // When a Quiz or Blitz level last ended.
        engine::DateTime lastCompleteTime;

        // Levels completed in Classic and Quiz, the best stage in Blitz.
        int GameplayRecord() const { return cachedGameplayLevelNum; }
        // Raises OnAnyLevelNumChange once the record is loaded.
        void SetGameplayRecord(int value);

    private:
        friend GameplayLevelInfo GameplayLevelInfoFromJson(const engine::Json& value);
    };

    bool soundState = false;
    bool musicState = false;
    bool startedGameOnce = false;
    // The three one-time button tutorials shown.
    std::optional<std::vector<bool>> completedLevelTutorials;
    bool gotRate = false;

private:
    int cachedMoney = 0;

public:
    static inline engine::Event<> OnMoneyChange;
    int magicWandHintAmount = 0;
    int letterFindHintAmount = 0;
    GameplayLevelInfo clasicGameplayLevelInfo;
    GameplayLevelInfo blitzGameplayLevelInfo;
    float blitzLevelTimer = 0;
    int blitzLevelNum = 0;
    int blitzTotalWords = 0;
    GameplayLevelInfo quizGameplayLevelInfo;
    static inline engine::Event<> OnAnyLevelNumChange;

private:
    int cachedMasteryPoints = 0;

public:
    static inline engine::Event<> OnMasteryPointsChange;

    // The record of a first run: sound and music on, 100 coins, four hints of each kind, Blitz stage
    // 1, no tutorial shown; everything else zero, false or empty. No event is raised.
    static PlayerSaveData FirstRun();

    int Money() const { return cachedMoney; }
    // Raises OnMoneyChange once the record is loaded, also when the value stays the same.
    void SetMoney(int value);
    int MasteryPoints() const { return cachedMasteryPoints; }
    // Raises OnMasteryPointsChange once the record is loaded.
    void SetMasteryPoints(int value);

    // This record's entry for the mode; callers use the live record, SaveSystem::SaveData().
    // Throws std::out_of_range for a value that is no mode.
    GameplayLevelInfo& GetGameplayLevelInfo(GameplayType gameplayType);

private:
    friend PlayerSaveData FromJson(std::string_view text);
};

// The compact JSON text of the record: fields in declaration order, then the properties.
std::string ToJson(const PlayerSaveData& data);
// Missing keys leave zero, false or null (not the first-run values); unknown keys are ignored and no
// event is raised. Throws engine::JsonReadError for text that is not such a document.
PlayerSaveData FromJson(std::string_view text);
