// The Classic win panel content opened by real level ends on the gameplay screen: the progress
// bar's row, ticks and the gift levels over the Classic record, the content's timelines, the gift
// claimed once with the coins flying and the counter counting up, and a double claim whose ad
// pays, fails, or is closed early.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameplayScreenHarness.h"
#include "UIPanels/OtherPanels/WinPanels/ClassicWinPanelContent.h"
#include "engine/services/AdDisplay.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/NetworkReachability.h"

namespace {

using Content = ClassicWinPanelContent;

// The gameplay screen with a Classic level ended at a given Classic record.
class GiftScreen : public GameplayScreenHarness {
public:
    // The body uses the member because adDisplay is empty after the move. Reachability is
    // overridden so that ads don't depend on the network of the machine running the tests. The
    // default display watches each ad to its end; tests that need otherwise pass their own.
    explicit GiftScreen(std::shared_ptr<engine::HeadlessAdDisplay> adDisplay =
                            std::make_shared<engine::HeadlessAdDisplay>(true))
        : display(std::move(adDisplay)) {
        engine::AdNetwork::SetDisplay(display);
        engine::Network::OverrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // The level's end, until the panel has opened with its content, not yet animated.
    Content& EndLevelAt(int record, int money = 40) {
        ShowGameplay();
        FindWords(1);
        SaveSystem::SaveData().clasicGameplayLevelInfo.SetGameplayRecord(record);
        SaveSystem::SaveData().SetMoney(money);
        mode()->EndLevel();
        if (!StepUntil(runtime, [&] { return winPanel->uiPanelState(); }, 800, Frame))
            throw std::runtime_error("The win panel did not open");
        auto* content = dynamic_cast<Content*>(winPanel->currentWinPanel());
        if (!content) throw std::runtime_error("Not the Classic content");
        return *content;
    }
    // The content's animations start once the blur has come in.
    static constexpr double BlurTime = 0.5;
    // From the animations' start until the claim buttons have grown in.
    static constexpr double GiftRevealed = 6.125;

    Content& GiftShownAt(int record, int money = 40) {
        Content& content = EndLevelAt(record, money);
        Advance(BlurTime + GiftRevealed);
        return content;
    }

    static float Scale(const engine::Handle<engine::RectTransform>& rect) { return rect->localScale().x; }
    static float X(const engine::Handle<engine::RectTransform>& rect) { return rect->anchoredPosition().x; }
    static std::string CounterText(const Content& content) { return content.coinCounter->counterText->text(); }
    // Looks only at whether the object and its parents are active. A part at alpha 0 or scale 0
    // still counts as shown, so tests check those values separately.
    static bool Shown(const engine::Component& part) { return part.gameObject()->activeInHierarchy(); }
    static int Money() { return SaveSystem::SaveData().Money(); }

    std::shared_ptr<engine::HeadlessAdDisplay> display;
};

}  // namespace

TEST(ClassicWinContentTest, TheBarNumbersItsRowTicksThisLevelsCellAndOffersTheGiftEveryFifthLevel) {
    struct Case {
        int record;
        bool barShown;
        int firstLabel;
        // Cells already ticked when the panel opens, before any animation; ticksNow is the index
        // of the one cell the animation then adds.
        int tickedBefore;
        int ticksNow;  // -1: none
        bool gift;
        bool doubleClaim;
    };
    // The level just ended is the record minus one. Record 11 means level 10: its row is 6 to 10,
    // so the first label is 6, four cells are ticked beforehand, and cell 4 ticks now and brings
    // the gift. Record 7 means level 6, which starts that row with cell 0. Record 1 has no level
    // before it, so the bar stays hidden although its labels are filled. The double claim is
    // absent at the first gift, record 6, and present at record 11.
    const Case cases[] = {
        {1, false, 1, 0, -1, false, false}, {2, true, 1, 0, 0, false, false}, {5, true, 1, 3, 3, false, false},
        {6, true, 1, 4, 4, true, false},    {7, true, 6, 0, 0, false, false}, {11, true, 6, 4, 4, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("record " + std::to_string(c.record));
        GiftScreen screen;
        Content& content = screen.EndLevelAt(c.record);
        const auto& cells = content.progressBar->progressBarCells;
        ASSERT_EQ(cells.size(), 5u);
        // Runs before any animation time has passed, so this level's own cell must still be
        // without its tick here. The second loop, after the reveal, expects it.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(cells[i]->dayNumber->text(), std::to_string(c.firstLabel + i)) << "cell " << i;
            EXPECT_EQ(cells[i]->checkmark->gameObject()->activeSelf(), i < c.tickedBefore) << "cell " << i;
        }
        screen.Advance(GiftScreen::BlurTime + GiftScreen::GiftRevealed);
        EXPECT_EQ(GiftScreen::Shown(*content.progressBar), c.barShown);
        for (int i = 0; i < 5; ++i) {
            const bool ticked = i < c.tickedBefore || i == c.ticksNow;
            EXPECT_EQ(cells[i]->checkmark->gameObject()->activeSelf(), ticked) << "cell " << i;
            // Scale is checked only on ticked cells, since a hidden checkmark's scale doesn't
            // matter.
            if (ticked) {
                EXPECT_FLOAT_EQ(GiftScreen::Scale(cells[i]->checkmark), 1) << "cell " << i;
            }
        }
        EXPECT_EQ(GiftScreen::Shown(*content.giftContentParent), c.gift);
        EXPECT_EQ(GiftScreen::Shown(*content.claimButton), c.gift);
        EXPECT_EQ(GiftScreen::Shown(*content.claimDoubleButton), c.doubleClaim);
        EXPECT_EQ(GiftScreen::Scale(content.buttonAnimationsTransform), c.gift ? 0 : 1)
            << "the next button waits for a claim";
    }
}

TEST(ClassicWinContentTest, EachCaseRunsOnItsOwnTimeline) {
    using Probe = std::function<float(const Content&)>;
    // Looked up with at(), so a misspelt probe name in the table throws instead of silently adding
    // an empty probe. The plain "tick" is cell 0, the one record 2 animates; "tick 4" is the last
    // cell, which ticks on gift levels.
    const std::map<std::string, Probe> probes = {
        {"next", [](const Content& c) { return GiftScreen::Scale(c.buttonAnimationsTransform); }},
        {"tick", [](const Content& c) { return GiftScreen::Scale(c.progressBar->progressBarCells[0]->checkmark); }},
        {"tick 4", [](const Content& c) { return GiftScreen::Scale(c.progressBar->progressBarCells[4]->checkmark); }},
        {"main x", [](const Content& c) { return GiftScreen::X(c.mainContentParent); }},
        {"gift alpha", [](const Content& c) { return c.giftCanvasGroup->alpha(); }},
        {"rays", [](const Content& c) { return GiftScreen::Scale(c.giftRays); }},
        {"claims", [](const Content& c) { return GiftScreen::Scale(c.giftButtons); }},
        {"amount", [](const Content& c) { return GiftScreen::Scale(c.coinAmount); }},
    };
    struct Sample {
        // Samples of a case must be in rising time order, because the clock below only moves
        // forward. Samples with equal times read the same frame.
        double at;  // seconds after the animations start
        const char* probe;
        float expected;
    };
    struct Case {
        int record;
        std::vector<Sample> samples;
    };
    // Each pair of samples brackets one animation: its last moment at the start value, then its
    // first at the end value. With record 2 the next button grows from 2.375 s to 2.625 s; halfway
    // through, an ease-out gives 1 - 0.5 * 0.5 = 0.75. With record 6 the button is still at 0 at 9
    // s, because a claim has to bring it in.
    const Case cases[] = {
        {1, {{1.25, "next", 0}, {1.5, "next", 1}}},
        {2,
         {{1.5, "tick", 0}, {1.875, "tick", 1}, {2.375, "next", 0}, {2.5, "next", 0.75f}, {2.625, "next", 1}}},
        {6,
         {{1.5, "tick 4", 0},
          {1.875, "tick 4", 1},
          {1.875, "main x", 0},
          {2.375, "main x", -1080},
          {2.375, "gift alpha", 0},
          {2.375, "rays", 0},
          {2.625, "gift alpha", 1},
          {2.875, "rays", 1},
          {5.875, "claims", 0},
          {5.875, "amount", 0},
          {6.125, "claims", 1},
          {6.125, "amount", 1},
          {9.0, "next", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("record " + std::to_string(c.record));
        GiftScreen screen;
        const Content& content = screen.EndLevelAt(c.record);
        screen.Advance(GiftScreen::BlurTime);
        double now = 0;
        float highestTick = 0;
        for (const Sample& s : c.samples) {
            SCOPED_TRACE(std::string(s.probe) + " at " + std::to_string(s.at));
            // The small margin keeps rounding in the summed frame times from adding one frame too
            // many when now has in effect reached the sample's time.
            for (; now < s.at - 1e-9; now += GiftScreen::Frame) {
                screen.Frames(1);
                // Read on every frame because the overshoot falls between the samples, which see
                // only 0 and 1.
                highestTick = std::max(highestTick, probes.at("tick")(content));
            }
            // Mid-animation the value changes quickly from frame to frame, so it gets a wider
            // tolerance than the resting values at either end.
            if (std::string(s.probe) == "next" && s.expected > 0 && s.expected < 1)
                EXPECT_NEAR(probes.at(s.probe)(content), s.expected, 0.05f) << "eases out";
            else
                EXPECT_NEAR(probes.at(s.probe)(content), s.expected, 1e-4f);
        }
        if (c.record == 2) {
            EXPECT_GT(highestTick, 1.02f) << "the tick overshoots as it grows";
        }
    }
}

TEST(ClassicWinContentTest, TheGiftClipsEventPlaysTheCoinsSoundOnceAfterTheGiftStartsToShow) {
    GiftScreen screen;
    screen.EndLevelAt(6);
    // At 2.375 s the gift's alpha is still 0 in the timeline table, so a sound here would come
    // before anything is visible. The second advance covers the remaining 3.75 s of the reveal.
    screen.Advance(GiftScreen::BlurTime + 2.375);
    EXPECT_EQ(screen.Plays(screen.clips.CoinsSound), 0);
    screen.Advance(GiftScreen::GiftRevealed - 2.375);
    EXPECT_EQ(screen.Plays(screen.clips.CoinsSound), 1);
}

TEST(ClassicWinContentTest, AClaimCreditsAtOnceThenTheCoinsFlyAndTheCounterCountsUp) {
    GiftScreen screen;
    Content& content = screen.GiftShownAt(6, 40);
    EXPECT_EQ(GiftScreen::CounterText(content), "40");
    screen.Tap(*content.claimButton);
    EXPECT_EQ(GiftScreen::Money(), 115) << "the save holds the gift at once";
    // The save already holds 115, so an enabled counter would follow it and jump there at once.
    // Disabled, it keeps 40 until the coins land.
    EXPECT_FALSE(content.coinCounter->enabled());
    const engine::Vector3 target = content.coinsTarget->position();

    // Frame by frame from the click, in the tap's last frame: the flight, the count, the views,
    // the button.
    std::vector<int> counted;
    double t = 0;
    // Advances to a time measured from the click and notes each new number the counter shows,
    // skipping repeats. A wait at 40 therefore leaves a single entry, and being sorted means the
    // numbers strictly rise.
    const auto until = [&](double end) {
        for (; t < end - 1e-9; t += GiftScreen::Frame) {
            screen.Frames(1);
            const int shown = std::stoi(GiftScreen::CounterText(content));
            if (counted.empty() || counted.back() != shown) counted.push_back(shown);
        }
    };
    until(0.7);
    EXPECT_TRUE(GiftScreen::Shown(*content.coins)) << "in flight";
    EXPECT_EQ(counted, std::vector<int>{40}) << "the counter waits for the coins";
    until(0.75);
    EXPECT_FALSE(GiftScreen::Shown(*content.coins)) << "landed";
    EXPECT_LT((content.coins->position() - target).Magnitude(), 1.0f);
    until(1.25);
    // More than four different numbers between 40 and 115 rule out a counter that jumps straight
    // to the total.
    EXPECT_GT(counted.size(), 4u) << "the coins visibly count up";
    EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end()));
    EXPECT_EQ(counted.back(), 115);
    until(1.75);
    // By now the views have changed places: the gift has moved 1080 to the right and shrunk away,
    // and the main content is back at 0. The next button starts growing only after this, in the
    // last quarter second.
    EXPECT_NEAR(GiftScreen::X(content.giftContentParent), 1080, 1e-3);
    EXPECT_NEAR(GiftScreen::Scale(content.giftContentParent), 0, 1e-4);
    EXPECT_NEAR(GiftScreen::X(content.mainContentParent), 0, 1e-3);
    EXPECT_NEAR(GiftScreen::Scale(content.buttonAnimationsTransform), 0, 1e-4);
    until(2.0);
    EXPECT_FLOAT_EQ(GiftScreen::Scale(content.buttonAnimationsTransform), 1) << "next button in 2 s after the claim";
    // Checked again at the end, because the end of the flight and of the count must not credit the
    // gift a second time.
    EXPECT_EQ(GiftScreen::Money(), 115);
    EXPECT_EQ(GiftScreen::CounterText(content), "115");
}

TEST(ClassicWinContentTest, EachGiftIsCreditedOnceWhateverIsClickedAndWhenTheRewardArrives) {
    struct Case {
        const char* clicks;
        std::function<void(GiftScreen&, Content&)> play;
        // The plain claim pays 75 and the rewarded double claim 150, but never both: once either
        // is credited, later clicks and rewards add nothing. The last case shows that a plain
        // claim made during the ad wins over the reward that follows.
        int gain;
        int bonusSounds;
    };
    // Runs slightly past the ad's full length so that the reward has been reported when this
    // returns.
    const auto watchAd = [](GiftScreen& s) { s.Advance(engine::AdPage::WatchSeconds + 0.2); };
    const Case cases[] = {
        {"claim twice quickly",
         [](GiftScreen& s, Content& c) {
             s.Tap(*c.claimButton);
             s.Tap(*c.claimButton);
         },
         75, 0},
        {"claim, then the double claim",
         [](GiftScreen& s, Content& c) {
             s.Tap(*c.claimButton);
             s.Tap(*c.claimDoubleButton);
             EXPECT_EQ(s.display->page(), nullptr) << "no ad for a gift already credited";
         },
         75, 0},
        {"the double claim watched, then claim",
         [&](GiftScreen& s, Content& c) {
             s.Tap(*c.claimDoubleButton);
             ASSERT_NE(s.display->page(), nullptr);
             EXPECT_EQ(GiftScreen::Money(), 40) << "paid when the ad reports its reward";
             watchAd(s);
             EXPECT_EQ(GiftScreen::Money(), 190);
             s.Tap(*c.claimButton);
         },
         150, 1},
        {"the double claim, a claim while the ad plays, then the reward",
         [&](GiftScreen& s, Content& c) {
             s.Tap(*c.claimDoubleButton);
             ASSERT_NE(s.display->page(), nullptr);
             s.Tap(*c.claimButton);
             watchAd(s);
         },
         75, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks);
        GiftScreen screen;
        Content& content = screen.GiftShownAt(11, 40);
        // A fatal assertion inside a play lambda leaves only that lambda. The checks below still
        // run for the case, and the loop goes on.
        c.play(screen, content);
        // Longer than the 2 s from a claim to the full-size next button, so both the count and the
        // button have finished.
        screen.Advance(3);
        EXPECT_EQ(GiftScreen::Money(), 40 + c.gain);
        EXPECT_EQ(GiftScreen::CounterText(content), std::to_string(40 + c.gain)) << "counted once, to the amount";
        EXPECT_EQ(screen.Plays(screen.clips.BonusSound), c.bonusSounds);
        EXPECT_TRUE(content.giftCredited());
        EXPECT_FLOAT_EQ(GiftScreen::Scale(content.buttonAnimationsTransform), 1);
    }
}

TEST(ClassicWinContentTest, ADoubleClaimWhoseAdPaysNothingKeepsThePlainClaimAndLosesNothing) {
    struct Case {
        const char* ad;
        engine::AdSettings settings;
        bool watches;
        bool closeEarly;
    };
    // In these settings a second number of 0 means no ad loads, and a third of 1 means a loaded ad
    // fails to show. The early close needs an ad that loads and shows, with a display that doesn't
    // watch it, so that the page stays open until the test closes it.
    const Case cases[] = {
        {"no ad loads", {1.0, 0.0, 0.0}, true, false},
        {"the ad fails to show", {1.0, 1.0, 1.0}, true, false},
        {"the ad is closed early", {1.0, 1.0, 0.0}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        GiftScreen screen(std::make_shared<engine::HeadlessAdDisplay>(c.watches));
        engine::AdNetwork::Configure(c.settings);
        Content& content = screen.GiftShownAt(11, 40);
        screen.Tap(*content.claimDoubleButton);
        if (c.closeEarly) {
            ASSERT_NE(screen.display->page(), nullptr);
            screen.Advance(2);
            screen.display->page()->Close();
        }
        // Waits out a whole ad length even when no ad is showing, so a reward that arrived late
        // would change the money before it is checked.
        screen.Advance(engine::AdPage::WatchSeconds + 1);
        EXPECT_EQ(GiftScreen::Money(), 40) << "no coins without the reward";
        EXPECT_FALSE(content.giftCredited());
        // The counter, the coins and the gift must be as they were before the tap. Had the double
        // claim started its animation before the reward, the counter would now be disabled and the
        // gift moved away.
        EXPECT_TRUE(content.coinCounter->enabled());
        EXPECT_TRUE(GiftScreen::Shown(*content.coins));
        EXPECT_NEAR(GiftScreen::X(content.giftContentParent), 0, 1e-3) << "the gift stays on screen";
        EXPECT_EQ(GiftScreen::Scale(content.buttonAnimationsTransform), 0);

        screen.Tap(*content.claimButton);
        // Just over the 2 s the claim animation takes, so the next button is at full scale when it
        // is read.
        screen.Advance(2.1);
        EXPECT_EQ(GiftScreen::Money(), 115) << "the plain claim still pays";
        EXPECT_EQ(GiftScreen::CounterText(content), "115");
        EXPECT_FLOAT_EQ(GiftScreen::Scale(content.buttonAnimationsTransform), 1);
    }
}

TEST(ClassicWinContentTest, TheDoubleClaimShowsOnlyWhileAnAdCanBeOffered) {
    struct Case {
        const char* ad;
        engine::AdSettings settings;
        float alpha;
    };
    // Record 16 is a gift level, the one after 11, so the double claim's object is active in both
    // cases. Whether an ad can be offered shows only in its canvas group's alpha, which is exactly
    // 0 or 1.
    for (const Case& c : {Case{"loaded", {1.0, 1.0, 0.0}, 1}, Case{"none loads", {1.0, 0.0, 0.0}, 0}}) {
        SCOPED_TRACE(c.ad);
        GiftScreen screen;
        engine::AdNetwork::Configure(c.settings);
        Content& content = screen.GiftShownAt(16);
        EXPECT_TRUE(GiftScreen::Shown(*content.claimDoubleButton));
        EXPECT_EQ(content.claimDoubleButton->GetComponent<engine::CanvasGroup>()->alpha(), c.alpha);
    }
}
