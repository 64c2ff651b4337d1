// Blitz played from its card through the real scenes: a run of stages to its timeout, the win
// panel and the card's rest; a run left in the middle and resumed; and its pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Gameplay/Blitz/BlitzGameplay.h"
#include "Gameplay/Blitz/BlitzWordsTimer.h"
#include "UIPanels/OtherPanels/WinPanels/BlitzWinPanelContent.h"
#include "engine/core/Time.h"
#include "engine/text/Culture.h"
#include "engine/ui/UIImage.h"
#include "playthrough/ModePlaythrough.h"
#include "playthrough/PictureChecks.h"
#include "scenes/UiBuild.h"

namespace {

using modeplay::ModeGame;
using modeplay::ShippedWords;

// The run starts on this board of the Blitz list, well inside it.
constexpr int StartIndex = 4;

// The board is chosen before the game is built: this record goes to the BlitzGame constructor, so
// the first stage opens on board 4 and later expectations count from there.
PlayerSaveData BlitzPlayer() {
    PlayerSaveData data = modeplay::PlayerWithOpenCards();
    data.blitzGameplayLevelInfo.levelId = StartIndex;
    return data;
}

// Labels hold UTF-8 text in capitals while the shipped lists hold UTF-16 words, so both
// conversions are needed before the two can be compared. The capitals follow the culture current
// at the time of the call.
std::string Upper(const std::u16string& word) {
    return engine::ToUtf8(engine::Culture::Current().ToUpper(word));
}

// The helpers throw instead of using a fatal assertion, which would return only from the helper
// and let the test go on with a run in the wrong state.
class BlitzGame : public ModeGame {
public:
    using ModeGame::ModeGame;

    // Looked up through the live mode at each call, because leaving and re-entering a run replaces
    // the screen's state. Don't keep the reference across a leave or a restart.
    BlitzWordsTimer& timer() const { return *mode<BlitzGameplay>().wordsTimer; }
    void introEnds() {
        if (!game.run_until([&] { return !timer().isInAnimation(); }, 12))
            throw std::runtime_error("The stage intro did not end");
    }
    // Waits until the label asks for the word, then drags it on the board.
    void find(const std::u16string& word) {
        // After a find the label may still show the previous word, so the next call has to wait
        // here. Dragging a word before it is asked is refused.
        if (!game.run_until([&] { return timer().currentWord->text() == Upper(word); }, 3))
            throw std::runtime_error("The label never asked for " + engine::ToUtf8(word));
        // Nothing waits after the drag, so a caller can read the save as it stands at the find,
        // before the next word is asked.
        game.dragWord(word);
    }
};

}  // namespace

TEST(BlitzPlaythroughTest, ARunOfThreeStagesFromTheCardEndsByTimeoutOnTheWinPanelAndRestsTheCard) {
    BlitzGame g(BlitzPlayer());
    g.playFromCard(GameplayType::Blitz);
    // Taken before any word is found. The win panel and the save are later compared with this
    // number plus the words found.
    const int mastery = g.save().MasteryPoints();
    const engine::DateTime startedAt = engine::Time::Now();
    // Both tables are indexed by stage - 1. The texts also cover the Russian plural: 22 takes
    // "секунды", while 30 and 20 take "секунд".
    const int allowance[] = {30, 22, 20};
    const char* const allowanceText[] = {"30 секунд на ответ", "22 секунды на ответ", "20 секунд на ответ"};
    int found = 0;
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        g.introEnds();
        EXPECT_EQ(g.timer().levelNum->text(), "Уровень " + std::to_string(stage));
        EXPECT_EQ(g.timer().levelNumAndTimeText->text(), allowanceText[stage - 1]);
        EXPECT_EQ(g.timer().maxTime(), allowance[stage - 1]);
        EXPECT_EQ(g.save().blitzGameplayLevelInfo.GameplayRecord(), stage)
            << "the record rises as a stage starts";
        EXPECT_EQ(g.timer().levelRecord->text(), "Рекорд уровень: " + std::to_string(stage));
        // With a start of 4, stages 1, 2 and 3 are played on boards 4, 5 and 6.
        EXPECT_EQ(g.save().blitzGameplayLevelInfo.levelId, StartIndex + stage - 1)
            << "each stage the next board";
        const auto words = ShippedWords("Blitz", StartIndex + stage - 1);
        // The second word is needed in every stage: as the refused drag in the first two, and as
        // the word that times out in the third.
        ASSERT_GE(words.size(), 2u);
        // The progress counts the word being asked, not those found, so it reads 1 with nothing
        // found yet.
        EXPECT_EQ(g.timer().wordsProgress->text(), "1/" + std::to_string(words.size()));
        if (stage < 3) {
            // A later word of the list is refused while the first is asked.
            g.game.dragWord(words[1]);
            // The total runs on across stages: in stage 2 it already holds all of stage 1's words,
            // and the refused drag must add nothing to it.
            EXPECT_EQ(g.save().blitzTotalWords, found);
            for (const auto& word : words) {
                g.find(word);
                ++found;
            }
            // Finding the last word moves the run to the next stage by itself; the wait at the top
            // of the loop then sits out the new intro.
            continue;
        }
        g.find(words[0]);
        ++found;
        // The next word gets the stage's whole allowance once it shows, and then runs out.
        g.game.advance(1.3);
        EXPECT_EQ(g.timer().currentWord->text(), Upper(words[1]));
        // Of the 1.3 s just passed, at most 0.2 may have been counted: above 19.8 is expected,
        // where a clock running from the find would show about 18.7.
        EXPECT_GT(g.timer().timer(), allowance[2] - 0.2f);
        ASSERT_TRUE(g.levelEnds(allowance[2] + 1));
    }

    // The stage reached has to come from the panel's own static value, since the save's stage
    // number is already back at 1.
    EXPECT_EQ(BlitzWinPanelContent::CurrentLevel(), 3);
    const PlayerSaveData& save = g.save();
    EXPECT_EQ(save.blitzGameplayLevelInfo.GameplayRecord(), 3);
    EXPECT_EQ(save.blitzLevelNum, 1) << "the next run starts afresh";
    EXPECT_EQ(save.blitzLevelTimer, -1);
    EXPECT_EQ(save.blitzTotalWords, 0);
    EXPECT_FALSE(save.blitzGameplayLevelInfo.fieldSave.has_value());
    // The board moves on even though stage 3 was not cleared: the timeout on board 6 leaves 7 in
    // the save.
    EXPECT_EQ(save.blitzGameplayLevelInfo.levelId, StartIndex + 3)
        << "the next run starts on the board after the last";
    EXPECT_GT(save.blitzGameplayLevelInfo.lastCompleteTime.Ticks(), startedAt.Ticks());

    ASSERT_TRUE(g.waitForWinPanelButtons(15));
    auto* content = dynamic_cast<BlitzWinPanelContent*>(g.winPanel().currentWinPanel());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->currentLevelNum->text(), "Вы дошли до 3 уровня!");
    EXPECT_EQ(content->personalBest->text(), "Лучший результат:\nУровень 3");
    // The panel's points climb step by step, so they are read only once the count has had time to
    // finish.
    g.game.advance(1);
    EXPECT_EQ(content->initialMasteryPoints(), mastery + found) << "one mastery point a word, counted up";
    EXPECT_EQ(g.save().MasteryPoints(), mastery + found);
    g.game.back();
    EXPECT_TRUE(g.winPanel().uiPanelState()) << "the back key leaves the win panel alone";

    g.nextRestsTheCard(GameplayType::Blitz);
    EXPECT_EQ(g.save().blitzGameplayLevelInfo.GameplayRecord(), 3);
}

TEST(BlitzPlaythroughTest, ALeftRunResumesWithItsStageWordTimeAndTotalHoweverItWasLeft) {
    BlitzGame g(BlitzPlayer());
    g.playFromCard(GameplayType::Blitz);
    const auto words = ShippedWords("Blitz", StartIndex);
    ASSERT_GE(words.size(), 4u);
    // The lambdas are stored as plain function pointers, so they must not capture; the game is
    // handed in as an argument.
    const struct {
        const char* how;
        void (*leave)(BlitzGame&);
    } ways[] = {{"back button", [](BlitzGame& g) { g.leaveByBackButton(); }},
                {"back key",
                 [](BlitzGame& g) {
                     g.game.back();
                     // The back key only starts the panel change, so its animation has to pass
                     // before the menu check.
                     g.game.advance(UIPanel::AnimationTime + 0.1);
                 }},
                {"window closed", [](BlitzGame& g) { g.game.restart(); }}};
    // The time on the clock as each pass begins: the full 30 at first, then whatever was measured
    // after the last resume.
    float start = 30;
    for (std::size_t i = 0; i < std::size(ways); ++i) {
        SCOPED_TRACE(ways[i].how);
        g.introEnds();
        g.game.advance(2);
        g.find(words[i]);
        // Read straight after the find, while the save holds the found word's remaining time. In
        // the first pass it must lie between 27.5 and 28: 2 s of waiting, and up to half a second
        // for the find.
        const float left = g.save().blitzLevelTimer;
        EXPECT_LT(left, start - 2);
        EXPECT_GT(left, start - 2.5f);
        // The next word shows with its whole allowance before the run is left.
        g.game.advance(2);
        ways[i].leave(g);

        ASSERT_TRUE(g.onMenu());
        EXPECT_FALSE(g.cooling(GameplayType::Blitz)) << "an unfinished run does not rest the card";
        g.playFromCard(GameplayType::Blitz);
        EXPECT_TRUE(g.timer().isInAnimation()) << "a resumed run opens with the intro";
        EXPECT_EQ(g.timer().levelNum->text(), "Уровень 1");
        // Exact equality holds only while the clock stands still in the intro, so this check must
        // come before the intro ends.
        EXPECT_EQ(g.timer().timer(), left) << "the next word goes on with the time left on the found one";
        EXPECT_EQ(g.timer().currentWord->text(), Upper(words[i + 1]));
        EXPECT_EQ(g.timer().wordsProgress->text(),
                  std::to_string(i + 2) + "/" + std::to_string(words.size()));
        EXPECT_EQ(g.save().blitzTotalWords, static_cast<int>(i) + 1);
        EXPECT_EQ(g.save().blitzGameplayLevelInfo.levelId, StartIndex) << "the same board";
        // Pass i has found words 0 to i: after the first pass only word 0 is unlocked, after the
        // third words 0, 1 and 2.
        for (std::size_t w = 0; w < words.size(); ++w)
            EXPECT_EQ((*g.save().blitzGameplayLevelInfo.words)[w].isUnlocked, w <= i) << "word " << w;
        g.introEnds();
        g.game.advance(1);
        EXPECT_NEAR(g.timer().timer(), left - 1, 0.05f) << "and counts down from there";
        // The measured value is carried on, not left - 1, so the tolerance does not add up over
        // the passes.
        start = g.timer().timer();
    }
    // Three words were found in the passes, so this is the fourth. Stage 2 follows at once only if
    // the starting board has exactly four words, which matters when StartIndex or the list
    // changes.
    g.find(words[3]);
    EXPECT_EQ(g.save().blitzLevelNum, 2) << "the resumed board is cleared as any other";
    EXPECT_EQ(g.save().blitzTotalWords, 4);
}

TEST(BlitzPicturesTest, TheIntroTheDangerClockAndTheWinPanelShowWholeOnEveryScreenShape) {
    using namespace pictures;
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(shape.name);
        const std::string suffix = std::string("-") + shape.name + ".png";
        BlitzGame g(BlitzPlayer(), shape.screen);
        g.playFromCard(GameplayType::Blitz);
        BlitzWordsTimer& timer = g.timer();

        // The intro's first line stands alone where the board will be.
        g.game.advance(2);
        // Colours are sampled from this picture but the rectangles come from the live layout, so
        // the game must not be stepped between a screenshot and its checks.
        auto image = g.game.screenshot("blitz-intro" + suffix);
        ExpectTextWhole(*timer.levelNumAndTimeText, shape.screen, "the seconds per word");
        ExpectColorIn(g.game, image, *timer.levelNumAndTimeText, UiBuild::Ink, 0.02, "the intro line shows");
        ExpectTextWhole(*timer.levelNum, shape.screen, "the stage label");
        ExpectTextWhole(*timer.levelRecord, shape.screen, "the record label");
        const WinAnimationReferences& parts = g.mode<BlitzGameplay>().AnimationReferences();
        ExpectOpaque(g.game, image, *parts.wordList->GetComponent<engine::UIImage>(), 0.95, "the top panel");
        // Both objects are found by name, so renaming them in the scene fails the test here.
        const auto* strip = parts.field->gameObject()->FindChild("Board");
        ASSERT_NE(strip, nullptr);
        const auto* backdrop = strip->FindChild("IntroBackdrop");
        ASSERT_NE(backdrop, nullptr);
        ExpectOpaque(g.game, image, *backdrop->GetComponent<engine::UIImage>(), 0.75, "the intro's panel");

        // The word runs out of time: the bar and the seconds take the danger colours.
        g.introEnds();
        // About 24.5 s of the first stage's 30 have to run off, which the limit of 30 covers.
        ASSERT_TRUE(g.game.run_until([&] { return timer.timer() < 5.5f; }, 30));
        image = g.game.screenshot("blitz-danger" + suffix);
        ExpectTextWhole(*timer.currentWord, shape.screen, "the word to find");
        ExpectColorIn(g.game, image, *timer.currentWord, timer.currentWord->color(), 0.03, "the word shows");
        ExpectTextWhole(*timer.wordsProgress, shape.screen, "the progress");
        ExpectTextWhole(*timer.time, shape.screen, "the seconds");
        ExpectColorIn(g.game, image, *timer.time, timer.dangerTimerColor, 0.03, "the seconds in danger red");
        ExpectOnScreen(*timer.backgroundTimerImage, shape.screen, "the bar");
        const auto& bar = *timer.backgroundTimerImage;
        // With under 5.5 of 30 s left, less than a fifth of the time remains, so far more pink
        // than red is asked for.
        ExpectColorIn(g.game, image, bar, timer.dangerTimerBackgroundColor, 0.35,
                      "the emptied bar in danger pink");
        ExpectColorIn(g.game, image, bar, timer.dangerTimerColor, 0.06, "what is left of the fill in red");
        EXPECT_LT(GameHarness::ShareOfColor(image, g.game.ScreenRectOf(bar), timer.defaultTimerColor), 0.01)
            << "no blue left";

        // The time runs out, and the stripe says so; the Blitz win panel tells the stage.
        ASSERT_TRUE(g.levelEnds(7));
        // The stripe is caught before the wait for the win panel's buttons, which would run past
        // it.
        ASSERT_TRUE(StripeInTheMiddle(g.game, *g.screen().winAnimations));
        image = g.game.screenshot("blitz-win-stripe" + suffix);
        ExpectStripeSays(g.game, image, *g.screen().winAnimations, "Время вышло!", shape.screen);
        ASSERT_TRUE(g.waitForWinPanelButtons(15));
        g.game.advance(1);
        image = g.game.screenshot("blitz-win" + suffix);
        // Casting to a reference throws on the wrong panel type, so no null check is needed.
        auto& content = dynamic_cast<BlitzWinPanelContent&>(*g.winPanel().currentWinPanel());
        ExpectOnScreen(WinCard(content), shape.screen, "the win card");
        ExpectColorIn(g.game, image, WinCard(content), UiBuild::Paper, 0.5, "the win card shows");
        ExpectTextWhole(*content.currentLevelNum, shape.screen, "the stage reached");
        ExpectColorIn(g.game, image, *content.currentLevelNum, UiBuild::Ink, 0.02, "the stage reached shows");
        ExpectTextWhole(*content.personalBest, shape.screen, "the best stage");
        // The text has one line break of its own, so two lines mean that neither part wrapped on
        // this screen shape.
        EXPECT_EQ(content.personalBest->textInfo().lineCount, 2);
        ExpectTextWhole(*content.masteryPoints, shape.screen, "the mastery points");
        ExpectOnScreen(*content.nextLevelButton, shape.screen, "the next button");
        ExpectColorIn(g.game, image, *content.nextLevelButton, UiBuild::Accent, 0.4, "the next button shows");
    }
}
