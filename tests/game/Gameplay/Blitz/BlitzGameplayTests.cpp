// Blitz through its real template: the stage intro, the clock, the verdicts, the stage chaining,
// the run's end and its saving and resuming.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Gameplay/Blitz/BlitzGameplay.h"
#include "Gameplay/GameField/HintButton.h"
#include "Gameplay/GameField/HintButtonsProvider.h"
#include "UIPanels/OtherPanels/WinPanels/BlitzWinPanelContent.h"
#include "engine/core/Time.h"
#include "game/Gameplay/GameField/BoardLevels.h"
#include "game/Gameplay/ModeFixture.h"
#include "scenes/BlitzTemplate.h"
#include "support/LogCapture.h"

namespace {

using boardlevels::LevelText;

// Four boards of two words each, every word on a row of its own from the left edge.
std::vector<std::string> FourBoards() {
    // Each word starts in the first column and the fourth letter of its row is filler, so "КОТА"
    // holds КОТ in cells 0 to 2. The tests rely on this order of boards and words: clearing КОТ
    // and ДОМ must bring up ЛЕС.
    return {LevelText({"КОТА", "ДОМЖ", "ЩФЭЮ", "ЦШХБ"}, {"кот", "дом"}),
            LevelText({"ЛЕСЖ", "СОНЩ", "ФЭЮЦ", "ШХБГ"}, {"лес", "сон"}),
            LevelText({"МИРЖ", "ЧАЙЩ", "ФЭЮЦ", "ШХБГ"}, {"мир", "чай"}),
            LevelText({"ЛУКЖ", "СЫРЩ", "ФЭЮЦ", "ШХБГ"}, {"лук", "сыр"})};
}

// Runs Blitz on the four boards by default. The save lives in the fixture, so calling start()
// again after play.leave() resumes the run instead of opening a fresh one.
class BlitzTest : public ::testing::Test {
protected:
    explicit BlitzTest(std::vector<std::string> levels = FourBoards()) : play(GameplayType::Blitz, levels) {}

    // Spawns the mode and points both members at the new objects. Pointers from an earlier start()
    // are replaced, which the resume test needs.
    BlitzGameplay* start() {
        blitz = play.spawn<BlitzGameplay>(Scenes::CreateBlitzGameplay);
        timer = blitz->wordsTimer.get();
        return blitz;
    }
    // Until the stage intro has ended and the clock counts.
    void introEnds() {
        // A failed ASSERT here leaves only this helper, not the test that called it; the test goes
        // on and its later checks fail too.
        ASSERT_TRUE(play.run_until([&] { return !timer->isInAnimation(); }));
    }
    // The board shows this word to find.
    bool shows(const std::string& word) const { return timer->currentWord->text() == word; }
    // Valid only while a run is stored, because the end of the run clears the list and this
    // dereferences it. After a stage is cleared it yields the next board's words, so call it again
    // rather than keeping the reference.
    const std::vector<Word>& savedWords() const { return *play.save().blitzGameplayLevelInfo.words; }
    // The clock shown as it stands, without time passing.
    void redraw() { play.step(0); }
    // A drag over the word in frames that take no time, released in a frame of `frameTime`.
    void findInOneFrame(std::u16string_view word, double frameTime) {
        // Only the first and last cells are fed, which is enough for a word lying straight along a
        // row.
        const auto cells = play.cellsOf(word);
        engine::Input::Feed({engine::PointerEvent::Kind::Down, 0, play.cellCenter(cells.front())});
        play.step(0);
        engine::Input::Feed({engine::PointerEvent::Kind::Move, 0, play.cellCenter(cells.back())});
        play.step(0);
        engine::Input::Feed({engine::PointerEvent::Kind::Up, 0, play.cellCenter(cells.back())});
        // The release and the whole of frameTime fall into the same step. With 0.2 s left and a
        // frame of 5 s, the word is released in the very frame that uses up the clock.
        play.step(frameTime);
    }

    ModeFixture play;
    BlitzGameplay* blitz = nullptr;
    BlitzWordsTimer* timer = nullptr;
};

}  // namespace

TEST(BlitzTimePerWordTest, TheAllowanceShrinksWithTheStages) {
    // Stages count from 1 but the function takes an index from 0, so stage 1 asks for index 0 and
    // gets 30. Stage 0 asks for index -1 and still gets the first allowance, while stage 40 gets
    // the same 7 s as stage 14.
    const struct {
        int stage, seconds;
    } cases[] = {{1, 30}, {2, 22}, {3, 20}, {8, 10}, {9, 9}, {10, 8}, {13, 8}, {14, 7}, {40, 7}, {0, 30}};
    for (const auto& c : cases)
        EXPECT_EQ(BlitzGameplay::GetTimePerWord(c.stage - 1), c.seconds) << "stage " << c.stage;
}

TEST_F(BlitzTest, AFreshRunOpensWithTheIntroWhileTheBoardIsHiddenAndTheClockStands) {
    start();
    EXPECT_TRUE(timer->isInAnimation());
    EXPECT_EQ(timer->levelNum->text(), "Уровень 1");
    EXPECT_EQ(timer->levelNumAndTimeText->text(), "30 секунд на ответ");
    EXPECT_EQ(timer->levelRecord->text(), "Рекорд уровень: 1");
    EXPECT_EQ(play.save().blitzGameplayLevelInfo.GameplayRecord(), 1)
        << "the record rises as the stage starts";
    EXPECT_EQ(timer->gridCanvasGroup->alpha(), 0);
    EXPECT_FALSE(timer->gridCanvasGroup->blocksRaycasts());
    EXPECT_EQ(timer->wordAndTimerCanvasGroup->alpha(), 0);
    EXPECT_TRUE(shows("КОТ"));
    EXPECT_EQ(timer->wordsProgress->text(), "1/2");
    // The new stage is stored at once.
    ASSERT_TRUE(play.save().blitzGameplayLevelInfo.fieldSave.has_value());
    EXPECT_EQ(play.save().blitzLevelTimer, 30);
    EXPECT_EQ(play.save().blitzLevelNum, 1);

    play.dragWord(u"кот");
    EXPECT_FALSE(savedWords()[0].isUnlocked) << "a hidden board takes no word";

    // The three advances add up to 6.2 s, just short of the 6.25 s intro, so the test leans on the
    // time that passed before them, as during the drag.
    play.advance(4.0);
    EXPECT_GT(timer->levelNumAndTimeText->alpha(), 0.9f) << "the allowance line shows";
    play.advance(1.5);
    EXPECT_GT(timer->letsGoText->alpha(), 0.9f) << "then the go line";
    EXPECT_TRUE(timer->isInAnimation());
    EXPECT_EQ(timer->timer(), 30);
    play.advance(0.7);
    EXPECT_FALSE(timer->isInAnimation()) << "the clock starts 6.25 s after the run opens";
    EXPECT_EQ(timer->gridCanvasGroup->alpha(), 1);
    EXPECT_TRUE(timer->gridCanvasGroup->blocksRaycasts());
    EXPECT_EQ(timer->wordAndTimerCanvasGroup->alpha(), 1);
    EXPECT_LT(timer->timer(), 30);
    // The seconds are cut, not rounded: a moment after the start a little under 30 s is left,
    // which already reads 29.
    EXPECT_EQ(timer->time->text(), "29");
}

TEST_F(BlitzTest, TheClockShowsWholeSecondsAndTurnsToTheDangerColoursBelowSixSeconds) {
    start();
    // The pair 6.0 and 5.99 pins the edge: exactly six seconds keeps the default colours, anything
    // below takes the danger ones. 29.99 and 0.5 show that the fraction is dropped, giving "29"
    // and "0".
    introEnds();
    const struct {
        float left;
        const char* shown;
        bool danger;
    } cases[] = {
        {29.99f, "29", false}, {15, "15", false}, {6.0f, "6", false}, {5.99f, "5", true}, {0.5f, "0", true}};
    for (const auto& c : cases) {
        timer->ResetTimer(30, c.left);
        // The redraw must take no time, or 6.0 would slip below the threshold before it is
        // checked.
        redraw();
        SCOPED_TRACE(c.left);
        EXPECT_EQ(timer->time->text(), c.shown);
        const engine::Color fill = c.danger ? timer->dangerTimerColor : timer->defaultTimerColor;
        EXPECT_EQ(timer->foregroundTimerImage->color(), fill);
        EXPECT_EQ(timer->backgroundTimerImage->color(),
                  c.danger ? timer->dangerTimerBackgroundColor : timer->defaultTimerBackgroundColor);
        EXPECT_EQ(timer->time->color(), fill) << "the seconds take the fill's colour";
        const float width = engine::GetRectTransform(timer->timerFillMask->gameObject())->rect().width;
        // The right padding grows with the time used: with 15 of 30 s left it is half the bar's
        // width, with 6 s left it is four fifths.
        EXPECT_NEAR(timer->timerFillMask->padding().right, (1 - c.left / 30) * width, 0.01f)
            << "the bar empties from the right";
    }
    // If both colours were equal, the colour checks in the loop could not tell danger from normal.
    EXPECT_NE(timer->dangerTimerColor, timer->defaultTimerColor);
}

TEST_F(BlitzTest, OnlyTheCurrentWordIsTakenAndTheNextOneShowsAfterItsLettersHaveFlown) {
    start();
    introEnds();
    play.dragWord(u"дом");
    EXPECT_FALSE(savedWords()[1].isUnlocked) << "a later word is refused";
    EXPECT_EQ(play.save().blitzTotalWords, 0);

    play.dragWord(u"кот");
    EXPECT_TRUE(savedWords()[0].isUnlocked);
    EXPECT_EQ(play.save().blitzTotalWords, 1);
    EXPECT_EQ(play.fliersParent->childCount(), 3) << "one letter flies per selected letter";
    const float atFind = timer->timer();
    // The tolerance allows for the little time that may pass between the find and the end of the
    // drag.
    EXPECT_NEAR(play.save().blitzLevelTimer, atFind, 0.05f) << "the found word's remainder is stored";
    EXPECT_TRUE(shows("КОТ")) << "the letters fly to the found word";

    // 1.2 s and then 0.1 s more bracket the change of word, which comes 1.25 s after the find.
    play.advance(1.2);
    EXPECT_TRUE(shows("КОТ"));
    EXPECT_LT(timer->timer(), atFind - 1.1f) << "the clock runs on through the change";
    play.advance(0.1);
    EXPECT_TRUE(shows("ДОМ"));
    EXPECT_EQ(timer->wordsProgress->text(), "2/2");
    EXPECT_GT(timer->timer(), 29.8f) << "the next word gets the whole allowance";
}

TEST_F(BlitzTest, AWordFoundWithLessTimeLeftThanTheChangeEndsTheRunButStillCounts) {
    start();
    introEnds();
    // One second is less than the 1.25 s the change of word takes, and the clock is not stopped by
    // a find. The limit of 1.2 s below also lies under 1.25 s, so the end has to come from the
    // clock and before the change.
    timer->ResetTimer(30, 1.0f);
    play.dragWord(u"кот");
    ASSERT_TRUE(play.run_until([&] { return !play.levelEnds.empty(); }, 1.2));
    EXPECT_TRUE(shows("КОТ")) << "the run ends before the next word shows";
    EXPECT_EQ(play.levelEnds.front().CompletedWords, 1);
}

TEST_F(BlitzTest, ClearingAStagePlaysTheNextBoardInPlaceAfterTheCelebration) {
    start();
    introEnds();
    play.dragWord(u"кот");
    // ДОМ is accepted although КОТ is still on display: the word to find moves on at once with the
    // find, and only the text follows later.
    timer->ResetTimer(30, 0.4f);
    play.dragWord(u"дом");  // however little time was left

    EXPECT_TRUE(play.levelEnds.empty());
    // The stage number counts from 1 and levelId from 0, so the second stage on the second board
    // stores 2 and 1.
    EXPECT_EQ(play.save().blitzLevelNum, 2);
    EXPECT_EQ(play.save().blitzGameplayLevelInfo.levelId, 1);
    EXPECT_EQ(play.save().blitzGameplayLevelInfo.GameplayRecord(), 2);
    EXPECT_EQ(timer->levelNum->text(), "Уровень 2");
    EXPECT_EQ(timer->levelNumAndTimeText->text(), "22 секунды на ответ");
    EXPECT_EQ(savedWords().size(), 2u);
    EXPECT_EQ(savedWords()[0].word, u"лес") << "the next board of the list";
    EXPECT_TRUE(timer->isInAnimation());
    // The clock already holds the new stage's allowance but stands still until the celebration and
    // intro are over.
    EXPECT_EQ(timer->timer(), 22);

    play.advance(1.3);
    EXPECT_TRUE(timer->confetti.front()->gameObject()->activeSelf()) << "confetti once the word has faded";
    EXPECT_EQ(play.device->Last().clip, play.clips.LevelWinSound);
    // КОТ is still up 1.3 s after the clear, although its own change to ДОМ was due by now: the
    // new stage has dropped that change.
    EXPECT_TRUE(shows("КОТ"));
    play.advance(0.3);
    EXPECT_TRUE(shows("ЛЕС")) << "the new board's first word shows after 1.5 s";
    EXPECT_EQ(timer->wordsProgress->text(), "1/2");
    play.advance(2.0);
    EXPECT_GT(timer->goodJobText->alpha(), 0.9f) << "the good-job line";

    play.advance(6.4);  // 10.0 s after the stage was cleared
    EXPECT_TRUE(timer->isInAnimation());
    EXPECT_EQ(timer->timer(), 22);
    // The advances since the clear now add up to 10.3 s, just past the start of the clock at 10.2
    // s.
    play.advance(0.3);
    EXPECT_FALSE(timer->isInAnimation()) << "the clock starts 10.2 s after the stage was cleared";
    EXPECT_FALSE(timer->confetti.front()->gameObject()->activeSelf()) << "the confetti switched itself off";
    EXPECT_LT(timer->timer(), 22);
}

TEST_F(BlitzTest, ANewStageDropsTheWordChangeThatWasStillToComeFromTheStageBefore) {
    start();
    introEnds();
    play.dragWord(u"кот");
    play.dragWord(u"дом");  // within the 1.25 s of the first word's change
    play.advance(1.6);
    EXPECT_TRUE(shows("ЛЕС"));
    // A leftover change would have put ДОМ back on display and set the allowance to 30 s again.
    EXPECT_EQ(timer->maxTime(), 22) << "the new stage's allowance, not the old one's";
    // This carries the test past the end of the intro, so the word and allowance are also checked
    // with the clock running.
    play.advance(10);
    EXPECT_TRUE(shows("ЛЕС"));
    EXPECT_EQ(timer->maxTime(), 22);
}

TEST_F(BlitzTest, ARunOfThreeStagesEndsByTimeoutWithItsStageTotalAndSavedReset) {
    // A known local time lets the completion time be compared exactly: the wait below stops as
    // soon as the end is seen, with no further frames before the check.
    play.runtime.SetLocalTime(1'700'000'000'000'000);
    start();
    for (const auto& stage : {std::pair{u"кот", u"дом"}, std::pair{u"лес", u"сон"}}) {
        // Each stage has to wait for its intro, because a hidden board takes no word.
        introEnds();
        play.dragWord(stage.first);
        play.dragWord(stage.second);
    }
    introEnds();
    EXPECT_EQ(timer->maxTime(), 20);
    play.dragWord(u"мир");
    // Looked up while the run is still on, since its end clears the saved words. The drag at the
    // end of the test then needs only the cells.
    const auto tea = play.cellsOf(u"чай");
    // The limit of 25 s leaves room for the full 20 s of the third stage, which start again when
    // the word after МИР shows.
    ASSERT_TRUE(play.run_until([&] { return !play.levelEnds.empty(); }, 25));

    ASSERT_EQ(play.levelEnds.size(), 1u);
    // Two words in each of the two cleared stages and МИР in the third make 5.
    EXPECT_EQ(play.levelEnds[0].CompletedWords, 5);
    EXPECT_EQ(play.levelEnds[0].StarMultiplier, 1);
    EXPECT_FALSE(play.levelEnds[0].ShowStars);
    EXPECT_EQ(BlitzWinPanelContent::CurrentLevel(), 3);
    const auto& info = play.save().blitzGameplayLevelInfo;
    EXPECT_EQ(info.GameplayRecord(), 3);
    // The run starts at 0, each of the two cleared stages adds one, and the timeout adds the last,
    // so the next run opens on a new board.
    EXPECT_EQ(info.levelId, 3) << "three above where the run started";
    EXPECT_EQ(info.lastCompleteTime, engine::Time::Now());
    EXPECT_FALSE(info.fieldSave.has_value());
    EXPECT_FALSE(info.words);
    EXPECT_EQ(play.save().blitzLevelNum, 1);
    // -1 stands for no saved time. A later run takes it as the whole allowance without logging
    // anything.
    EXPECT_EQ(play.save().blitzLevelTimer, -1);
    EXPECT_EQ(play.save().blitzTotalWords, 0);
    // The removal of the timer is complete only after a further frame.
    play.step();
    EXPECT_FALSE(blitz->wordsTimer) << "the timer removes itself";

    // Nothing is taken or stored any more.
    play.drag(tea.front(), tea.back());
    // Raised by hand to show that the finished run no longer answers this event by storing its
    // board again.
    Gameplay::OnLevelChanged.Invoke();
    EXPECT_FALSE(play.save().blitzGameplayLevelInfo.fieldSave.has_value());
    EXPECT_EQ(play.save().blitzLevelNum, 1);
    EXPECT_FALSE(blitz->CanUseHint());
    EXPECT_EQ(play.levelEnds.size(), 1u);
}

TEST_F(BlitzTest, ALongFrameEndsTheRunOnce) {
    start();
    introEnds();
    // Each step is longer than the whole allowance, so the second would end the run again if the
    // first had not closed it for good.
    play.step(100);
    play.step(100);
    play.advance(1);
    EXPECT_EQ(play.levelEnds.size(), 1u);
}

TEST_F(BlitzTest, AWordReleasedInTheFrameInWhichTheTimeRunsOutCounts) {
    start();
    introEnds();
    timer->ResetTimer(30, 0.2f);
    findInOneFrame(u"кот", 5.0);
    ASSERT_EQ(play.levelEnds.size(), 1u) << "and the run ends in that frame";
    EXPECT_EQ(play.levelEnds[0].CompletedWords, 1)
        << "the input of a frame is judged before its time is taken";
}

TEST_F(BlitzTest, TheLastWordFoundInTheFrameInWhichTheTimeRunsOutStartsTheNextStage) {
    start();
    introEnds();
    play.dragWord(u"кот");
    // Waits out the change to ДОМ, which gives the word its full allowance. If it were still to
    // come, it could overwrite the 0.2 s set next.
    play.advance(1.3);
    timer->ResetTimer(30, 0.2f);
    findInOneFrame(u"дом", 5.0);
    EXPECT_TRUE(play.levelEnds.empty());
    EXPECT_EQ(play.save().blitzLevelNum, 2);
}

TEST_F(BlitzTest, ALeftRunResumesWithItsStageWordTimeAndTotal) {
    start();
    introEnds();
    play.dragWord(u"кот");
    play.dragWord(u"дом");
    introEnds();
    play.advance(3);
    play.dragWord(u"лес");
    // Three seconds of the 22 are gone, plus the short time of the drag, which leaves a little
    // under 19.
    const float left = play.save().blitzLevelTimer;
    EXPECT_LT(left, 22);
    EXPECT_GT(left, 18);
    // Time that passes after the find is not stored: the save keeps the value from the moment ЛЕС
    // was found, and the resumed clock must equal exactly that.
    play.advance(0.5);
    play.leave();

    start();
    EXPECT_TRUE(timer->isInAnimation()) << "a resumed run opens with the first intro";
    EXPECT_EQ(timer->levelNum->text(), "Уровень 2");
    EXPECT_EQ(timer->gridCanvasGroup->alpha(), 0);
    EXPECT_EQ(timer->timer(), left) << "the next word goes on with the time left on the found one";
    introEnds();
    EXPECT_TRUE(shows("СОН"));
    EXPECT_EQ(timer->wordsProgress->text(), "2/2");
    EXPECT_TRUE(savedWords()[0].isUnlocked);
    play.dragWord(u"сон");
    // Two words from the first stage, ЛЕС before leaving and СОН after resuming make 4.
    EXPECT_EQ(play.save().blitzTotalWords, 4) << "the run's total went on";
    EXPECT_EQ(play.save().blitzLevelNum, 3);
}

TEST(BlitzResumeTest, ASavedTimeOutsideTheAllowanceGivesTheWholeAllowance) {
    // A saved time is kept when it is above 0 and at most the allowance, so 30 passes and 0 and 31
    // do not. Not-a-number and infinity are refused as well. Only -1 falls back to the whole
    // allowance silently.
    const struct {
        float saved, resumed;
        bool logged;
    } cases[] = {{-1, 30, false},
                 {12.5f, 12.5f, false},
                 {30, 30, false},
                 {0, 30, true},
                 {-3, 30, true},
                 {31, 30, true},
                 {std::numeric_limits<float>::quiet_NaN(), 30, true},
                 {std::numeric_limits<float>::infinity(), 30, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        ModeFixture play(GameplayType::Blitz, FourBoards());
        // This first run only stores a stage to resume. The time is overwritten after leaving, so
        // that nothing the first run saves can replace it, and the log capture starts later still,
        // to hear the second run alone.
        play.spawn<BlitzGameplay>(Scenes::CreateBlitzGameplay);
        play.leave();
        play.save().blitzLevelTimer = c.saved;
        LogCapture log;
        auto* blitz = play.spawn<BlitzGameplay>(Scenes::CreateBlitzGameplay);
        EXPECT_EQ(blitz->wordsTimer->timer(), c.resumed);
        EXPECT_EQ(log.Contains("saved Blitz time"), c.logged);
    }
}

TEST(BlitzResumeTest, ASavedStageBelowOneGoesOnAtStageOne) {
    ModeFixture play(GameplayType::Blitz, FourBoards());
    play.save().blitzLevelNum = 0;  // a save document without the key
    LogCapture log;
    auto* blitz = play.spawn<BlitzGameplay>(Scenes::CreateBlitzGameplay);
    EXPECT_EQ(blitz->wordsTimer->levelNum->text(), "Уровень 1");
    EXPECT_EQ(blitz->wordsTimer->timer(), 30);
    EXPECT_TRUE(log.Contains("saved Blitz stage 0"));
}

TEST(BlitzFaultTest, ABoardWithoutWordsEndsTheRunAtOnceAsATimeoutDoes) {
    // One level lists no words, the other a word its grid does not hold.
    for (const std::string& level : {LevelText({"ЖЩФЭ", "ЮЦШХ"}, {}), LevelText({"ЖЩФЭ", "ЮЦШХ"}, {"кот"})}) {
        // Every case gets its own fixture, so the ends recorded and the save of one board do not
        // leak into the next.
        ModeFixture play(GameplayType::Blitz, {level});
        LogCapture log;
        play.spawn<BlitzGameplay>(Scenes::CreateBlitzGameplay);
        play.advance(1);
        ASSERT_EQ(play.levelEnds.size(), 1u);
        EXPECT_EQ(play.levelEnds[0].CompletedWords, 0);
        EXPECT_EQ(BlitzWinPanelContent::CurrentLevel(), 1);
        EXPECT_TRUE(log.Contains("has no word left to find"));
        EXPECT_EQ(play.save().blitzGameplayLevelInfo.lastCompleteTime, engine::DateTime())
            << "nothing was played, so the card does not rest";
        // Long enough for a celebration or a second ending to show up, had the run not really
        // stopped.
        play.advance(10);
        EXPECT_EQ(play.levelEnds.size(), 1u);
    }
}

TEST(BlitzFaultTest, ARunThatFoundWordsRestsTheCardAlsoWhenItEndsOnABoardWithoutWords) {
    // The first board can be cleared normally; the second has no words, so the run ends on
    // entering stage 2.
    ModeFixture play(GameplayType::Blitz, {FourBoards()[0], LevelText({"ЖЩФЭ", "ЮЦШХ"}, {})});
    auto* blitz = play.spawn<BlitzGameplay>(Scenes::CreateBlitzGameplay);
    ASSERT_TRUE(play.run_until([&] { return !blitz->wordsTimer->isInAnimation(); }));
    play.dragWord(u"кот");
    play.dragWord(u"дом");
    play.advance(1);
    ASSERT_EQ(play.levelEnds.size(), 1u);
    EXPECT_EQ(play.levelEnds[0].CompletedWords, 2);
    // Unlike a run that never found a word, this one stores a completion time, because two words
    // were played.
    EXPECT_NE(play.save().blitzGameplayLevelInfo.lastCompleteTime, engine::DateTime());
}

TEST_F(BlitzTest, TheFindLetterHintMarksTheCurrentWordOnce) {
    start();
    introEnds();
    play.dragWord(u"кот");
    // Lets the change to ДОМ finish before the hint is asked for.
    play.advance(1.3);
    HintButton& hint = play.mode->gameField->HintButtonsProvider()->Hint();
    // The starting number of hints is read, not assumed, so only the difference counts: the first
    // click costs one, the second nothing.
    const int hints = play.save().letterFindHintAmount;
    play.click(hint);
    EXPECT_TRUE(savedWords()[1].isHighlighted);
    EXPECT_FALSE(savedWords()[0].isHighlighted) << "the found word is left alone";
    EXPECT_EQ(play.save().letterFindHintAmount, hints - 1);
    play.click(hint);
    EXPECT_EQ(play.save().letterFindHintAmount, hints - 1) << "a marked word takes no second hint";
}
