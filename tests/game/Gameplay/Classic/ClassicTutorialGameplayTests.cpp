// The guided tutorial level through its template: its own built-in level, words accepted only in
// list order, the preview capsule with the hand, the bubble moving on word by word, and a level
// end that counts as the first Classic level and stores nothing else.
#include <gtest/gtest.h>

#include <algorithm>

#include "Gameplay/Classic/ClassicTutorialGameplay.h"
#include "Gameplay/GameField/FlyingLetter.h"
#include "game/Gameplay/Classic/ClassicFixture.h"

namespace {

using engine::Vector2Int;

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        steps = ClassicTutorialGameplay::OnSelectWordAnimationComplete.AddListener(
            [this](int step) { announced.push_back(step); });
        GameplayHarness::SetClassicRecord(0);
        // Any Classic level: the tutorial plays its own.
        tutorial = game.spawnAs<ClassicTutorialGameplay>(Scenes::CreateClassicTutorialGameplay,
                                                          GameplayHarness::ShippedLevel("Levels/Classic/001.json"));
        ASSERT_NE(tutorial, nullptr);
    }
    void TearDown() override { ClassicTutorialGameplay::OnSelectWordAnimationComplete.RemoveListener(steps); }

    // The built-in level's words, where its board has them.
    const Level& TutorialLevel() {
        static const Level level = GameplayHarness::ShippedLevel("Levels/Tutorial.json");
        return level;
    }
    const std::vector<Vector2Int>& Cells(int word) { return *TutorialLevel().Words[static_cast<std::size_t>(word)].letterIndexes; }
    void Find(int word) { game.dragCells(Cells(word)); }
    void Land() {
        game.run_until([&] { return game.fliersParent->gameObject()->GetComponentsInChildren<FlyingLetter>().empty(); });
    }
    std::vector<SelectionVisuals*> Kept() {
        return game.field().oldSelectionsParent->gameObject()->GetComponentsInChildren<SelectionVisuals>();
    }
    int FoundInList() {
        const std::string line = tutorial->wordList->wordsText->text();
        int count = 0;
        for (std::size_t at = line.find("<color=#007754FF>"); at != std::string::npos; at = line.find("<color=#007754FF>", at + 1))
            ++count;
        return count;
    }
    // The picture of word k's capsule: on the board, or handed to the level end.
    engine::Color FoundCapsuleColor(int k) {
        const auto& dummies = tutorial->AnimationReferences().SelectionDummies;
        if (dummies) return (*dummies)[static_cast<std::size_t>(k)]->gameObject()->GetComponent<engine::UIImage>()->color();
        return Kept().at(static_cast<std::size_t>(k))->image->color();
    }
    ClassicTutorialSelection& Guide() { return *tutorial->classicTutorialSelection; }
    bool PreviewShown() { return Guide().selection->gameObject()->activeSelf() && Guide().tutorialHand->gameObject()->activeSelf(); }
    ClassicTutorialDialogue& Bubble() {
        return *tutorial->gameObject()->GetComponentsInChildren<ClassicTutorialDialogue>().front();
    }
    float BubbleAlpha() { return Bubble().gameObject()->GetComponent<engine::CanvasGroup>()->alpha(); }

    GameplayHarness game;
    ClassicTutorialGameplay* tutorial = nullptr;
    std::vector<int> announced;
    engine::ListenerId steps = 0;
};

TEST_F(TutorialTest, ItPlaysItsOwnLevelWhicheverLevelItIsGiven) {
    ASSERT_GE(TutorialLevel().Words.size(), 3u);
    EXPECT_EQ(tutorial->wordList->themeText->text(), "ЖИВОТНЫЕ");
    EXPECT_NE(tutorial->wordList->wordsText->text().find("КОТ"), std::string::npos);
    for (std::size_t i = 0; i < TutorialLevel().Words.size(); ++i)
        for (const Vector2Int cell : Cells(static_cast<int>(i)))
            EXPECT_TRUE(TutorialLevel().LetterField(cell.y, cell.x).oqupiedByWord);
    EXPECT_FALSE(tutorial->CanUseHint());
    EXPECT_FALSE(game.field().HintButtonsProvider()->Hint().gameObject()->activeSelf()) << "no hint at record 0";
}

TEST_F(TutorialTest, WordsAreAcceptedOnlyInListOrderAndForwards) {
    Find(1);
    EXPECT_TRUE(Kept().empty()) << "the second word before the first is refused";
    game.drag(Cells(0).back(), Cells(0).front());
    EXPECT_TRUE(Kept().empty()) << "the first word backwards is refused";
    EXPECT_TRUE(game.field().newSelectionParent->gameObject()->GetComponentsInChildren<SelectionVisuals>().empty());
    Find(0);
    EXPECT_EQ(Kept().size(), 1u);
    Find(2);
    EXPECT_EQ(Kept().size(), 1u) << "the third before the second is refused";
    Find(1);
    EXPECT_EQ(Kept().size(), 2u);
}

// Finishing counts as the first Classic level and marks the tutorial shown; the Classic level in
// progress, the level index and the level manager are left alone, and nothing is stored during play.
TEST_F(TutorialTest, TheLevelEndCountsAsTheFirstLevelAndStoresNothingElse) {
    auto& classic = GameplayHarness::data().clasicGameplayLevelInfo;
    const WordArray inProgress = std::make_shared<std::vector<Word>>(std::vector<Word>{Word{u"сон"}});
    classic.words = inProgress;
    classic.levelId = 3;
    game.CurrentLevel(GameplayType::Classic);
    const engine::TextAssetPtr current = game.levels->classicLevels->currentLevel();
    const std::string before = ToJson(GameplayHarness::data());

    const int words = static_cast<int>(TutorialLevel().Words.size());
    for (int i = 0; i < words - 1; ++i) {
        Find(i);
        EXPECT_EQ(ToJson(GameplayHarness::data()), before) << "word " << i << " stores nothing";
    }
    Find(words - 1);
    ASSERT_EQ(game.levelEnds.size(), 1u);
    EXPECT_EQ(game.levelEnds[0].CompletedWords, words);
    EXPECT_EQ(game.levelEnds[0].StarMultiplier, 1);
    EXPECT_TRUE(game.levelEnds[0].ShowStars);
    EXPECT_TRUE(classic.showedTutorial);
    EXPECT_EQ(classic.GameplayRecord(), 1);
    EXPECT_EQ(classic.levelId, 3);
    EXPECT_EQ(classic.words, inProgress);
    EXPECT_FALSE(classic.fieldSave);
    EXPECT_EQ(game.levels->classicLevels->currentLevel(), current);
    EXPECT_EQ(tutorial->AnimationReferences().SelectionDummies->size(), static_cast<std::size_t>(words));
}

// The preview shows the next word 0.5 s after the start and after each landing, for the first
// three words, in the colour that word's capsule gets; it hides while the player drags and once a
// word is found.
TEST_F(TutorialTest, ThePreviewGuidesThroughTheFirstThreeWordsInTheirCapsulesColours) {
    game.advance(0.45);
    EXPECT_FALSE(PreviewShown());
    game.advance(0.1);
    EXPECT_TRUE(PreviewShown());
    EXPECT_EQ(Guide().selection->startFieldPos(), Cells(0).front());
    EXPECT_EQ(Guide().selection->endFieldPos(), Cells(0).back());

    // A wrong drag hides it while the finger is down; it returns at the release.
    game.press(Cells(1).front());
    game.pointer(engine::PointerEvent::Kind::Move, game.CellCenter(Cells(1).back()));
    EXPECT_FALSE(PreviewShown());
    game.release(Cells(1).back());
    game.advance(0.05);
    EXPECT_TRUE(PreviewShown());

    for (int k = 0; k < 3; ++k) {
        const engine::Color preview = Guide().selectionImage->color();
        EXPECT_EQ(Guide().selection->startFieldPos(), Cells(k).front()) << "word " << k;
        Find(k);
        game.advance(0.05);
        EXPECT_FALSE(PreviewShown()) << "hidden once word " << k << " is found";
        const engine::Color kept = FoundCapsuleColor(k);
        EXPECT_EQ(preview.WithAlpha(1), kept.WithAlpha(1)) << "word " << k << "'s capsule colour";
        Land();
        game.advance(0.05);
        if (k + 1 < 3) {
            EXPECT_TRUE(PreviewShown()) << "the guide moves on to word " << k + 1;
        }
    }
    EXPECT_FALSE(PreviewShown()) << "no guide past the third word";
}

// Each landing moves the bubble on to the step of that moment: two words found in quick
// succession both announce the later step.
TEST_F(TutorialTest, TheBubbleMovesOnAsEachFoundWordLands) {
    game.advance(0.6);
    EXPECT_TRUE(Bubble().uiPanelState());
    EXPECT_FLOAT_EQ(BubbleAlpha(), 1);
    const std::vector<std::string>& texts = Bubble().tutorialStepTexts;
    EXPECT_EQ(Bubble().tutorialText->text(), texts[0]);

    Find(0);
    Land();
    EXPECT_EQ(announced, (std::vector<int>{1}));
    EXPECT_EQ(FoundInList(), 1) << "the list shows the word found the moment its letters land";
    game.advance(1.05);
    EXPECT_EQ(Bubble().tutorialText->text(), texts[1]);
    EXPECT_FLOAT_EQ(BubbleAlpha(), 1) << "the text swaps, the bubble stays";

    Find(1);
    Find(2);
    Land();
    EXPECT_EQ(announced, (std::vector<int>{1, 3, 3}));
    game.advance(1.05);
    ASSERT_EQ(TutorialLevel().Words.size(), 3u);
    EXPECT_FLOAT_EQ(BubbleAlpha(), 0) << "no text past the last word";
}

TEST_F(TutorialTest, ASelectionAfterTheLastWordIsRefused) {
    for (int i = 0; i < static_cast<int>(TutorialLevel().Words.size()); ++i) Find(i);
    ASSERT_EQ(game.levelEnds.size(), 1u);
    game.drag(Cells(0).front(), Cells(0).back());
    EXPECT_TRUE(game.field().newSelectionParent->gameObject()->GetComponentsInChildren<SelectionVisuals>().empty());
}

}  // namespace
