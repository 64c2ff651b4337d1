// What every mode gets from the gameplay contract, seen through the Classic template: the words
// shared with the save record, storing the level at every change and resuming it as it was, the
// wiring that goes with the component, and a finished level that stays finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/Gameplay/Classic/ClassicFixture.h"
#include "support/LogCapture.h"

using engine::Vector2Int;

namespace {

class ContractTest : public ClassicFixture {
protected:
    // Cells of the board letters the magic wand has taken.
    std::set<std::pair<int, int>> RemovedCells() {
        std::set<std::pair<int, int>> cells;
        for (const FieldLetter* letter : game.field().FieldGrid()->gameObject()->GetComponentsInChildren<FieldLetter>())
            if (letter->RemovedFromField()) cells.insert({letter->BoardIndex().x, letter->BoardIndex().y});
        return cells;
    }
    // The board's letters as a text, row by row.
    std::u16string BoardText() {
        std::u16string text;
        for (const FieldLetter* letter : game.field().FieldGrid()->gameObject()->GetComponentsInChildren<FieldLetter>())
            text += letter->Letter();
        return text;
    }
};

TEST_F(ContractTest, AFreshLevelIsStoredAtOnceAndItsWordsAreTheSaveRecordsOwn) {
    Start(boardlevels::EightDirections(), 3);
    ASSERT_TRUE(Saved().words);
    ASSERT_TRUE(Saved().fieldSave);
    EXPECT_EQ(Words().size(), 8u);
    EXPECT_TRUE(std::none_of(Words().begin(), Words().end(),
                             [](const Word& w) { return w.isUnlocked || w.isHighlighted || w.hidden; }));

    // A find-letter mark is set on the word after the board's snapshot; it reaches the record
    // through the shared array all the same.
    game.click(Buttons().Hint());
    EXPECT_EQ(std::count_if(Words().begin(), Words().end(), [](const Word& w) { return w.isHighlighted; }), 1);
    Find(0);
    EXPECT_TRUE(Words()[0].isUnlocked);
    EXPECT_EQ(Saved().fieldSave->FieldSelectionSaveDatas->size(), 1u) << "the found word's capsule is stored";
}

// Everything the player did reaches storage and comes back when the game starts again.
TEST(ContractResumeTest, ALevelLeftInTheMiddleComesBackAsItWasAfterARestart) {
    std::string stored;
    std::vector<Word> wordsBefore;
    std::u16string boardBefore;
    std::set<std::pair<int, int>> removedBefore;
    int findLetterHints = 0, wandHints = 0, coins = 0;
    const std::string levelText = boardlevels::EightDirections();
    {
        GameplayHarness game;
        GameplayHarness::data().completedLevelTutorials = std::vector<bool>{true, true, true};
        GameplayHarness::SetClassicRecord(6);
        game.spawn(Scenes::CreateClassicGameplay, GameplayHarness::LevelFrom(levelText));
        auto& words = *GameplayHarness::data().clasicGameplayLevelInfo.words;
        auto& buttons = *game.field().HintButtonsProvider();
        game.dragCells(*words[0].indexes);
        game.dragCells(*words[3].indexes);
        game.click(buttons.Hint());
        game.click(buttons.MagicWand());
        game.advance(1.5);
        game.click(*buttons.fieldRotate);
        game.advance(1.5);

        wordsBefore = words;
        for (const FieldLetter* l : game.field().FieldGrid()->gameObject()->GetComponentsInChildren<FieldLetter>()) {
            boardBefore += l->Letter();
            if (l->RemovedFromField()) removedBefore.insert({l->BoardIndex().x, l->BoardIndex().y});
        }
        findLetterHints = GameplayHarness::data().letterFindHintAmount;
        wandHints = GameplayHarness::data().magicWandHintAmount;
        coins = GameplayHarness::data().Money();
        game.runtime.SendApplicationQuit();
        stored = game.StoredPreferences();
    }
    ASSERT_EQ(removedBefore.size(), 5u);

    GameplayHarness game(GameplayHarness::Portrait, stored);
    game.spawn(Scenes::CreateClassicGameplay, GameplayHarness::LevelFrom(levelText));
    game.advance(1.0);
    const auto& info = GameplayHarness::data().clasicGameplayLevelInfo;
    ASSERT_TRUE(info.words);
    EXPECT_EQ(*info.words, wordsBefore) << "found, marked, hidden and turned cells as they were";

    std::u16string board;
    std::set<std::pair<int, int>> removed;
    for (const FieldLetter* l : game.field().FieldGrid()->gameObject()->GetComponentsInChildren<FieldLetter>()) {
        board += l->Letter();
        if (l->RemovedFromField()) removed.insert({l->BoardIndex().x, l->BoardIndex().y});
    }
    EXPECT_EQ(board, boardBefore) << "the board keeps its turn";
    EXPECT_EQ(removed, removedBefore) << "the wand's letters stay gone";
    // Two found words and one mark on the turned board.
    const auto capsules = game.field().oldSelectionsParent->gameObject()->GetComponentsInChildren<SelectionVisuals>();
    ASSERT_EQ(capsules.size(), 3u);
    const auto marked = std::find_if(info.words->begin(), info.words->end(), [](const Word& w) { return w.isHighlighted; });
    ASSERT_NE(marked, info.words->end());
    EXPECT_TRUE(std::any_of(capsules.begin(), capsules.end(), [&](SelectionVisuals* c) {
        return c->startFieldPos() == marked->indexes->front() && c->endFieldPos() == Vector2Int{0, 0};
    })) << "the mark sits on its word's first letter";
    EXPECT_EQ(GameplayHarness::data().letterFindHintAmount, findLetterHints) << "no hint paid twice";
    EXPECT_EQ(GameplayHarness::data().magicWandHintAmount, wandHints);
    EXPECT_EQ(GameplayHarness::data().Money(), coins);
}

TEST_F(ContractTest, ADisabledModeStoresNothing) {
    Start(boardlevels::EightDirections(), 3);
    const std::string before = ToJson(GameplayHarness::data());
    mode()->SetEnabled(false);
    Find(0);
    Gameplay::OnLevelChanged.Invoke();
    EXPECT_EQ(ToJson(GameplayHarness::data()), before);
}

// Board actions that still reach the board in the first moments of the level end store nothing:
// the next start of Classic begins the next level afresh.
TEST_F(ContractTest, ARotationOrAWandUseJustAfterTheLevelEndLeavesTheFinishedLevelOutOfTheSave) {
    Start(boardlevels::FiveBySeven(), 6);
    for (int i = 0; i < 3; ++i) Find(i);
    ASSERT_EQ(game.levelEnds.size(), 1u);
    ASSERT_FALSE(Saved().words);

    const int wands = GameplayHarness::data().magicWandHintAmount;
    game.click(Buttons().MagicWand());
    game.click(*Buttons().fieldRotate);
    game.advance(2.0);
    Gameplay::OnLevelChanged.Invoke();
    EXPECT_FALSE(Saved().words);
    EXPECT_FALSE(Saved().fieldSave);
    EXPECT_EQ(GameplayHarness::data().magicWandHintAmount, wands) << "the finished board took no wand use";
    EXPECT_TRUE(RemovedCells().empty());
}

// A level that ends with words still to find, as a run ends on its clock: the find-letter button
// would still have a word to mark, but a finished level takes no hint.
TEST_F(ContractTest, ALevelEndedWithWordsLeftTakesNoFindLetterUse) {
    Start(boardlevels::FiveBySeven(), 6);
    Find(0);
    const WordArray words = Saved().words;  // the mode's own array, which the level end unhooks
    mode()->LevelEnd();
    auto& data = GameplayHarness::data();
    const int hints = data.letterFindHintAmount;
    game.click(Buttons().Hint());
    EXPECT_EQ(data.letterFindHintAmount, hints);
    data.letterFindHintAmount = 0;
    const int coins = data.Money();
    game.click(Buttons().Hint());
    EXPECT_EQ(data.Money(), coins) << "nor its price in coins";
    EXPECT_TRUE(std::none_of(words->begin(), words->end(), [](const Word& w) { return w.isHighlighted; }));
}

// A level word its grid does not hold could never be found: it is left out with a log line, and
// the level ends when the others are found.
TEST_F(ContractTest, AWordTheGridDoesNotHoldIsLeftOutAndTheLevelStaysFinishable) {
    LogCapture log;
    Start(boardlevels::LevelText({"КОТЖЩФЛ", "ЖДОМЩФЕ", "ЩЖФЖЩЖС"}, {"кот", "кит", "дом", "лес"}), 3);
    EXPECT_TRUE(log.Contains("\"кит\" is not on its level's grid"));
    ASSERT_EQ(Words().size(), 3u);
    EXPECT_EQ(List().wordsText->text().find("КИТ"), std::string::npos) << "the list shows only words to find";
    for (int i = 0; i < 3; ++i) Find(i);
    ASSERT_EQ(game.levelEnds.size(), 1u);
    EXPECT_EQ(game.levelEnds[0].CompletedWords, 3);
}

TEST_F(ContractTest, TheRotateButtonTurnsTheWordsWithTheBoardAndStoresThem) {
    Start(boardlevels::FiveBySeven(), 4);
    const std::vector<Vector2Int> before = *Words()[0].indexes;
    game.click(*Buttons().fieldRotate);
    game.advance(1.5);
    const std::vector<Vector2Int>& after = *Words()[0].indexes;
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], (Vector2Int{6 - before[i].x, 4 - before[i].y}));
    EXPECT_EQ(Saved().fieldSave->FieldLettersSaveData(4, 6).Letter, u'к') << "the stored board is the turned one";
    Find(0);
    EXPECT_TRUE(Words()[0].isUnlocked) << "the word is found where it now stands";
}

}  // namespace
