// The stand-in ad network: settings, loads on the real-time clock, full-screen pages and banners.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/BannerAdView.h"
#include "engine/services/FullScreenAds.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::AdNetwork;
using engine::AdSettings;

namespace {

// ---------------------------------------------------------------- settings

struct OptionCase {
    // One row: the option text and the three values expected once it has been laid over the base.
    const char* text;
    double latency, fill, showFailure;
};

TEST(AdSettingsTest, OptionTextSetsTheNamedValuesOverTheBase) {
    // The base is latency 2, fill 0.5 and show failure 0.25. None of them equals the default of 1
    // for latency and fill, so a value that fell back to its default instead of the base would be
    // noticed.
    const AdSettings base{2.0, 0.5, 0.25};
    const OptionCase cases[] = {
        {"", 2.0, 0.5, 0.25},
        {"latency=0", 0.0, 0.5, 0.25},
        {"fill=1,showFailure=0", 2.0, 1.0, 0.0},
        {" latency = 1.5 , fill=0 ", 1.5, 0.0, 0.25},
        {"showFailure=1,latency=3", 3.0, 0.5, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto settings = AdSettings::FromOption(c.text, base);
        EXPECT_DOUBLE_EQ(settings.latency, c.latency);
        EXPECT_DOUBLE_EQ(settings.fill, c.fill);
        EXPECT_DOUBLE_EQ(settings.showFailure, c.showFailure);
    }
}

TEST(AdSettingsTest, BadOptionTextIsRefusedWithItsReason) {
    // Each text is paired with a part of its message. The nan row matters because comparisons with
    // NaN are false: a plain test for "below 0" would let it through.
    const std::pair<const char*, const char*> cases[] = {
        {"latency", "key=value"},          {"latency=-1", "0 or more"},
        {"fill=1.5", "between 0 and 1"},   {"showFailure=-0.1", "between 0 and 1"},
        {"fill=abc", "needs a number"},    {"fill=0.5x", "needs a number"},
        {"speed=2", "unknown ad setting"}, {"latency=", "needs a number"},
        {"latency=nan", "0 or more"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        try {
            (void)AdSettings::FromOption(text, AdSettings{});
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

TEST(AdSettingsTest, FileKeepsBaseValuesForMissingKeysAndRefusesBadOnes) {
    // An unknown key in the file is passed over, while the option text refuses one, as "speed=2"
    // shows above.
    const auto settings = AdSettings::FromJson(R"({"fill": 0.75, "comment": "x"})", AdSettings{});
    EXPECT_DOUBLE_EQ(settings.fill, 0.75);
    EXPECT_DOUBLE_EQ(settings.latency, 1.0);
    // A wrong type, a value out of range, JSON that is not an object and broken JSON all surface
    // as the same exception type, so a caller needs one handler.
    EXPECT_THROW((void)AdSettings::FromJson(R"({"fill": "high"})", AdSettings{}), std::invalid_argument);
    EXPECT_THROW((void)AdSettings::FromJson(R"({"latency": -2})", AdSettings{}), std::invalid_argument);
    EXPECT_THROW((void)AdSettings::FromJson("[1]", AdSettings{}), std::invalid_argument);
    EXPECT_THROW((void)AdSettings::FromJson("{", AdSettings{}), std::invalid_argument);
}

TEST(AdSettingsTest, NetworkReadsTheDataFolderFileAndTheOptionGoesOverIt) {
    TempFolder folder;
    // Written before the runtime is built on this folder, so the settings are there to be read.
    folder.Write("ads.json", R"({"latency": 0.25, "fill": 0.5})");
    engine::Runtime runtime({.dataFolder = folder.path(), .assetsFolder = {}, .seed = 1});
    EXPECT_DOUBLE_EQ(AdNetwork::Settings().latency, 0.25);
    // Only the named value changes. The file's 0.25 and 0.5 stay, which shows that the option is
    // laid over the file's settings and not over the defaults.
    AdNetwork::ApplyOption("showFailure=0.5");
    EXPECT_DOUBLE_EQ(AdNetwork::Settings().latency, 0.25);
    EXPECT_DOUBLE_EQ(AdNetwork::Settings().fill, 0.5);
    EXPECT_DOUBLE_EQ(AdNetwork::Settings().showFailure, 0.5);
}

TEST(AdSettingsTest, UnreadableFileIsLoggedAndTheDefaultsHold) {
    TempFolder folder;
    // Valid JSON with a fill outside 0 to 1: the contents are at fault, not the syntax.
    folder.Write("ads.json", R"({"fill": 7})");
    // Capturing begins before the runtime exists, so a line logged during its construction is
    // caught too.
    LogCapture log;
    engine::Runtime runtime({.dataFolder = folder.path(), .assetsFolder = {}, .seed = 1});
    // A bad file does not stop the runtime from starting; the settings stay at their defaults.
    EXPECT_DOUBLE_EQ(AdNetwork::Settings().fill, 1.0);
    EXPECT_DOUBLE_EQ(AdNetwork::Settings().latency, 1.0);
    EXPECT_TRUE(log.Contains("ads.json ignored"));
}

// ---------------------------------------------------------------- loads

class AdNetworkTest : public ::testing::Test {
protected:
    // Loads take one second, always fill and never fail to show, so nothing is left to chance
    // unless a test configures it otherwise. The runtime member is already built when this body
    // runs.
    AdNetworkTest() {
        AdNetwork::Configure(AdSettings{1.0, 1.0, 0.0});
        // With false the display leaves pages alone, and a test clicks and closes them itself. The
        // default, used in one reward test, watches and closes them on its own.
        display = std::make_shared<engine::HeadlessAdDisplay>(false);
        AdNetwork::SetDisplay(display);
    }
    void Frame(double dt = 0.02) { runtime.Step(dt); }
    // Real time passes with the game paused, then one short frame delivers what is due.
    void After(double seconds) {
        runtime.AdvanceRealTime(seconds);
        // The frame is kept very short so that it hardly adds to the time just passed, and checks
        // just below a deadline, such as 0.9 of 1 second, still hold.
        Frame(0.001);
    }
    // Relies on the fixture's latency of one second: the answer comes inside After, while the
    // local that the listener writes to is still alive. If no ad was loaded by then the result is
    // null.
    std::shared_ptr<engine::InterstitialAd> LoadInterstitial() {
        auto loader = engine::InterstitialAdLoader::Create();
        std::shared_ptr<engine::InterstitialAd> loaded;
        loader->OnAdLoaded.AddListener([&](std::shared_ptr<engine::InterstitialAd> ad) { loaded = ad; });
        loader->LoadAd({"unit"});
        After(1.0);
        return loaded;
    }
    // A template, since interstitial and rewarded ads offer the same events. All of them write
    // into one list, so a single comparison checks the order, the count and the absence of further
    // events.
    template <class Ad>
    void Journal(Ad& ad) {
        ad.OnAdClicked.AddListener([this] { journal.push_back("clicked"); });
        ad.OnAdShown.AddListener([this] { journal.push_back("shown"); });
        ad.OnAdFailedToShow.AddListener(
            [this](engine::AdError e) { journal.push_back("failed: " + e.description); });
        ad.OnAdDismissed.AddListener([this] { journal.push_back("dismissed"); });
        ad.OnAdImpressionRecorded.AddListener([this](engine::ImpressionData d) {
            journal.push_back("impression");
            // The report's raw text is kept apart, so the journal holds only fixed words that can
            // be compared exactly.
            impressions.push_back(d.rawJson);
        });
    }

    // Declared first and therefore destroyed last, after the display and the lists below.
    engine::Runtime runtime;
    std::shared_ptr<engine::HeadlessAdDisplay> display;
    std::vector<std::string> journal;
    std::vector<std::string> impressions;
};

TEST_F(AdNetworkTest, LoadAnswersAfterTheLatencyInRealTimeEvenWhileTheGameIsPaused) {
    auto loader = engine::RewardedAdLoader::Create();
    int loaded = 0;
    loader->OnAdLoaded.AddListener([&](std::shared_ptr<engine::RewardedAd> ad) {
        EXPECT_EQ(ad->adUnitId(), "rewarded-unit");
        ++loaded;
    });
    loader->LoadAd({"rewarded-unit"});
    // 0.9 of the 1 second has passed, so nothing may have arrived; the next 0.1 completes it.
    After(0.9);
    EXPECT_EQ(loaded, 0);
    After(0.1);
    EXPECT_EQ(loaded, 1);
}

TEST_F(AdNetworkTest, NoFillFailsTheLoad) {
    // A fill of 0 refuses every load, and the latency drops to half a second.
    AdNetwork::Configure(AdSettings{0.5, 0.0, 0.0});
    auto loader = engine::InterstitialAdLoader::Create();
    std::vector<std::string> results;
    loader->OnAdLoaded.AddListener([&](auto) { results.push_back("loaded"); });
    loader->OnAdFailedToLoad.AddListener([&](engine::AdError e) { results.push_back(e.description); });
    loader->LoadAd({"unit"});
    // A second load on the same loader does not replace the first: both get an answer. Banners
    // behave differently, as the last test shows.
    loader->LoadAd({"unit"});
    After(0.5);
    EXPECT_EQ(results, (std::vector<std::string>{"No fill", "No fill"}));
}

// Runs 40 loads at even odds under the given seed and returns one letter per answer, L for loaded
// and F for failed. Each call builds a runtime of its own, so the draws start afresh from the
// seed.
std::string FillPattern(std::uint64_t seed) {
    engine::Runtime runtime({.dataFolder = {}, .assetsFolder = {}, .seed = seed});
    AdNetwork::Configure(AdSettings{0.0, 0.5, 0.0});
    auto loader = engine::InterstitialAdLoader::Create();
    std::string outcome;
    loader->OnAdLoaded.AddListener([&](auto) { outcome += 'L'; });
    loader->OnAdFailedToLoad.AddListener([&](auto) { outcome += 'F'; });
    for (int i = 0; i < 40; ++i) loader->LoadAd({"unit"});
    // With no latency configured, one step is enough for all 40 answers to be in.
    runtime.Step(0.01);
    return outcome;
}

// A plain TEST without the fixture, which would keep a second runtime alive beside the one made in
// FillPattern.
TEST(AdFillTest, PartialFillIsRepeatableUnderTheRuntimeSeed) {
    const auto first = FillPattern(42);
    EXPECT_EQ(first, FillPattern(42));
    EXPECT_EQ(first.size(), 40u);
    // Both letters must occur; otherwise a network that ignored the fill rate would also look
    // repeatable.
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('F'), std::string::npos);
}

TEST_F(AdNetworkTest, ShownAdReportsShownAndImpressionOnALaterTurnOfTheQueue) {
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    Journal(*ad);
    ad->Show();
    // Show puts the page up at once, but the listeners hear of it only in the next frame.
    EXPECT_TRUE(journal.empty());
    ASSERT_NE(display->page(), nullptr);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"shown", "impression"}));
    const auto report = nlohmann::json::parse(impressions.at(0));
    EXPECT_TRUE(report.at("revenueUSD").is_number());
    EXPECT_EQ(report.at("adUnitId"), "unit");
    EXPECT_GT(report.size(), 1u);
}

// The page covers the game as another app's screen would: the game is paused from the show until
// the close, and has resumed by the time it hears of the dismissal.
TEST_F(AdNetworkTest, AShownAdPausesTheGameUntilItsPageCloses) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "taken off by Destroy" : "closed by the player");
        // A fresh ad for each pass, because an ad that has been shown cannot be shown again.
        auto ad = LoadInterstitial();
        ASSERT_TRUE(ad);
        // Starts as true, so a dismissal that never arrives fails the check below just as one
        // heard while still paused does.
        bool pausedAtDismissal = true;
        ad->OnAdDismissed.AddListener([&] { pausedAtDismissal = runtime.paused(); });
        ad->Show();
        EXPECT_TRUE(runtime.paused());
        // Read after Show and compared exactly after a whole frame: paused game time must not move
        // at all.
        const double gameTime = runtime.gameTime();
        Frame();
        EXPECT_EQ(runtime.gameTime(), gameTime);
        if (destroyed)
            ad->Destroy();
        else
            display->page()->Close();
        // Checked before the next frame: the game resumes as part of the closing, not when the
        // queue runs.
        EXPECT_FALSE(runtime.paused());
        Frame();
        // Destroy silences the ad's events, so on that pass the listener never runs and the flag
        // says nothing.
        if (!destroyed) {
            EXPECT_FALSE(pausedAtDismissal) << "resumed before the dismissal is heard";
        }
    }
    // An ad that fails to show leaves the game running.
    AdNetwork::Configure(AdSettings{1.0, 1.0, 1.0});
    // A show failure of 1 makes each show fail, while the load itself still succeeds.
    auto failing = LoadInterstitial();
    failing->Show();
    EXPECT_FALSE(runtime.paused());
}

TEST_F(AdNetworkTest, PageClicksAndCloseAreReportedAndASecondCloseIsNot) {
    auto ad = LoadInterstitial();
    Journal(*ad);
    ad->Show();
    Frame();
    display->page()->Click();
    // The pointer is taken before the first Close, so the second call reaches the same page
    // whatever the display then returns.
    auto* page = display->page();
    page->Close();
    page->Close();
    // Two frames, so that a second dismissal arriving a turn late would also land in the journal.
    Frame();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"shown", "impression", "clicked", "dismissed"}));
    EXPECT_EQ(display->page(), nullptr);
}

TEST_F(AdNetworkTest, ShowsThatCannotHappenFailToShow) {
    auto first = LoadInterstitial();
    auto second = LoadInterstitial();
    // Only the second ad writes to the journal, so both expected entries are its own.
    Journal(*second);
    first->Show();
    second->Show();  // a page is up already
    Frame();
    display->page()->Close();
    Frame();
    // The first ad's refusal is not recorded, but it shows indirectly: had its page gone up again,
    // the second ad would report another ad on screen instead of its own failure.
    first->Show();  // shown before
    AdNetwork::Configure(AdSettings{1.0, 1.0, 1.0});
    // The earlier refusal did not use this ad up. It now gets as far as the configured show
    // failure and reports that reason.
    second->Show();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"failed: Another full-screen ad is on screen",
                                                 "failed: The ad could not be shown"}));
}

TEST_F(AdNetworkTest, DestroyedAdClosesItsPageAndReportsNothingMore) {
    auto ad = LoadInterstitial();
    Journal(*ad);
    ad->Show();
    // Destroyed before a frame has run, so the shown and impression events still waiting must be
    // dropped along with the page.
    ad->Destroy();
    Frame();
    Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(display->page(), nullptr);
}

class RewardTest : public AdNetworkTest {
protected:
    // Loads a rewarded ad, shows it and runs one frame, so a test starts with the page up and
    // "shown" and "impression" already in the journal. The listeners are added before Show so that
    // they miss nothing.
    std::shared_ptr<engine::RewardedAd> ShowRewarded() {
        auto loader = engine::RewardedAdLoader::Create();
        std::shared_ptr<engine::RewardedAd> ad;
        loader->OnAdLoaded.AddListener([&](std::shared_ptr<engine::RewardedAd> loaded) { ad = loaded; });
        loader->LoadAd({"unit"});
        After(1.0);
        Journal(*ad);
        ad->OnUserEarnedReward.AddListener([this](engine::AdReward reward) {
            journal.push_back("reward " + std::to_string(reward.amount) + " " + reward.type);
        });
        ad->Show();
        Frame();
        return ad;
    }
};

TEST_F(RewardTest, WatchedToTheEndPaysBeforeTheDismissal) {
    auto ad = ShowRewarded();
    EXPECT_EQ(display->page()->secondsLeft(), 5);
    After(2.5);
    // The countdown rounds up: with about 2.5 of the 5 seconds left it reads 3, so it reaches 0
    // only when the time is really over.
    EXPECT_EQ(display->page()->secondsLeft(), 3);
    After(2.5);
    EXPECT_EQ(display->page()->secondsLeft(), 0);
    display->page()->Close();
    Frame();
    // The order counts: a game that acts on the dismissal must already have the reward.
    EXPECT_EQ(journal, (std::vector<std::string>{"shown", "impression", "reward 1 coins", "dismissed"}));
}

TEST_F(RewardTest, ClosedEarlyPaysNothing) {
    auto ad = ShowRewarded();
    After(4.9);
    display->page()->Close();
    // Real time runs well past the fifth second, when the reward would have been due, to show that
    // closing the page called it off.
    After(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown", "impression", "dismissed"}));
}

TEST_F(RewardTest, ClosedAtTheEndBeforeItsTimerRanStillPays) {
    auto ad = ShowRewarded();
    // Time moves on without a frame, so the page is closed before the reward's timer has had a
    // turn. The reward must then depend on the time that has passed, not on whether the timer ran.
    runtime.AdvanceRealTime(5);
    display->page()->Close();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"shown", "impression", "reward 1 coins", "dismissed"}));
}

TEST_F(RewardTest, HeadlessPlayerWatchesEveryAdToItsEnd) {
    // The member and the network both get the new display; otherwise the checks on display->page()
    // would look at the old one.
    AdNetwork::SetDisplay(display = std::make_shared<engine::HeadlessAdDisplay>());
    auto ad = ShowRewarded();
    // Half a second short of the end, so the page must still be up.
    After(4.5);
    EXPECT_NE(display->page(), nullptr);
    After(0.5);
    // One more frame for events queued by the closing that happened during After.
    Frame();
    EXPECT_EQ(display->page(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown", "impression", "reward 1 coins", "dismissed"}));
}

// ---------------------------------------------------------------- banners

class BannerTest : public AdNetworkTest {
protected:
    // Makes a banner with its listeners attached but starts no load, so each test decides when
    // loading and showing begin.
    std::shared_ptr<engine::BannerAdView> Banner() {
        auto banner = engine::BannerAdView::Create("banner-unit", engine::AdSize::Banner(),
                                                   engine::AdPosition::BottomCenter);
        banner->OnBannerAdLoaded.AddListener([this] { journal.push_back("loaded"); });
        banner->OnBannerAdLoadFailed.AddListener([this](engine::AdError) { journal.push_back("failed"); });
        banner->OnAdImpressionRecorded.AddListener(
            [this](engine::ImpressionData) { journal.push_back("impression"); });
        return banner;
    }
};

TEST_F(BannerTest, ShownWhileLoadingGoesOnScreenWhenLoaded) {
    auto banner = Banner();
    banner->LoadAd({});
    // Show before the answer is remembered: nothing appears yet, and the banner goes up by itself
    // when the load completes.
    banner->Show();
    EXPECT_TRUE(display->banners().empty());
    After(1.0);
    ASSERT_EQ(display->banners().size(), 1u);
    EXPECT_EQ(display->banners()[0].size, engine::Vector2(320, 50));
    // The impression is reported by way of the queue, so another frame runs before the journal is
    // compared.
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "impression"}));
}

TEST_F(BannerTest, FailedBannerShowsNothingAndDestroyTakesAShownOneOff) {
    auto shown = Banner();
    shown->LoadAd({});
    After(1.0);
    shown->Show();
    Frame();
    // From here on loads find no fill, while the banner already on screen stays up.
    AdNetwork::Configure(AdSettings{1.0, 0.0, 0.0});
    auto failed = Banner();
    failed->LoadAd({});
    After(1.0);
    // Showing a banner that failed to load adds nothing, so the count below stays at the one shown
    // earlier.
    failed->Show();
    EXPECT_EQ(display->banners().size(), 1u);
    // The banner leaves the display at once, without a frame in between.
    shown->Destroy();
    EXPECT_TRUE(display->banners().empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "impression", "failed"}));
}

TEST_F(BannerTest, DestroyedBeforeItsImpressionReportsNone) {
    auto banner = Banner();
    banner->LoadAd({});
    After(1.0);
    banner->Show();
    // No frame runs between Show and Destroy, so the impression is still waiting and is dropped.
    banner->Destroy();
    Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"loaded"});
}

TEST_F(BannerTest, ALaterLoadReplacesOneStillRunning) {
    auto banner = Banner();
    banner->LoadAd({});
    After(0.5);
    // The first load was due at 1.0 seconds and this one, begun at 0.5, at 1.5. An empty journal
    // at 1.0 shows that the first was called off, and the single "loaded" at 1.5 belongs to the
    // second.
    banner->LoadAd({});
    After(0.5);
    EXPECT_TRUE(journal.empty());
    After(0.5);
    EXPECT_EQ(journal, std::vector<std::string>{"loaded"});
}

}  // namespace
