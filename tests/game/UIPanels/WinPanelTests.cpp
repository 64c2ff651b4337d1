// The win panel and its three contents, opened by real level ends on the gameplay screen: the
// content of the mode, the mastery count (stars landing one by one, or a timed count), the buttons'
// reveal, closing at once through the static event, the next buttons, the Blitz texts, and a next
// click while stars or the count still run.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "GameplayScreenFixture.h"
#include "UIOther/BackgroundChanger.h"
#include "UIPanels/OtherPanels/WinPanels/BlitzWinPanelContent.h"
#include "UIPanels/OtherPanels/WinPanels/ClassicWinPanelContent.h"
#include "UIPanels/OtherPanels/WinPanels/QuizWinPanelContent.h"

namespace {

// Each test plays a level on the gameplay screen, ends it, and steps the runtime frame by frame
// until the win panel opens. From then on it reads the spawned content at chosen moments. Times
// add up from the opening frame: the blur takes 0.5 s, then the content's own timeline runs. The
// save takes the whole gain at once while the shown text catches up, so a test must know on which
// side of the level end it reads the points. The content lives only as long as the panel is open.
class WinPanelTest : public GameplayScreenTest {
protected:
    // From the level end to the frame in which the win panel opens.
    void EndLevelUntilThePanelOpens() {
        mode()->EndLevel();
        // A failed ASSERT leaves only this helper, not the calling test, so a caller that needs
        // the content still has to expect null.
        ASSERT_TRUE(StepUntil(
            runtime, [&] { return winPanel->uiPanelState(); }, 600, Frame));
    }
    // Null once the panel has closed. MasteryText() dereferences it unchecked, so it needs an open
    // panel.
    WinPanelContent* content() const { return winPanel->currentWinPanel(); }
    std::string MasteryText() const { return content()->masteryPoints->text(); }
    static std::string Shown(int points) { return std::to_string(points) + " <sprite index=0>"; }
    // The mastery texts shown over the next seconds, each once, in order.
    std::vector<std::string> MasteryTexts(double seconds) {
        // Starting with the text on show gives the list its step 0 and keeps texts.back() valid.
        std::vector<std::string> texts{MasteryText()};
        for (int i = 0; i < static_cast<int>(seconds / Frame); ++i) {
            runtime.Step(Frame);
            // The content is asked for again after every step, since it can go with the panel.
            // Comparing with the last text drops the frames in which nothing changed.
            if (content() && texts.back() != MasteryText()) texts.push_back(MasteryText());
        }
        return texts;
    }
    int StarsOnScreen() const { return win().flyingStarParent->childCount(); }
};

TEST_F(WinPanelTest, OpensWithTheModesContentThatCountsFromTheValueBeforeTheGain) {
    // A start other than zero tells a count from the old value apart from a count from nothing.
    SaveSystem::SaveData().SetMasteryPoints(40);
    for (GameplayType type : {GameplayType::Classic, GameplayType::Quiz, GameplayType::Blitz}) {
        SCOPED_TRACE(static_cast<int>(type));
        // A panel left open by the round before would satisfy the wait for the opening at once,
        // before this round's content exists.
        WinPanel::HideWinPanel.Invoke();
        ShowGameplay(type);
        FindWords(2);
        // Read before the level ends, because the end already stores the gain. With 40 in the
        // save, the first round counts from 40 and stores 42, and the next one starts there.
        const int before = MasteryPoints();
        EndLevelUntilThePanelOpens();
        ASSERT_NE(content(), nullptr);
        const bool ofMode =
            type == GameplayType::Classic ? dynamic_cast<ClassicWinPanelContent*>(content()) != nullptr
            : type == GameplayType::Quiz  ? dynamic_cast<QuizWinPanelContent*>(content()) != nullptr
                                          : dynamic_cast<BlitzWinPanelContent*>(content()) != nullptr;
        EXPECT_TRUE(ofMode);
        EXPECT_EQ(engine::GetRectTransform(content()->gameObject())->parent()->gameObject(),
                  winPanel->content->gameObject());
        EXPECT_EQ(MasteryPoints(), before + 2) << "the save holds the gain at once";
        EXPECT_EQ(MasteryText(), Shown(before)) << "the text starts from the value before it";
        // The text is in place but still transparent; it fades in later on the timeline.
        EXPECT_EQ(content()->masteryPoints->color().a, 0);
    }
}

TEST_F(WinPanelTest, RaysTextAndButtonsComeInOnTheContentsTimeline) {
    ShowGameplay();
    FindWords(2);
    EndLevelUntilThePanelOpens();
    auto* c = content();
    // One axis is enough here: 0 is hidden, 1 is full size.
    const auto scale = [](const engine::Handle<engine::RectTransform>& rect) { return rect->localScale().x; };
    // The content's animations start when the blur has come in, 0.5 s after the panel opened.
    Advance(0.5);
    EXPECT_EQ(scale(c->lightRays), 0);
    Advance(0.5);
    EXPECT_EQ(scale(c->lightRays), 1);
    // One second after the opening the fade is only due to start, so a tiny tolerance stands in
    // for an exact 0. A quarter of a second later it must be complete.
    EXPECT_NEAR(c->masteryPoints->color().a, 0, 1e-6);
    Advance(0.25);
    EXPECT_EQ(c->masteryPoints->color().a, 1);
    EXPECT_EQ(c->masteryPoints->rectTransform()->localScale().x, 1);
    Advance(0.5);
    // At 1.75 s the buttons are about to grow, and at 2 s they have full size. Seen from the end
    // of the blur, that is 1.25 s to 1.5 s.
    EXPECT_NEAR(scale(c->buttonAnimationsTransform), 0, 1e-6);
    Advance(0.25);
    EXPECT_EQ(scale(c->buttonAnimationsTransform), 1);
    EXPECT_GT(c->lightRays->localEulerAngles().z, 0) << "the rays turn";
}

TEST_F(WinPanelTest, StarsRaiseTheCountByTheMultiplierEachAndTheCountRunsWithoutStars) {
    struct Case {
        const char* level;
        GameplayType type;
        int found;
        ModeLayout report;
        std::vector<int> steps;  // above the start value
    };
    // In the first case each of three stars adds 2. In the second, two found words and three from
    // earlier stages make a gain of 5 with only two stars: the first adds 1, the last jumps to 5.
    const Case cases[] = {
        {"Quiz, three words", GameplayType::Quiz, 3, {.starMultiplier = 2}, {0, 2, 4, 6}},
        // Found words that shared a capsule: the last star lands on the stored total.
        {"fewer stars than words", GameplayType::Classic, 2, {.wordsOfEarlierStages = 3}, {0, 1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PlayLevel(c.type, c.found, c.report);
        // Must come before the level end; afterwards the save would already hold the last step.
        const int start = MasteryPoints();
        EndLevelUntilThePanelOpens();
        std::vector<std::string> expected;
        for (int step : c.steps) expected.push_back(Shown(start + step));
        // Three seconds cover the blur and every landing. The exact list also catches a skipped or
        // an extra value.
        EXPECT_EQ(MasteryTexts(3), expected);
        EXPECT_EQ(StarsOnScreen(), 0) << "every landed star is gone";
        // Despite its name, this value follows the running count, so at the end it equals the
        // stored total.
        EXPECT_EQ(content()->initialMasteryPoints(), MasteryPoints());
    }
}

TEST_F(WinPanelTest, WithoutStarsTheGainIsCountedOverOneAndAHalfSeconds) {
    PlayLevel(GameplayType::Blitz, 0, {.showStars = false, .wordsOfEarlierStages = 17});
    EndLevelUntilThePanelOpens();
    // The level has ended, so the save includes the 17 words; taking them off gives the value the
    // count starts from.
    const int start = MasteryPoints() - 17;
    // The blur and 0.75 s of timeline: the text has just come in and the count is about to start.
    Advance(0.5 + 0.75);
    EXPECT_EQ(MasteryText(), Shown(start));
    Advance(0.75);
    const int halfway = content()->initialMasteryPoints();
    // A steady count would stand at 8.5 of 17 after half its time. Easing out puts it further, at
    // 9 or more, yet short of the end.
    EXPECT_GT(halfway, start + 8) << "the count eases out";
    EXPECT_LT(halfway, start + 17);
    Advance(0.75);
    EXPECT_EQ(MasteryText(), Shown(start + 17));
}

TEST_F(WinPanelTest, TheBlitzContentTellsTheStageReachedAndTheBest) {
    // The two levels differ, so texts that mixed up the stage reached and the record would fail.
    BlitzWinPanelContent::SetCurrentLevel(4);
    SaveSystem::SaveData().blitzGameplayLevelInfo.SetGameplayRecord(9);
    PlayLevel(GameplayType::Blitz, 0, {.showStars = false});
    EndLevelUntilThePanelOpens();
    auto* blitz = dynamic_cast<BlitzWinPanelContent*>(content());
    ASSERT_NE(blitz, nullptr);
    EXPECT_EQ(blitz->currentLevelNum->text(), "Вы дошли до 4 уровня!");
    EXPECT_EQ(blitz->personalBest->text(), "Лучший результат:\nУровень 9");
    // Two lines means the line break is honoured and neither half wraps on the test's layout.
    EXPECT_EQ(blitz->personalBest->textInfo().lineCount, 2);
}

TEST_F(WinPanelTest, TheCloseRequestHidesThePanelAtOnceAndAsksForANewBackground) {
    ShowGameplay();
    FindWords(1);
    EndLevelUntilThePanelOpens();
    // A handle, unlike a raw pointer, can be asked later whether its object still exists.
    const engine::Handle<WinPanelContent> first(content());
    int backgroundRequests = 0;
    // The listener is added before the two seconds pass, so a request sent too early would count
    // as well. It captures a local by reference and has to be removed before the test ends.
    const auto listener =
        BackgroundChanger::OnBackgroundChangeNeeded.AddListener([&] { ++backgroundRequests; });
    Advance(2);
    WinPanel::HideWinPanel.Invoke();
    BackgroundChanger::OnBackgroundChangeNeeded.RemoveListener(listener);
    // No frame is stepped between the event and these checks, so the panel has to close inside the
    // call itself.
    EXPECT_FALSE(winPanel->uiPanelState());
    EXPECT_EQ(winPanel->GetComponent<engine::CanvasGroup>()->alpha(), 0) << "gone in the same frame";
    EXPECT_EQ(backgroundRequests, 1);
    // The content's object is checked only after one more frame, unlike the panel's state.
    runtime.Step(Frame);
    EXPECT_FALSE(first) << "the content goes with the panel";
    EXPECT_FALSE(win().ShowingWinPanel());

    ShowGameplay();
    FindWords(1);
    const int points = MasteryPoints();
    EndLevelUntilThePanelOpens();
    EXPECT_NE(content(), first.get());
    EXPECT_EQ(MasteryText(), Shown(points)) << "a fresh content reads the points afresh";
}

TEST_F(WinPanelTest, NextButtonsGoOnToTheNextLevelOrBackToTheMainMenu) {
    struct Case {
        GameplayType type;
        bool toMenu;
    };
    for (const Case& c : {Case{GameplayType::Classic, false}, Case{GameplayType::Quiz, true},
                          Case{GameplayType::Blitz, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ShowGameplay(c.type);
        Advance(0.6);
        FindWords(1);
        const engine::Handle<Gameplay> finished(mode());
        EndLevelUntilThePanelOpens();
        // The buttons reach full size 2 s after the opening; the tap waits until just past that.
        Advance(2.1);
        // Taken before the tap, so that the next level shows up as exactly one more spawn.
        const std::size_t spawns = spawned.size();
        Tap(*content()->nextLevelButton);
        EXPECT_FALSE(winPanel->uiPanelState());
        if (c.toMenu) {
            // Leaving for the menu needs time to play out, while the next level is checked right
            // after the tap.
            Advance(0.6);
            EXPECT_TRUE(menu->uiPanelState());
            EXPECT_FALSE(screen->uiPanelState());
            EXPECT_EQ(screen->currentGameplay(), nullptr);
        } else {
            EXPECT_TRUE(screen->uiPanelState());
            EXPECT_EQ(engine::GetRectTransform(screen->gameObject())->anchoredPosition(),
                      engine::Vector2(0, 0))
                << "the next level shows in place, without a slide";
            EXPECT_EQ(spawned.size(), spawns + 1);
            EXPECT_NE(screen->currentGameplay(), nullptr);
        }
        EXPECT_FALSE(finished) << "the finished level's object is gone";
    }
}

TEST_F(WinPanelTest, ANextClickWhileStarsOrTheCountRunStopsThemAndLeavesNoStar) {
    struct Case {
        const char* level;
        GameplayType type;
        bool stars;
    };
    const Case cases[] = {{"stars in flight", GameplayType::Classic, true},
                          {"the count runs", GameplayType::Blitz, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PlayLevel(c.type, 5, {.showStars = c.stars, .wordsOfEarlierStages = c.stars ? 0 : 30});
        EndLevelUntilThePanelOpens();
        // Read after the level end, so this is the final total that the text is still climbing to.
        const int saved = MasteryPoints();
        // The buttons are in from 1.5 s after the blur; stars land up to 1.85 s, the count to 2.25 s.
        Advance(0.5 + 1.5);
        ASSERT_EQ(content()->buttonAnimationsTransform->localScale().x, 1);
        EXPECT_NE(MasteryText(), Shown(saved)) << "still counting";
        Tap(*content()->nextLevelButton);
        // This takes the timeline to 2.5 s, past the last landing and the end of the count, so
        // anything left running would have shown itself.
        Advance(1);
        EXPECT_EQ(StarsOnScreen(), 0);
        EXPECT_EQ(content(), nullptr);
        EXPECT_EQ(MasteryPoints(), saved) << "the stored gain stays";
    }
}

TEST_F(WinPanelTest, AModeWithoutAContentTemplateOpensNoPanel) {
    // Without the last template the lookup for Blitz runs out of range. The throw has to come
    // before any content is stored, so the panel still has none.
    winPanel->winPanelContentTemplates.pop_back();
    GameplayPanel::SetGameplayType(GameplayType::Blitz);
    EXPECT_THROW(winPanel->SpawnContent({}, {1, 1, false}, 0), std::out_of_range);
    EXPECT_EQ(content(), nullptr);
}

}  // namespace
