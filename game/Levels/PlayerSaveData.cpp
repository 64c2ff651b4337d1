/*
 * Converts the player's progress to one JSON text and back, and announces changes to money,
 * mastery points and level records. A setter stores its value first and then raises an event, but
 * only while SaveSystem reports its data as loaded, so a record prepared earlier changes silently.
 * Reading starts from a default record and fills it key by key, bypassing the setters. The key
 * strings are the save format: writer and reader must spell each one alike, or that value falls
 * back to its default on the next load.
 */
#include "Levels/PlayerSaveData.h"

#include <stdexcept>

#include "Levels/SaveSystem.h"

namespace json = engine::json;
using LevelInfo = PlayerSaveData::GameplayLevelInfo;

namespace {

// The events are static and shared by all records, so a setter called on a temporary copy would
// notify the same listeners as one on the live record.
void RaiseIfLoaded(const engine::Event<>& event) {
    if (SaveSystem::IsDataLoaded()) event.Invoke();
}

// The writer must stand right after a key, as this writes exactly one object as that key's value.
void LevelInfoToJson(json::Writer& writer, const LevelInfo& info) {
    writer.BeginObject();
    // An absent board is written as an explicit null, so the key appears in each entry whether or
    // not a level is unfinished.
    if (info.fieldSave)
        FieldSaveToJson(writer.Key("fieldSave"), *info.fieldSave);
    else
        writer.Key("fieldSave").Null();
    writer.Key("words").NullableArray(info.words, [&](const Word& word) { WordToJson(writer, word); });
    writer.Key("showedTutorial").Bool(info.showedTutorial);
    writer.Key("levelId").Int(info.levelId);
    writer.Key("lastCompleteTime").Date(info.lastCompleteTime);
    // The key follows the getter's name, not the field's; the reader puts it back into
    // cachedGameplayLevelNum.
    writer.Key("GameplayRecord").Int(info.GameplayRecord());
    writer.EndObject();
}

}  // namespace

// Null stands for an entry that was never filled in, the same as a missing key.
LevelInfo GameplayLevelInfoFromJson(const engine::Json& value) {
    LevelInfo info;
    if (value.is_null()) return info;
    json::ReadMember(value, "fieldSave", info.fieldSave, [](const engine::Json& save) {
        return json::ReadOptional<FieldSave>(save, FieldSaveFromJson);
    });
    json::ReadMember(value, "words", info.words, [](const engine::Json& words) {
        return json::ReadSharedArray<Word>(words, WordFromJson);
    });
    json::ReadMember(value, "showedTutorial", info.showedTutorial, json::ReadBool);
    json::ReadMember(value, "levelId", info.levelId, json::ReadInt);
    json::ReadMember(value, "lastCompleteTime", info.lastCompleteTime, json::ReadDateTime);
    // Assigned to the field because SetGameplayRecord would raise the change event for each mode
    // read while a save is already loaded.
    json::ReadMember(value, "GameplayRecord", info.cachedGameplayLevelNum, json::ReadInt);
    return info;
}

// The event names no mode and fires even for an unchanged value, so listeners must read the
// records they care about.
void LevelInfo::SetGameplayRecord(int value) {
    cachedGameplayLevelNum = value;
    RaiseIfLoaded(PlayerSaveData::OnAnyLevelNumChange);
}

PlayerSaveData PlayerSaveData::FirstRun() {
    PlayerSaveData data;
    data.soundState = true;
    data.musicState = true;
    // A default record has no array at all here; a first run gets three flags, all false, that can
    // be set by index.
    data.completedLevelTutorials = std::vector<bool>(3, false);
    // Written to the field, since SetMoney could raise an event for a record that is not yet the
    // live one.
    data.cachedMoney = 100;
    data.magicWandHintAmount = 4;
    data.letterFindHintAmount = 4;
    data.blitzLevelNum = 1;
    return data;
}

void PlayerSaveData::SetMoney(int value) {
    // Stored before the event, so a listener that asks for Money() sees the new amount.
    cachedMoney = value;
    RaiseIfLoaded(OnMoneyChange);
}

void PlayerSaveData::SetMasteryPoints(int value) {
    cachedMasteryPoints = value;
    RaiseIfLoaded(OnMasteryPointsChange);
}

// The reference points into this record, so edits through it change the progress directly, and it
// must not be kept once the record is destroyed or gone.
LevelInfo& PlayerSaveData::GetGameplayLevelInfo(GameplayType gameplayType) {
    switch (gameplayType) {
        case GameplayType::Classic:
            return clasicGameplayLevelInfo;
        case GameplayType::Quiz:
            return quizGameplayLevelInfo;
        case GameplayType::Blitz:
            return blitzGameplayLevelInfo;
    }
    throw std::out_of_range("GetGameplayLevelInfo: no mode " +
                            std::to_string(static_cast<int>(gameplayType)));
}

std::string ToJson(const PlayerSaveData& data) {
    json::Writer writer;
    writer.BeginObject();
    writer.Key("soundState").Bool(data.soundState);
    writer.Key("musicState").Bool(data.musicState);
    writer.Key("startedGameOnce").Bool(data.startedGameOnce);
    // The array may be absent, which is distinct from three false flags, and the reader's optional
    // array keeps the two apart.
    writer.Key("completedLevelTutorials").NullableArray(data.completedLevelTutorials, [&](bool shown) {
        writer.Bool(shown);
    });
    writer.Key("gotRate").Bool(data.gotRate);
    writer.Key("magicWandHintAmount").Int(data.magicWandHintAmount);
    writer.Key("letterFindHintAmount").Int(data.letterFindHintAmount);
    // The spelling of this key is part of the save format; correcting it on one side alone would
    // lose the Classic progress of existing saves.
    LevelInfoToJson(writer.Key("clasicGameplayLevelInfo"), data.clasicGameplayLevelInfo);
    LevelInfoToJson(writer.Key("blitzGameplayLevelInfo"), data.blitzGameplayLevelInfo);
    writer.Key("blitzLevelTimer").Float(data.blitzLevelTimer);
    writer.Key("blitzLevelNum").Int(data.blitzLevelNum);
    writer.Key("blitzTotalWords").Int(data.blitzTotalWords);
    LevelInfoToJson(writer.Key("quizGameplayLevelInfo"), data.quizGameplayLevelInfo);
    // Money and mastery points are written under their getters' names, while reading fills the
    // cached fields behind them.
    writer.Key("Money").Int(data.Money());
    writer.Key("MasteryPoints").Int(data.MasteryPoints());
    writer.EndObject();
    return writer.Take();
}

PlayerSaveData FromJson(std::string_view text) {
    // The root is checked before any member is read, so a text such as [] is refused as a whole
    // instead of giving an empty record.
    const engine::Json root = json::RequireObject(json::Parse(text));
    PlayerSaveData data;
    json::ReadMember(root, "soundState", data.soundState, json::ReadBool);
    json::ReadMember(root, "musicState", data.musicState, json::ReadBool);
    json::ReadMember(root, "startedGameOnce", data.startedGameOnce, json::ReadBool);
    json::ReadMember(
        root, "completedLevelTutorials", data.completedLevelTutorials,
        [](const engine::Json& flags) { return json::ReadOptionalArray<bool>(flags, json::ReadBool); });
    json::ReadMember(root, "gotRate", data.gotRate, json::ReadBool);
    json::ReadMember(root, "magicWandHintAmount", data.magicWandHintAmount, json::ReadInt);
    json::ReadMember(root, "letterFindHintAmount", data.letterFindHintAmount, json::ReadInt);
    // The three mode entries share one reader, so a null entry becomes a default one: level index
    // 0, no board and a record of 0.
    json::ReadMember(root, "clasicGameplayLevelInfo", data.clasicGameplayLevelInfo,
                     GameplayLevelInfoFromJson);
    json::ReadMember(root, "blitzGameplayLevelInfo", data.blitzGameplayLevelInfo, GameplayLevelInfoFromJson);
    json::ReadMember(root, "blitzLevelTimer", data.blitzLevelTimer, json::ReadFloat);
    json::ReadMember(root, "blitzLevelNum", data.blitzLevelNum, json::ReadInt);
    json::ReadMember(root, "blitzTotalWords", data.blitzTotalWords, json::ReadInt);
    json::ReadMember(root, "quizGameplayLevelInfo", data.quizGameplayLevelInfo, GameplayLevelInfoFromJson);
    // The properties are read straight into their fields: reading a document raises no event.
    json::ReadMember(root, "Money", data.cachedMoney, json::ReadInt);
    json::ReadMember(root, "MasteryPoints", data.cachedMasteryPoints, json::ReadInt);
    return data;
}
