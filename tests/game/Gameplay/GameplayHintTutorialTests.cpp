// The one-time button tutorials of the Classic template and the speech bubble they use: which
// record offers which, what they hold back and what ends them.
#include <gtest/gtest.h>

#include "Gameplay/ClassicTutorialDialogue.h"
#include "Gameplay/GameplayHintTutorial.h"
#include "game/Gameplay/Classic/ClassicFixture.h"

namespace {

class HintTutorialTest : public ClassicFixture {
protected:
    HintTutorialTest() { GameplayHarness::data().completedLevelTutorials = std::vector<bool>{false, false, false}; }

    // A Classic level at the record, and the moment its tutorial would have come.
    void StartAt(int record) {
        Start(boardlevels::FiveBySeven(), record);
        game.advance(ClassicGameplay::HintTutorialDelay + ClassicTutorialDialogue::FadeTime + 0.1);
    }
    GameplayHintTutorial& Tutorial() { return *mode()->gameplayHintTutorial; }
    ClassicTutorialDialogue& Bubble() { return *Tutorial().classicTutorialDialogue; }
    float BubbleAlpha() { return Bubble().gameObject()->GetComponent<engine::CanvasGroup>()->alpha(); }
    float MaskAlpha(int k) { return Tutorial().tutorialMasks[static_cast<std::size_t>(k)].maskCanvasGroup->alpha(); }
    float HandAlpha() { return Tutorial().tutorialHandCanvasGroup->alpha(); }
    bool Blocking() { return Tutorial().dynamicBlocker->leftBlocker->gameObject()->activeSelf(); }
    // Which tutorial is on screen, or -1.
    int Shown() {
        for (int k = 0; k < 3; ++k)
            if (MaskAlpha(k) > 0.99f) return k;
        return -1;
    }
    bool Done(int k) { return GameplayHarness::data().completedLevelTutorials->at(static_cast<std::size_t>(k)); }
};

// Records 1, 4 and 5 offer the find-letter, rotate and magic-wand tutorials; the others none.
TEST_F(HintTutorialTest, EachButtonsTutorialComesAtItsRecord) {
    struct Case {
        int record;
        int tutorial;
    };
    for (const Case c : {Case{0, -1}, Case{1, 0}, Case{2, -1}, Case{3, -1}, Case{4, 1}, Case{5, 2}, Case{6, -1},
                         Case{11, -1}}) {
        GameplayHarness::data().completedLevelTutorials = std::vector<bool>{false, false, false};
        StartAt(c.record);
        EXPECT_EQ(Shown(), c.tutorial) << "record " << c.record;
        EXPECT_EQ(Blocking(), c.tutorial >= 0) << "record " << c.record;
        if (c.tutorial < 0) continue;
        EXPECT_TRUE(Done(c.tutorial)) << "it counts as seen from its start";
        EXPECT_FLOAT_EQ(HandAlpha(), 1);
        EXPECT_FLOAT_EQ(BubbleAlpha(), 1);
        EXPECT_EQ(Bubble().tutorialText->text(), Bubble().tutorialStepTexts[static_cast<std::size_t>(c.tutorial)]);
        // The hand goes where the tutorial points it.
        game.advance(0.05);
        const auto& target = *Tutorial().tutorialMasks[static_cast<std::size_t>(c.tutorial)].handTarget;
        EXPECT_EQ(engine::GetRectTransform(Tutorial().tutorialHandCanvasGroup->gameObject())->position(),
                  target.position());
    }
}

TEST_F(HintTutorialTest, ATutorialSeenOnceIsNotOfferedAgain) {
    StartAt(1);
    ASSERT_EQ(Shown(), 0);
    game.destroyMode();
    StartAt(1);
    EXPECT_EQ(Shown(), -1);
    EXPECT_FALSE(Blocking());
}

// While a tutorial is up only its button takes touches; using it ends the tutorial.
TEST_F(HintTutorialTest, OnlyTheButtonTakesTouchesUntilItIsUsed) {
    StartAt(1);
    ASSERT_EQ(Shown(), 0);
    Find(0);
    EXPECT_FALSE(Words()[0].isUnlocked) << "the board is held back";

    const int hints = GameplayHarness::data().letterFindHintAmount;
    game.click(Buttons().Hint());
    EXPECT_EQ(GameplayHarness::data().letterFindHintAmount, hints - 1);
    EXPECT_EQ(Shown(), -1);
    EXPECT_FALSE(Blocking());
    EXPECT_FALSE(Bubble().uiPanelState());
    game.advance(0.6);
    EXPECT_FLOAT_EQ(HandAlpha(), 0);
    EXPECT_FLOAT_EQ(BubbleAlpha(), 0);
    Find(0);
    EXPECT_TRUE(Words()[0].isUnlocked) << "the board takes touches again";
}

// A hint button that refuses the click raises nothing, so the tutorial stays.
TEST_F(HintTutorialTest, ARefusedHintLeavesTheTutorialUp) {
    GameplayHarness::data().letterFindHintAmount = 0;
    GameplayHarness::data().SetMoney(0);
    StartAt(1);
    ASSERT_EQ(Shown(), 0);
    game.click(Buttons().Hint());
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(Blocking());
    EXPECT_TRUE(Bubble().uiPanelState());
}

TEST_F(HintTutorialTest, AnyClickOfRotateEndsItsTutorial) {
    StartAt(4);
    ASSERT_EQ(Shown(), 1);
    game.click(*Buttons().fieldRotate);
    EXPECT_EQ(Shown(), -1);
    EXPECT_FALSE(Blocking());
}

TEST_F(HintTutorialTest, AHintUsedWithNoTutorialUpChangesNothingVisible) {
    StartAt(2);
    game.click(Buttons().Hint());
    game.advance(0.6);
    EXPECT_EQ(Shown(), -1);
    EXPECT_FLOAT_EQ(HandAlpha(), 0);
    EXPECT_FLOAT_EQ(BubbleAlpha(), 0);
    EXPECT_FALSE(Blocking());
}

// The bubble fades in, swaps a shown text in 1 s (out 0.5 s, in 0.5 s) without fading itself, and
// fades out for a step past its texts, also when it is hidden already.
TEST_F(HintTutorialTest, TheBubbleFadesInSwapsItsTextAndFadesOut) {
    StartAt(2);
    ClassicTutorialDialogue& bubble = Bubble();
    bubble.ShowDialogue(0);
    EXPECT_FLOAT_EQ(BubbleAlpha(), 0);
    game.advance(0.6);
    EXPECT_FLOAT_EQ(BubbleAlpha(), 1);
    EXPECT_TRUE(bubble.gameObject()->GetComponent<engine::CanvasGroup>()->blocksRaycasts());

    bubble.ShowDialogue(1);
    game.advance(0.5);
    EXPECT_EQ(bubble.tutorialText->text(), bubble.tutorialStepTexts[1]) << "swapped at the bottom of the fade";
    EXPECT_LT(bubble.tutorialText->color().a, 0.2f);
    EXPECT_FLOAT_EQ(BubbleAlpha(), 1);
    game.advance(0.55);
    EXPECT_FLOAT_EQ(bubble.tutorialText->color().a, 1);

    bubble.ShowDialogue(3);
    EXPECT_FALSE(bubble.gameObject()->GetComponent<engine::CanvasGroup>()->blocksRaycasts());
    game.advance(0.6);
    EXPECT_FLOAT_EQ(BubbleAlpha(), 0);
    bubble.ShowDialogue(7);
    game.advance(0.6);
    EXPECT_FLOAT_EQ(BubbleAlpha(), 0);
}

// Every text of both bubbles fits its bubble on every window shape.
TEST(BubbleTextsTest, EveryTextFitsItsBubble) {
    for (auto size : {GameplayHarness::Portrait, GameplayHarness::Tablet, GameplayHarness::TallPhone}) {
        GameplayHarness game(size);
        std::vector<ClassicTutorialDialogue*> bubbles;
        for (auto make : {&Scenes::CreateClassicGameplay, &Scenes::CreateClassicTutorialGameplay})
            for (auto* bubble : make(game.gameplayParent)->gameObject()->GetComponentsInChildren<ClassicTutorialDialogue>())
                bubbles.push_back(bubble);
        ASSERT_EQ(bubbles.size(), 2u);
        for (ClassicTutorialDialogue* bubble : bubbles) {
            engine::Text& text = *bubble->tutorialText;
            const engine::Rect area = engine::GetRectTransform(text.gameObject())->rect();
            for (const std::string& step : bubble->tutorialStepTexts) {
                text.SetText(step);
                const engine::TextInfo& info = text.textInfo();
                const float height = (text.font().Ascent() + text.font().Descent() +
                                      text.font().LineHeight() * static_cast<float>(info.lineCount - 1)) *
                                     text.fontSize();
                EXPECT_LE(height, area.height) << step;
                for (const auto& c : info.characterInfo) {
                    if (c.isVisible) {
                        EXPECT_LE(c.topRight.x, area.x + area.width + 0.5f) << step;
                    }
                }
            }
        }
    }
}

}  // namespace
