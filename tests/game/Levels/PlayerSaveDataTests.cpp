/*
 * Checks the save record and its JSON text form, along with when its change events fire. Most
 * cases go through ToJson and FromJson: a record is built, written, read back and then compared
 * both as text and field by field. The change events are static members of PlayerSaveData, so a
 * test that counts them has to register its listeners before the action it watches and remove them
 * afterwards. Cases that involve local time fix the zone first, because the written offset depends
 * on it.
 */
#include <gtest/gtest.h>

#include "Levels/PlayerSaveData.h"
#include "Levels/SaveSystem.h"
#include "engine/core/TimeZoneOverride.h"

using engine::DateTime;
using engine::DateTimeKind;
using Letter = FieldSave::FieldLetterSaveData;
using Selection = FieldSave::FieldSelectionSaveData;

namespace {

// The text of a level info that holds nothing. It is pasted into a larger expected string that is
// compared whole, so its key order and spacing matter as much as its values.
constexpr const char* kEmptyLevelInfo =
    R"({"fieldSave":null,"words":null,"showedTutorial":false,"levelId":0,"lastCompleteTime":"0001-01-01T00:00:00",)"
    R"("GameplayRecord":0})";

// Counts the three change events while a test runs.
class EventCounts {
public:
    // Each listener captures this, so an instance has to stay at one address for as long as it is
    // registered. Declare it before the code under test, since events raised earlier are not
    // counted.
    EventCounts() {
        money_ = PlayerSaveData::OnMoneyChange.AddListener([this] { ++money; });
        mastery_ = PlayerSaveData::OnMasteryPointsChange.AddListener([this] { ++masteryPoints; });
        levelNum_ = PlayerSaveData::OnAnyLevelNumChange.AddListener([this] { ++levelNum; });
    }
    // The events outlive the test. A listener left behind would increment a counter inside a
    // destroyed object the next time another test raises the event.
    ~EventCounts() {
        PlayerSaveData::OnMoneyChange.RemoveListener(money_);
        PlayerSaveData::OnMasteryPointsChange.RemoveListener(mastery_);
        PlayerSaveData::OnAnyLevelNumChange.RemoveListener(levelNum_);
    }
    int total() const { return money + masteryPoints + levelNum; }
    int money = 0, masteryPoints = 0, levelNum = 0;

private:
    engine::ListenerId money_, mastery_, levelNum_;
};

// Defines what empty means for all three modes. Tick 0 is the moment written as
// 0001-01-01T00:00:00, and the Unspecified kind is what keeps a zone offset out of that text.
void ExpectEmpty(const PlayerSaveData::GameplayLevelInfo& info) {
    EXPECT_FALSE(info.fieldSave);
    EXPECT_EQ(info.words, nullptr);
    EXPECT_FALSE(info.showedTutorial);
    EXPECT_EQ(info.levelId, 0);
    EXPECT_EQ(info.GameplayRecord(), 0);
    EXPECT_EQ(info.lastCompleteTime.Ticks(), 0);
    EXPECT_EQ(info.lastCompleteTime.Kind(), DateTimeKind::Unspecified);
}

// Every cell a letter of some word, the first row found, one letter removed.
FieldSave Board(int rows, int columns) {
    // Letters cycle through the 32 code points from а to я by cell number. With 12 columns, row 2
    // column 5 is cell 29 and gets э, while row 2 column 8 is cell 32 and starts again at а. The
    // one removed letter sits in the first column of the last row.
    engine::Array2D<Letter> letters(rows, columns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            letters(row, column) = Letter(static_cast<char16_t>(u'а' + (row * columns + column) % 32),
                                          row == 0, true, row == rows - 1 && column == 0);
    // The selection covers the same first row that the letters mark as occupied. Its points are x
    // then y, so the column comes first, whereas the letter array is indexed row first.
    return FieldSave(letters, std::vector<Selection>{Selection(1, {0, 0}, {columns - 1, 0})},
                     std::make_shared<std::vector<int>>(std::vector<int>{1, 0, 2}), 1);
}

WordArray BoardWords(int columns) {
    // The first word has twelve letters, so a call with 12 gives each letter its own cell in row
    // 0. The second word leaves its cells and hidden letters unset, so a round trip meets both
    // filled and absent lists.
    std::vector<engine::Vector2Int> cells;
    for (int column = 0; column < columns; ++column) cells.emplace_back(column, 0);
    return std::make_shared<std::vector<Word>>(std::vector<Word>{
        Word{.word = u"абвгдеёжзийк",
             .indexes = cells,
             .isUnlocked = true,
             .hiddenLetters = std::vector<int>{3, 1}},
        Word{.word = u"лес", .isHighlighted = true, .hidden = true},
    });
}

}  // namespace

TEST(PlayerSaveDataTest, FirstRunValuesRaiseNothing) {
    // Listening starts before the record is built, so an event raised while FirstRun assigns its
    // values would be counted.
    EventCounts events;
    const PlayerSaveData data = PlayerSaveData::FirstRun();
    EXPECT_TRUE(data.soundState);
    EXPECT_TRUE(data.musicState);
    EXPECT_FALSE(data.startedGameOnce);
    EXPECT_EQ(data.completedLevelTutorials, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(data.gotRate);
    EXPECT_EQ(data.Money(), 100);
    EXPECT_EQ(data.magicWandHintAmount, 4);
    EXPECT_EQ(data.letterFindHintAmount, 4);
    EXPECT_EQ(data.blitzLevelTimer, 0.0f);
    EXPECT_EQ(data.blitzLevelNum, 1);
    EXPECT_EQ(data.blitzTotalWords, 0);
    EXPECT_EQ(data.MasteryPoints(), 0);
    for (const auto* info :
         {&data.clasicGameplayLevelInfo, &data.blitzGameplayLevelInfo, &data.quizGameplayLevelInfo})
        ExpectEmpty(*info);
    EXPECT_EQ(events.total(), 0);
}

TEST(PlayerSaveDataTest, FirstRunTextHasEveryKeyInOrder) {
    // Comparing the whole text pins down the key order, the absence of spaces and the 0.0 form of
    // a whole float, none of which a field-by-field check would notice.
    EXPECT_EQ(ToJson(PlayerSaveData::FirstRun()),
              std::string(
                  R"({"soundState":true,"musicState":true,"startedGameOnce":false,)"
                  R"("completedLevelTutorials":[false,false,false],"gotRate":false,"magicWandHintAmount":4,)"
                  R"("letterFindHintAmount":4,"clasicGameplayLevelInfo":)") +
                  kEmptyLevelInfo + R"(,"blitzGameplayLevelInfo":)" + kEmptyLevelInfo +
                  R"(,"blitzLevelTimer":0.0,"blitzLevelNum":1,"blitzTotalWords":0,"quizGameplayLevelInfo":)" +
                  kEmptyLevelInfo + R"(,"Money":100,"MasteryPoints":0})");
}

TEST(PlayerSaveDataTest, AHandWrittenDocumentReadsAndWritesBackUnchanged) {
    // POSIX zone strings count hours west of Greenwich as positive, so MSK-3 is three hours ahead
    // of UTC. That matches the +03:00 offsets in the document. Under another local zone the times
    // would be written back with a different offset and the text comparison would fail.
    TimeZoneOverride zone("MSK-3");
    // The document mixes the forms that must stay distinct through a round trip: a filled, an
    // empty and a null words list, a null and a filled fieldSave, and times with no offset, with
    // an offset, and with a seven-digit fraction.
    const std::string document =
        R"({"soundState":true,"musicState":false,"startedGameOnce":true,"completedLevelTutorials":[true,false,true],)"
        R"("gotRate":true,"magicWandHintAmount":3,"letterFindHintAmount":0,"clasicGameplayLevelInfo":{"fieldSave":)"
        R"({"FieldLettersSaveData":[[{"Letter":"к","OqupiedBySelection":true,"OqupiedByWord":true,)"
        R"("RemovedFromField":false},{"Letter":"о","OqupiedBySelection":true,"OqupiedByWord":true,)"
        R"("RemovedFromField":false}],[{"Letter":"ы","OqupiedBySelection":false,"OqupiedByWord":false,)"
        R"("RemovedFromField":true},{"Letter":"т","OqupiedBySelection":false,"OqupiedByWord":true,)"
        R"("RemovedFromField":false}]],"FieldSelectionSaveDatas":[{"FieldColorIndex":0,"StartFieldIndex":)"
        R"({"x":0,"y":0},"EndFieldIndex":{"x":1,"y":0}}],"SelectionColorIndexes":[2,0,1],)"
        R"("LastSelectionColorIndex":1},"words":[{"word":"ко","indexes":[{"x":0,"y":0},{"x":1,"y":0}],)"
        R"("isUnlocked":true,"isHighlighted":false,"hidden":true,"hiddenLetters":[1,0]},{"word":"от",)"
        R"("indexes":null,"isUnlocked":false,"isHighlighted":true,"hidden":false,"hiddenLetters":null}],)"
        R"("showedTutorial":true,"levelId":12,"lastCompleteTime":"0001-01-01T00:00:00","GameplayRecord":13},)"
        R"("blitzGameplayLevelInfo":{"fieldSave":null,"words":[],"showedTutorial":true,"levelId":4,)"
        R"("lastCompleteTime":"2024-06-01T15:00:00.1234567+03:00","GameplayRecord":7},"blitzLevelTimer":-1.0,)"
        R"("blitzLevelNum":5,"blitzTotalWords":21,"quizGameplayLevelInfo":{"fieldSave":null,"words":null,)"
        R"("showedTutorial":false,"levelId":2,"lastCompleteTime":"2024-05-30T09:05:07+03:00","GameplayRecord":2},)"
        R"("Money":250,"MasteryPoints":48})";
    const PlayerSaveData data = FromJson(document);
    EXPECT_EQ(ToJson(data), document);

    EXPECT_EQ(data.Money(), 250);
    EXPECT_EQ(data.MasteryPoints(), 48);
    EXPECT_EQ(data.blitzLevelTimer, -1.0f);
    const auto& classic = data.clasicGameplayLevelInfo;
    ASSERT_TRUE(classic.fieldSave);
    // Row 1, column 0 is the first entry of the second inner array. A reader that swapped rows and
    // columns would return о here instead of ы.
    EXPECT_EQ(classic.fieldSave->FieldLettersSaveData.at(1, 0), Letter(u'ы', false, false, true));
    ASSERT_NE(classic.words, nullptr);
    EXPECT_EQ((*classic.words)[1].word, u"от");
    EXPECT_EQ(classic.GameplayRecord(), 13);
    // A tick is 100 nanoseconds, so the fraction .1234567 is exactly 1,234,567 ticks on top of the
    // whole second. Reading only milliseconds or microseconds would lose the last digits.
    const DateTime blitzTime = data.blitzGameplayLevelInfo.lastCompleteTime;
    EXPECT_EQ(blitzTime.Kind(), DateTimeKind::Local);
    EXPECT_EQ(blitzTime.Ticks(), DateTime(2024, 6, 1, 15, 0, 0).Ticks() + 1'234'567);
    // An empty list must come back as a list with no words, not as null, so the pointer is tested
    // before its contents.
    EXPECT_TRUE(data.blitzGameplayLevelInfo.words && data.blitzGameplayLevelInfo.words->empty());
}

TEST(PlayerSaveDataTest, AFullRecordSurvivesAWriteAndRead) {
    // This zone observes daylight saving. The times used below fall in June, so their offset is
    // -04:00 and not the winter -05:00, and a fixed offset would shift them by an hour.
    TimeZoneOverride zone("EST5EDT,M3.2.0,M11.1.0");
    PlayerSaveData data = PlayerSaveData::FirstRun();
    data.SetMoney(1234);
    data.SetMasteryPoints(567);
    // 0.1f has no exact binary form, so the text has to carry enough digits to give back the
    // identical float. The comparison further down is exact.
    data.blitzLevelTimer = 0.1f;
    data.blitzTotalWords = 40;
    int record = 3;
    for (auto* info :
         {&data.clasicGameplayLevelInfo, &data.blitzGameplayLevelInfo, &data.quizGameplayLevelInfo}) {
        info->fieldSave = Board(12, 12);
        info->words = BoardWords(12);
        // The three modes get different numbers so that a mix-up between them shows: records 3, 4
        // and 5 with level ids 6, 8 and 10. The id has to be computed before the next line
        // advances the counter.
        info->levelId = record * 2;
        info->SetGameplayRecord(record++);
        // The counter has already moved on, so the first mode uses 4. The base is noon UTC on 1
        // June 2024, and four steps of one day and 123 microseconds add four days and 492
        // microseconds, which also exercises digits below a millisecond.
        info->lastCompleteTime =
            DateTime::FromUnixMicroseconds(1'717'243'200'000'000 + record * 86'400'000'123);
    }

    const std::string text = ToJson(data);
    PlayerSaveData back = FromJson(text);
    EXPECT_EQ(ToJson(back), text);
    EXPECT_EQ(back.Money(), 1234);
    EXPECT_EQ(back.MasteryPoints(), 567);
    EXPECT_EQ(back.blitzLevelTimer, 0.1f);
    for (auto type : {GameplayType::Classic, GameplayType::Quiz, GameplayType::Blitz}) {
        const auto& written = data.GetGameplayLevelInfo(type);
        const auto& read = back.GetGameplayLevelInfo(type);
        EXPECT_EQ(read.fieldSave->FieldLettersSaveData, written.fieldSave->FieldLettersSaveData);
        EXPECT_EQ(read.fieldSave->FieldSelectionSaveDatas, written.fieldSave->FieldSelectionSaveDatas);
        // The color indexes and the words are held through shared pointers, so they are
        // dereferenced here. Comparing the pointers would always fail after a read.
        EXPECT_EQ(*read.fieldSave->SelectionColorIndexes, *written.fieldSave->SelectionColorIndexes);
        EXPECT_EQ(*read.words, *written.words);
        EXPECT_EQ(read.GameplayRecord(), written.GameplayRecord());
        EXPECT_EQ(read.levelId, written.levelId);
        EXPECT_EQ(read.lastCompleteTime.Ticks(), written.lastCompleteTime.Ticks());
        EXPECT_EQ(read.lastCompleteTime.Kind(), DateTimeKind::Local);
    }
}

TEST(PlayerSaveDataTest, MissingKeysLeaveZeroNotFirstRunValues) {
    // Produces the first-run document with one key removed. The check on erase matters: a
    // misspelled key would remove nothing, and the cases below would then be testing a complete
    // document.
    const auto without = [](const char* key) {
        engine::Json document = engine::json::Parse(ToJson(PlayerSaveData::FirstRun()));
        EXPECT_EQ(document.erase(key), 1u) << key;
        return engine::json::Dump(document);
    };

    const PlayerSaveData noQuiz = FromJson(without("quizGameplayLevelInfo"));
    ExpectEmpty(noQuiz.quizGameplayLevelInfo);
    EXPECT_EQ(noQuiz.Money(), 100);

    // First run gives 100, so a 0 here shows that the reader starts from zeroed fields and not
    // from FirstRun. The keys that remain still keep their first-run values.
    const PlayerSaveData noMoney = FromJson(without("Money"));
    EXPECT_EQ(noMoney.Money(), 0);
    EXPECT_EQ(noMoney.magicWandHintAmount, 4);

    const PlayerSaveData noTutorials = FromJson(without("completedLevelTutorials"));
    // An absent list is not the same as a list of three false entries, which is what FirstRun
    // stores.
    EXPECT_FALSE(noTutorials.completedLevelTutorials) << "null, as the document left it";

    // The Money inside the unknown object must not be taken for the record's own, which is why 0
    // is expected below and not 5. A null level info is accepted and reads as an empty one.
    const PlayerSaveData nothing =
        FromJson(R"({"version":2,"extra":{"Money":5},"quizGameplayLevelInfo":null})");
    EXPECT_FALSE(nothing.soundState);
    EXPECT_FALSE(nothing.musicState);
    EXPECT_EQ(nothing.Money(), 0);
    EXPECT_EQ(nothing.magicWandHintAmount, 0);
    EXPECT_EQ(nothing.blitzLevelNum, 0);
    ExpectEmpty(nothing.quizGameplayLevelInfo);
    EXPECT_EQ(ToJson(nothing).find("version"), std::string::npos) << "unknown keys are dropped";
}

TEST(PlayerSaveDataTest, ReadingADocumentRaisesNoEvent) {
    // The document sets all five values that could raise one of the three events. The reader
    // therefore has to fill them without the notifying path that the setters take once a record is
    // loaded.
    EventCounts events;
    const PlayerSaveData data = FromJson(
        R"({"Money":5,"MasteryPoints":6,"clasicGameplayLevelInfo":{"GameplayRecord":7},)"
        R"("blitzGameplayLevelInfo":{"GameplayRecord":8},"quizGameplayLevelInfo":{"GameplayRecord":9}})");
    EXPECT_EQ(data.Money(), 5);
    EXPECT_EQ(data.MasteryPoints(), 6);
    EXPECT_EQ(data.clasicGameplayLevelInfo.GameplayRecord(), 7);
    EXPECT_EQ(data.blitzGameplayLevelInfo.GameplayRecord(), 8);
    EXPECT_EQ(data.quizGameplayLevelInfo.GameplayRecord(), 9);
    EXPECT_EQ(events.total(), 0);
}

TEST(PlayerSaveDataTest, SettersStaySilentBeforeTheRecordIsLoaded) {
    // The loaded state can come from another test in the same process. The setters would then
    // raise their events and the final count could not be 0.
    if (SaveSystem::IsDataLoaded()) GTEST_SKIP() << "another test has loaded the save document";
    EventCounts events;
    PlayerSaveData data;
    data.SetMoney(10);
    data.SetMasteryPoints(20);
    data.quizGameplayLevelInfo.SetGameplayRecord(30);
    EXPECT_EQ(data.Money(), 10);
    EXPECT_EQ(data.MasteryPoints(), 20);
    EXPECT_EQ(data.quizGameplayLevelInfo.GameplayRecord(), 30);
    EXPECT_EQ(events.total(), 0);
}

TEST(PlayerSaveDataTest, GameplayLevelInfoByMode) {
    PlayerSaveData data;
    // Addresses are compared because the lookup must hand out the live member. A copy with equal
    // values would lose whatever a caller writes through it.
    EXPECT_EQ(&data.GetGameplayLevelInfo(GameplayType::Classic), &data.clasicGameplayLevelInfo);
    EXPECT_EQ(&data.GetGameplayLevelInfo(GameplayType::Quiz), &data.quizGameplayLevelInfo);
    EXPECT_EQ(&data.GetGameplayLevelInfo(GameplayType::Blitz), &data.blitzGameplayLevelInfo);
    // Fixes the number 1 for Quiz, so reordering the enumerators fails here.
    EXPECT_EQ(&data.GetGameplayLevelInfo(static_cast<GameplayType>(1)), &data.quizGameplayLevelInfo);
    // The values -1 and 3 lie just outside the valid range on either side, and 100 lies far beyond
    // it.
    for (int value : {-1, 3, 100})
        EXPECT_THROW(data.GetGameplayLevelInfo(static_cast<GameplayType>(value)), std::out_of_range) << value;
}

TEST(PlayerSaveDataTest, TheModesWordArrayIsTheOneInTheRecord) {
    PlayerSaveData data = PlayerSaveData::FirstRun();
    const WordArray modeWords = BoardWords(3);
    data.quizGameplayLevelInfo.words = modeWords;
    // The change is made through the first pointer after the array was put in the record. It
    // reaches the saved text only because both pointers share one vector. If storing copied the
    // words, the unlock would be lost on the next save.
    WordExtensions::UnlockWord(modeWords, 1);
    const PlayerSaveData back = FromJson(ToJson(data));
    EXPECT_TRUE((*back.quizGameplayLevelInfo.words)[1].isUnlocked) << "found after it was stored";
}

TEST(PlayerSaveDataTest, DamagedDocumentsThrow) {
    // Nesting deep enough to overflow the stack of anything that walks it recursively.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    // The deep value stands in for a number at the top level, for a string inside a word and for a
    // number inside a field save, so the nesting is met at several levels of the reader. Each must
    // end in JsonReadError.
    for (const std::string& text : {
             "{\"Money\":" + deep + ",\"gotRate\":true}",
             "{\"clasicGameplayLevelInfo\":{\"words\":[{\"word\":" + deep + "}]}}",
             "{\"blitzGameplayLevelInfo\":{\"fieldSave\":{\"LastSelectionColorIndex\":" + deep + "}}}",
         }) {
        // Each text is over two million characters long, so only its start goes into a failure
        // message.
        EXPECT_THROW(FromJson(text), engine::JsonReadError) << text.substr(0, 60);
    }
    // Covers text that is not a JSON object, values of the wrong type, numbers such as 1.5 for an
    // integer or 1e400 beyond the range of a double, and letter rows of unequal length. Null is
    // refused for a time or a level id, although fieldSave and words accept it. A top-level
    // levelId is an unknown key, so that case fails on its timer.
    for (const char* text : {
             "",
             "   ",
             "not json",
             "[]",
             "null",
             R"({"Money":"100"})",
             R"({"Money":1.5})",
             R"({"Money":1e400})",
             R"({"blitzLevelTimer":-1e400})",
             R"({"soundState":1})",
             R"({"levelId":null,"blitzLevelTimer":"fast"})",
             R"({"completedLevelTutorials":[0,1,0]})",
             R"({"clasicGameplayLevelInfo":[]})",
             R"({"clasicGameplayLevelInfo":{"lastCompleteTime":"yesterday"}})",
             R"({"clasicGameplayLevelInfo":{"lastCompleteTime":null}})",
             R"({"clasicGameplayLevelInfo":{"words":[{"word":5}]}})",
             R"({"clasicGameplayLevelInfo":{"words":{}}})",
             R"({"blitzGameplayLevelInfo":{"fieldSave":{"FieldLettersSaveData":[[{}],[]]}}})",
             R"({"quizGameplayLevelInfo":{"levelId":null}})",
         }) {
        EXPECT_THROW(FromJson(text), engine::JsonReadError) << text;
    }
}
