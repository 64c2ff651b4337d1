// The Classic mode through its template: the verdict, the letters and coins that fly to the list
// and the coin counter, hidden words, the find-letter hint, the start of a level (banner, rate-us)
// and its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Advertisment/NetworkAds/NetworkAds.h"
#include "Gameplay/GameField/FlyingCoin.h"
#include "Gameplay/GameField/FlyingLetter.h"
#include "UIOther/CoinsOnTheWay.h"
#include "game/Gameplay/Classic/ClassicFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::Vector2Int;

int HiddenCount() {
    const auto& words = *GameplayHarness::data().clasicGameplayLevelInfo.words;
    return static_cast<int>(std::count_if(words.begin(), words.end(), [](const Word& w) { return w.hidden; }));
}

class ClassicTest : public ClassicFixture {
protected:
    int LevelChanges() const { return levelChanges; }
    void SetUp() override { listener = Gameplay::OnLevelChanged.AddListener([this] { ++levelChanges; }); }
    void TearDown() override { Gameplay::OnLevelChanged.RemoveListener(listener); }
    std::vector<FlyingLetter*> Fliers() { return game.fliersParent->gameObject()->GetComponentsInChildren<FlyingLetter>(); }
    std::vector<FlyingCoin*> Coins() { return game.fliersParent->gameObject()->GetComponentsInChildren<FlyingCoin>(); }
    int Found() {
        return static_cast<int>(std::count_if(Words().begin(), Words().end(), [](const Word& w) { return w.isUnlocked; }));
    }

    int levelChanges = 0;
    engine::ListenerId listener = 0;
};

TEST_F(ClassicTest, AnyOrderOfTheLevelsWordsIsFoundAndOtherTextsAreRefused) {
    Start(boardlevels::FiveBySeven(), 2);
    const int changes = LevelChanges();
    // "ОМ" of "дом", then "дом" backwards: neither is a word of the level.
    game.drag({2, 1}, {3, 1});
    game.drag({3, 1}, {1, 1});
    EXPECT_EQ(Found(), 0);
    EXPECT_EQ(LevelChanges(), changes) << "a refused text changes nothing";
    EXPECT_TRUE(game.field().oldSelectionsParent->gameObject()->GetComponentsInChildren<SelectionVisuals>().empty());
    EXPECT_TRUE(game.field().newSelectionParent->gameObject()->GetComponentsInChildren<SelectionVisuals>().empty())
        << "the refused capsules are gone";

    Find(2);
    Find(0);
    EXPECT_TRUE(Words()[2].isUnlocked);
    EXPECT_TRUE(Words()[0].isUnlocked);
    EXPECT_FALSE(Words()[1].isUnlocked);
    Find(0);
    EXPECT_EQ(game.field().oldSelectionsParent->gameObject()->GetComponentsInChildren<SelectionVisuals>().size(), 2u)
        << "a word found again is refused";
}

// The flying letters land on the word's place in the list; until then the list keeps the word's
// old look, and 0.1 s after the last has landed it is drawn as found.
TEST_F(ClassicTest, AFoundWordsLettersFlyToItsPlaceInTheListWhichThenShowsItFound) {
    Start(boardlevels::FiveBySeven(), 2);
    const std::string before = List().wordsText->text();
    Find(1);
    const std::vector<FlyingLetter*> fliers = Fliers();
    ASSERT_EQ(fliers.size(), 3u);
    const int start = List().wordStartIndexes()[1];
    EXPECT_EQ(start, 4) << "after КОТ and a space";
    EXPECT_EQ(fliers[0]->text->text(), "Д");
    EXPECT_EQ(fliers[2]->text->text(), "М");
    EXPECT_EQ(List().wordsText->text(), before) << "not redrawn while the letters fly";

    game.run_until([&] { return Fliers().empty(); });
    EXPECT_EQ(List().wordsText->text(), before);
    game.advance(0.15);
    EXPECT_NE(List().wordsText->text(), before);
    EXPECT_NE(List().wordsText->text().find("<color=#00775" ), std::string::npos) << "drawn in the found colour";
}

TEST_F(ClassicTest, ATextListedTwiceIsFoundByOneSelectionAndCountsTwice) {
    Start(boardlevels::LevelText({"КОТЖЩФЛ", "ЖДОМЩФЕ", "ЩЖФЖЩЖС"}, {"кот", "дом", "кот", "лес"}), 2);
    Find(0);
    EXPECT_TRUE(Words()[0].isUnlocked);
    EXPECT_TRUE(Words()[2].isUnlocked);
    const std::vector<FlyingLetter*> fliers = Fliers();
    ASSERT_EQ(fliers.size(), 3u) << "one set of letters, to the first entry's place";
    Find(1);
    Find(3);
    ASSERT_EQ(game.levelEnds.size(), 1u);
    EXPECT_EQ(game.levelEnds[0].CompletedWords, 4);
}

TEST_F(ClassicTest, AHintOnATextListedTwiceMarksBothEntriesAndPutsOneMark) {
    Start(boardlevels::LevelText({"КОТЖЩФЛ", "ЖДОМЩФЕ", "ЩЖФЖЩЖС"}, {"кот", "дом", "кот", "лес"}), 2);
    Find(1);
    Find(3);
    game.click(Buttons().Hint());
    EXPECT_TRUE(Words()[0].isHighlighted);
    EXPECT_TRUE(Words()[2].isHighlighted);
    const auto capsules = game.field().oldSelectionsParent->gameObject()->GetComponentsInChildren<SelectionVisuals>();
    ASSERT_EQ(capsules.size(), 3u) << "two found words and one mark";
    EXPECT_EQ(capsules[2]->startFieldPos(), (Vector2Int{0, 0}));
    EXPECT_FALSE(mode()->CanUseHint());
}

// The document is written to storage at once when two words are left, not at other finds.
TEST_F(ClassicTest, TheSaveIsWrittenToStorageWhenTwoWordsAreLeft) {
    Start(boardlevels::EightDirections(), 2);
    for (int i = 0; i < 5; ++i) Find(i);
    EXPECT_TRUE(game.StoredPreferences().empty()) << "three words left: nothing written yet";
    Find(5);
    const std::string stored = game.StoredPreferences();
    std::size_t found = 0;
    for (std::size_t at = stored.find("isUnlocked\\\":true"); at != std::string::npos;
         at = stored.find("isUnlocked\\\":true", at + 1))
        ++found;
    EXPECT_EQ(found, 6u);
}

TEST_F(ClassicTest, ATwoWordLevelIsNotWrittenOnItsFirstWord) {
    Start(boardlevels::NoFillers(), 2);
    Find(0);
    EXPECT_TRUE(game.StoredPreferences().empty());
}

// The last word ends the level in the same step, while its letters still fly: the board is
// handed over, the save record cleared, the Classic progress moved on and the report raised.
TEST_F(ClassicTest, TheLastWordEndsTheLevelAtOnceAndMovesClassicOn) {
    const Level first = game.CurrentLevel(GameplayType::Classic);
    ASSERT_TRUE(game.run_until([&] {
        engine::Assets::WaitForPendingReads();
        return game.levels->classicLevels->nextLevelReady();
    }));
    Start(boardlevels::FiveBySeven(), 2);
    Find(0);
    Find(1);
    EXPECT_TRUE(game.levelEnds.empty());
    Find(2);
    ASSERT_EQ(game.levelEnds.size(), 1u);
    EXPECT_EQ(game.levelEnds[0].CompletedWords, 3);
    EXPECT_EQ(game.levelEnds[0].StarMultiplier, 1);
    EXPECT_TRUE(game.levelEnds[0].ShowStars);
    EXPECT_FALSE(Fliers().empty()) << "the last letters are still on their way";

    EXPECT_FALSE(Saved().words);
    EXPECT_FALSE(Saved().fieldSave);
    EXPECT_EQ(Saved().GameplayRecord(), 3);
    EXPECT_EQ(Saved().levelId, 1);
    const auto& references = game.mode->AnimationReferences();
    ASSERT_TRUE(references.SelectionDummies);
    EXPECT_EQ(references.SelectionDummies->size(), 3u);
    EXPECT_EQ(references.SelectedLetters->size(), 9u);
    EXPECT_NE(game.levels->GetLevel(GameplayType::Classic).Name, std::nullopt);
    EXPECT_FALSE(game.levels->GetLevel(GameplayType::Classic).LetterField == first.LetterField)
        << "the next level is current";

    // The label keeps this level's number through the level end; the list is redrawn after landing.
    EXPECT_EQ(mode()->levelCounter->counterText->text(), "Уровень 2");
    game.run_until([&] { return Fliers().empty(); });
    game.advance(0.2);
    EXPECT_EQ(mode()->levelCounter->counterText->text(), "Уровень 2");
    EXPECT_EQ(List().wordsText->text().find("<color=#2B"), std::string::npos) << "every word drawn found";
}

TEST_F(ClassicTest, TheLevelLabelShowsTheRecordTheLevelStartedAt) {
    Start(boardlevels::FiveBySeven(), 17);
    EXPECT_EQ(mode()->levelCounter->counterText->text(), "Уровень 17");
    GameplayHarness::SetClassicRecord(18);
    game.advance(0.1);
    EXPECT_EQ(mode()->levelCounter->counterText->text(), "Уровень 17");
}

// Records 10, 15, 20, ... hide two words of a fresh level; other records none.
TEST_F(ClassicTest, HidingLevelsHideTwoWordsOfAFreshLevel) {
    struct Case {
        int record;
        int hidden;
    };
    for (const Case c : {Case{5, 0}, Case{9, 0}, Case{10, 2}, Case{11, 0}, Case{14, 0}, Case{15, 2}, Case{20, 2}}) {
        Saved().words.reset();
        Saved().fieldSave.reset();
        Start(boardlevels::EightDirections(), c.record);
        EXPECT_EQ(HiddenCount(), c.hidden) << "record " << c.record;
    }
}

TEST_F(ClassicTest, EveryPairOfWordsCanBeHidden) {
    std::set<std::pair<int, int>> pairs;
    for (int run = 0; run < 60 && pairs.size() < 3; ++run) {
        Saved().words.reset();
        Saved().fieldSave.reset();
        Start(boardlevels::FiveBySeven(), 10);
        std::vector<int> hidden;
        for (int i = 0; i < 3; ++i)
            if (Words()[static_cast<std::size_t>(i)].hidden) hidden.push_back(i);
        ASSERT_EQ(hidden.size(), 2u);
        pairs.insert({hidden[0], hidden[1]});
    }
    EXPECT_EQ(pairs.size(), 3u);
}

// A hiding level with fewer than two words hides what it has.
TEST_F(ClassicTest, AHidingLevelWithOneWordHidesThatWord) {
    Start(boardlevels::TwelveFillers(), 10);
    EXPECT_EQ(HiddenCount(), 1);
    EXPECT_NE(List().wordsText->text().find("<sprite index=0>"), std::string::npos);
}

TEST_F(ClassicTest, AResumedHidingLevelHidesTheSameLettersOfTheSameWords) {
    Start(boardlevels::EightDirections(), 10);
    const std::vector<Word> before = Words();
    const std::string line = List().wordsText->text();
    game.destroyMode();
    GameplayHarness::SetClassicRecord(15);
    game.spawn(Scenes::CreateClassicGameplay, GameplayHarness::LevelFrom(boardlevels::EightDirections()));
    EXPECT_EQ(Words(), before);
    EXPECT_EQ(List().wordsText->text(), line);
}

// Each hidden letter of a found word pays a coin at once and sends it to the counter, which shows
// it when it arrives.
TEST_F(ClassicTest, AFoundHiddenWordPaysOneCoinPerHiddenLetter) {
    Start(boardlevels::FiveBySeven(), 10);
    const auto hidden = std::find_if(Words().begin(), Words().end(), [](const Word& w) { return w.hidden; });
    ASSERT_NE(hidden, Words().end());
    const int index = static_cast<int>(hidden - Words().begin());
    const auto& coinsAt = List().CoinPositions()[static_cast<std::size_t>(index)];
    const int coins = static_cast<int>(std::count(coinsAt.begin(), coinsAt.end(), true));
    ASSERT_EQ(coins, 1) << "a three-letter word hides one letter";
    const int money = GameplayHarness::data().Money();

    Find(index);
    EXPECT_EQ(GameplayHarness::data().Money(), money + 1) << "in the save as the word is taken";
    game.run_until([&] { return Fliers().empty(); });
    ASSERT_EQ(Coins().size(), 1u);
    EXPECT_EQ(CoinsOnTheWay::Count(), 1) << "shown when it arrives";
    game.run_until([&] { return Coins().empty(); }, 5);
    EXPECT_EQ(CoinsOnTheWay::Count(), 0);
    EXPECT_EQ(GameplayHarness::data().Money(), money + 1);

    const auto plain = std::find_if(Words().begin(), Words().end(), [](const Word& w) { return !w.hidden; });
    Find(static_cast<int>(plain - Words().begin()));
    game.advance(4);
    EXPECT_EQ(GameplayHarness::data().Money(), money + 1) << "a plain word pays nothing";
}

TEST_F(ClassicTest, AFindLetterHintMarksAWordNeitherFoundNorMarkedUntilNoneIsLeft) {
    Start(boardlevels::FiveBySeven(), 2);
    Find(0);
    const int hints = GameplayHarness::data().letterFindHintAmount;
    game.click(Buttons().Hint());
    game.click(Buttons().Hint());
    EXPECT_FALSE(Words()[0].isHighlighted) << "a found word gets no mark";
    EXPECT_TRUE(Words()[1].isHighlighted);
    EXPECT_TRUE(Words()[2].isHighlighted);
    EXPECT_EQ(GameplayHarness::data().letterFindHintAmount, hints - 2);
    // No word left to mark: the button refuses and nothing is spent.
    game.click(Buttons().Hint());
    EXPECT_EQ(GameplayHarness::data().letterFindHintAmount, hints - 2);
}

TEST_F(ClassicTest, AMarkedWordsMarkSitsOnItsFirstLetterAndGoesWhenTheWordIsFound) {
    Start(boardlevels::FiveBySeven(), 2);
    Find(0);
    game.click(Buttons().Hint());
    const auto marked = std::find_if(Words().begin(), Words().end(), [](const Word& w) { return w.isHighlighted; });
    ASSERT_NE(marked, Words().end());
    const auto capsules = [&] {
        return game.field().oldSelectionsParent->gameObject()->GetComponentsInChildren<SelectionVisuals>();
    };
    ASSERT_EQ(capsules().size(), 2u);
    EXPECT_EQ(capsules()[1]->startFieldPos(), marked->indexes->front());
    Find(static_cast<int>(marked - Words().begin()));
    game.advance(0.1);
    EXPECT_EQ(capsules().size(), 2u) << "the mark went, the word's capsule came";
}

// The banner may start from record 2; the check runs at every Classic level start.
TEST_F(ClassicTest, EveryLevelStartAsksWhetherTheBannerMayStart) {
    Start(boardlevels::FiveBySeven(), 1);
    EXPECT_FALSE(NetworkAds::CanShowBanner());
    Start(boardlevels::FiveBySeven(), 2);
    EXPECT_TRUE(NetworkAds::CanShowBanner());
}

// At records 11 and 30, until a rating is given, every start of the level opens the rate-us
// overlay, also after leaving and entering again.
TEST_F(ClassicTest, TheRateUsOverlayOpensAtEveryStartOfARatingLevel) {
    struct Case {
        int record;
        bool rated;
        bool opens;
    };
    for (const Case c : {Case{11, false, true}, Case{12, false, false}, Case{30, false, true}, Case{11, true, false}}) {
        GameplayHarness::data().gotRate = c.rated;
        game.rateUsPanel->Hide(false, false);
        Start(boardlevels::FiveBySeven(), c.record);
        EXPECT_EQ(game.rateUsPanel->uiPanelState(), c.opens) << "record " << c.record << ", rated " << c.rated;
        if (c.opens) {
            game.rateUsPanel->Hide(false, false);
            Start(boardlevels::FiveBySeven(), c.record);
            EXPECT_TRUE(game.rateUsPanel->uiPanelState()) << "again on the next start";
        }
    }
}

}  // namespace
