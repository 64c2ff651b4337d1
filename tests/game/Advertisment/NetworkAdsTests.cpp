// The ad service on the stand-in network: interval and progress rules, the rewarded ad and its
// fallback, the availability event, load failures and the reachability check, and the banner.
#include <cstdlib>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "Advertisment/AdManager.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace {

// Calls AdManager and NetworkAds as the game does and judges them by the page or banner on the
// headless display, the log lines and the service's own fields. Most tests create the service, let
// its first loads answer, set the classic record and then ask for an ad. Play moves game and real
// time together while Paused moves almost only real time, which shows the clock each wait follows.
// Log lines are part of the expected result, and this helper reads the seconds left out of the
// line that refuses an interstitial.
float SecondsLeftIn(const std::string& line) {
    const std::string prefix = "Interval time is not passed, ";
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
    return std::strtof(line.c_str() + prefix.size(), nullptr);
}

// ---------------------------------------------------------------- interval and progress rules

struct IntervalCase {
    double secondsSinceStart;
    int classicRecord;
    bool shown;
};

// AdsFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class IntervalRuleTest : public AdsFixture, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalRuleTest, InterstitialShowsOnlyAfter75SecondsAboveRecord6AndTheActionAlwaysRuns) {
    const auto c = GetParam();
    auto* ads = CreateService();
    SetClassicRecord(c.classicRecord);
    Play(2);
    // Paused ends with a frame of 0.001 s, which is taken off here so that the request falls on
    // the wanted second: from 2 s, a case of 10 pauses 7.999 s and the frame makes it 10.
    Paused(c.secondsSinceStart - engine::Time::realtimeSinceStartupAsDouble() - 0.001);
    int closed = 0;
    AdManager::ShowInterstitial([&] { ++closed; });
    EXPECT_TRUE(log.Contains("Try to show Interstitial"));
    EXPECT_EQ(display->page() != nullptr, c.shown);
    // A refused request runs the action within the call itself, while a shown ad keeps it until
    // the page is closed.
    EXPECT_EQ(closed, c.shown ? 0 : 1);
    // Only the time rule writes this line; a request refused for its record at 75.2 s does not.
    EXPECT_EQ(log.Contains("Interval time is not passed"), c.secondsSinceStart < 75);
    if (c.shown) {
        ClosePage();
        runtime.Step(0.001);
        EXPECT_EQ(closed, 1);
        EXPECT_NEAR(ads->interstitial->lastShowTime, c.secondsSinceStart, 0.01);
    }
}

// The pairs around each limit fix the rules: 74.9 s is too early and 75.2 s is not, record 6 is
// too low and 7 is enough. The last case shows that waiting longer does not make up for a low
// record.
INSTANTIATE_TEST_SUITE_P(Table, IntervalRuleTest,
                         ::testing::Values(IntervalCase{10, 10, false}, IntervalCase{74.9, 10, false},
                                           IntervalCase{75.2, 10, true}, IntervalCase{75.2, 7, true},
                                           IntervalCase{75.2, 6, false}, IntervalCase{300, 0, false}));

using IntervalTest = AdsFixture;

TEST_F(IntervalTest, RefusalLogsTheSecondsLeftOfThe75SecondRule) {
    CreateService();
    Play(2);
    // 2 s of play and 8 s of pause put the request at 10 s. No ad has been shown yet, so the rule
    // counts from start-up and 75 - 10 = 65 s are left.
    Paused(8);
    AdManager::ShowInterstitial();
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NEAR(SecondsLeftIn(log.lines.back()), 65, 0.01);
}

TEST_F(IntervalTest, TurnedAwayByTheRecordRuleRestartsThe75Seconds) {
    auto* ads = CreateService();
    // 6 is the highest record that is still turned away, so at 80 s only the record rule can
    // refuse.
    SetClassicRecord(6);
    Play(2);
    Paused(78);
    int closed = 0;
    AdManager::ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    // Nothing was on screen, yet the refusal stamps the time as a show would.
    EXPECT_NEAR(ads->interstitial->lastShowTime, 80, 0.01);
    SetClassicRecord(7);
    Paused(1);
    AdManager::ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(display->page(), nullptr);
    // Asked again at 81 s with a sufficient record: 80 + 75 - 81 = 74 s are left, so the time rule
    // refuses now.
    EXPECT_NEAR(SecondsLeftIn(log.lines.back()), 74, 0.01);
}

TEST_F(IntervalTest, DismissedInterstitialRunsTheActionOnceAfterTheNewRequest) {
    auto* ads = CreateService();
    SetClassicRecord(7);
    Play(2);
    Paused(80);
    std::vector<std::string> seen;
    // The action notes the state at the moment it runs: the last log line shows that the next ad
    // has already been requested, and the show time shows that the new interval has already begun.
    AdManager::ShowInterstitial([&] {
        seen.push_back(log.lines.back());
        seen.push_back(std::to_string(static_cast<int>(ads->interstitial->lastShowTime)));
    });
    // The shown line is in the log after this frame, with the page still open and the action still
    // waiting.
    runtime.Step(0.001);
    EXPECT_TRUE(log.Contains("NetworkInterstitial shown"));
    EXPECT_TRUE(seen.empty());
    ClosePage();
    EXPECT_EQ(seen, (std::vector<std::string>{"NetworkInterstitial requested", "82"}));
    // Further frames must not run the action a second time.
    Play(0.5);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(IntervalTest, RewardedAdHoldsInterstitialsBack30SecondsWithAPossiblyNegativeCount) {
    auto* ads = CreateService();
    SetClassicRecord(10);
    Play(2);
    // The rewarded ad opens at 200 s and is stamped 205 when it is closed, so the 30 s run from
    // the close and not from the opening.
    Paused(198);
    AdManager::ShowRewarded();
    runtime.Step(0.001);
    WatchAndClosePage();
    EXPECT_NEAR(ads->rewarded->lastShowTime, 205, 0.01);
    Paused(20);
    int closed = 0;
    AdManager::ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(display->page(), nullptr);
    // Asked at 225 s, 20 s after the rewarded ad closed. The count in the line is still that of
    // the 75 s rule, measured from an interstitial time of 0, so it reads 0 - 225 + 75 = -150
    // although the 30 s rule refused. Do not take the number for the real wait.
    EXPECT_NEAR(SecondsLeftIn(log.lines.back()), 0 - 225 + 75, 0.05);
    // 236 s is 31 s after the close, so both waits are over.
    Paused(11);
    AdManager::ShowInterstitial([&] { ++closed; });
    EXPECT_NE(display->page(), nullptr);
}

// ---------------------------------------------------------------- rewarded ad and its fallback

class RewardedTest : public LoadedAdsFixture {
protected:
    // What the reward actions have paid so far; each test adds its own amount through the action
    // it passes.
    int coins = 0;
};

TEST_F(RewardedTest, RewardIsPaidWhenWatchedToTheEndAndNotWhenClosedEarly) {
    AdManager::ShowRewarded([&] { coins += 75; });
    EXPECT_TRUE(log.Contains("Try to show Rewarded"));
    runtime.Step(0.001);
    // Unlike the interstitial, the rewarded ad writes no shown line.
    EXPECT_FALSE(log.Contains("NetworkRewarded shown"));
    WatchAndClosePage();
    EXPECT_EQ(coins, 75);
    // The network's reward reads 1 coin while the player gets 75: the amount comes from the action
    // passed in, not from the reward.
    EXPECT_TRUE(log.Contains("Recieved Reward. Amount: 1; Type: coins"));

    // Gives the next rewarded ad, which takes 1 s to load, time to arrive.
    Play(1.5);
    AdManager::ShowRewarded([&] { coins += 75; });
    runtime.Step(0.001);
    // 2 s is less than the 5 s a full watch takes.
    Paused(2);
    ClosePage();
    // Longer than a full watch, so a reward paid late after the early close would show up here.
    Play(6);
    EXPECT_EQ(coins, 75);
}

TEST_F(RewardedTest, WithoutARewardedAdALoadedInterstitialStandsInWhateverTheRules) {
    // Removes the rewarded ad but leaves the interstitial loaded. The clock stands at about 2 s,
    // where a plain interstitial request would be refused.
    ads->rewarded->Destroy();
    AdManager::ShowRewarded([&] { coins += 150; });
    EXPECT_TRUE(log.Contains("NetworkRewarded is not loaded"));
    ASSERT_NE(display->page(), nullptr);
    EXPECT_EQ(display->page()->format(), engine::AdFormat::Interstitial);
    runtime.Step(0.001);
    ClosePage();
    EXPECT_EQ(coins, 150);
    EXPECT_EQ(ads->rewarded->lastShowTime, ads->interstitial->lastShowTime);
    EXPECT_NEAR(ads->rewarded->lastShowTime, 2, 0.01);
}

TEST_F(RewardedTest, WithNeitherLoadedNothingIsPaidAndBothAreRequested) {
    ads->rewarded->Destroy();
    ads->interstitial->Destroy();
    // Drops the lines of the start-up and of the two Destroy calls, since the next check compares
    // the whole log.
    log.lines.clear();
    AdManager::ShowRewarded([&] { coins += 150; });
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Try to show Rewarded", "NetworkRewarded is not loaded",
                                        "NetworkRewarded requested", "NetworkInterstitial is not loaded",
                                        "NetworkInterstitial requested"}));
    // Both ads arrive in this time, and still nothing is paid: the request is not kept for an ad
    // that loads later.
    Play(2);
    EXPECT_EQ(coins, 0);
    EXPECT_TRUE(ads->rewarded->holdsAd());
    EXPECT_TRUE(ads->interstitial->holdsAd());
}

TEST_F(RewardedTest, InterstitialHeldBackByARewardedAdOnScreenNeverRunsItsAction) {
    SetClassicRecord(10);
    // Takes the clock to 102 s, past the 75 s rule.
    Paused(100);
    AdManager::ShowRewarded();
    runtime.Step(0.001);
    EXPECT_TRUE(ads->interstitial->blockedByRewarded);
    int closed = 0;
    // Both times are moved far back and the record is high enough, so the rewarded page on screen
    // is the only thing left to refuse the interstitial.
    ads->interstitial->lastShowTime = -1000;
    ads->rewarded->lastShowTime = -1000;
    AdManager::ShowInterstitial([&] { ++closed; });
    EXPECT_TRUE(log.Contains("Interstitial will not show. BlockedByRewarded: True"));
    WatchAndClosePage();
    Play(3);
    EXPECT_FALSE(ads->interstitial->blockedByRewarded);
    // Differs from the time and record refusals, which run the action at once: here it is dropped,
    // even after the rewarded ad has closed. A caller that continues its flow in the action must
    // allow for that.
    EXPECT_EQ(closed, 0);
}

// ---------------------------------------------------------------- availability

TEST_F(RewardedTest, AvailabilityIsTheLatestEventNotACountOfLoadedAds) {
    // Added after the first loads have answered, so the list holds only what the interstitial
    // below causes.
    std::vector<bool> published;
    ads->OnRewardedAdStateChange.AddListener([&](bool state) { published.push_back(state); });
    SetClassicRecord(10);
    Paused(80);
    AdManager::ShowInterstitial();
    runtime.Step(0.001);
    ClosePage();
    EXPECT_EQ(published, (std::vector<bool>{false, false}));
    // The rewarded ad is still loaded while the flag says false, because the flag only repeats the
    // last event.
    EXPECT_TRUE(ads->rewarded->holdsAd());
    EXPECT_FALSE(ads->rewardedOrInterstitialState);
    // The interstitial requested on closing loads after 1 s and publishes true.
    Play(1.1);
    EXPECT_EQ(published, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(ads->rewardedOrInterstitialState);
}

TEST_F(AdsFixture, LoadsPublishTrueAndOnlyARewardedFailurePublishesFalse) {
    std::vector<bool> published;
    auto* ads = CreateService();
    // Loads answer 1 s after the request, so a listener added right after creation misses none of
    // them.
    ads->OnRewardedAdStateChange.AddListener([&](bool state) { published.push_back(state); });
    Play(1.05);
    EXPECT_EQ(published, (std::vector<bool>{true, true}));
    ads->interstitial->Destroy();
    ads->rewarded->Destroy();
    // From here on loads fail. Of the two requests only the rewarded one adds an event, and the
    // Destroy calls above add none.
    engine::AdNetwork::Configure(engine::AdSettings{1.0, 0.0, 0.0});
    ads->interstitial->RequestAd();
    ads->rewarded->RequestAd();
    Play(1.05);
    EXPECT_EQ(published, (std::vector<bool>{true, true, false}));
}

// ---------------------------------------------------------------- load failures and the network

class LoadFailureTest : public AdsFixture {
protected:
    // Here loads fail from the start, until a test configures the network otherwise.
    void SetUp() override {
        engine::AdNetwork::Configure(engine::AdSettings{1.0, 0.0, 0.0});
        ads = CreateService();
    }
    NetworkAds* ads = nullptr;
};

TEST_F(LoadFailureTest, FailedLoadIsRetriedAfter5And10SecondsOfGameTime) {
    Play(1.05);
    // One failure each from the interstitial and the rewarded ad, which share this count.
    EXPECT_EQ(ads->countToCheckInternetConnection, 2);
    EXPECT_EQ(log.Count("NetworkInterstitial failed to load"), 1);
    // Real time alone moves no retry on.
    Paused(60);
    Play(4.8);
    EXPECT_FALSE(log.Contains("NetworkInterstitial destroyed"));
    // 5 s of game time after the failure the retry begins by destroying the old ad.
    Play(0.4);
    EXPECT_EQ(log.Count("NetworkInterstitial destroyed"), 1);
    Play(9.6);
    EXPECT_EQ(log.Count("NetworkInterstitial failed to load"), 1);
    // The request follows 10 s after the destroy and fails 1 s later, so one round takes 5 + 10 +
    // 1 = 16 s.
    Play(1.6);
    EXPECT_EQ(log.Count("NetworkInterstitial requested"), 1);  // the retry writes no request line
    EXPECT_EQ(log.Count("NetworkInterstitial failed to load"), 2);
    EXPECT_EQ(ads->countToCheckInternetConnection, 4);
}

TEST_F(LoadFailureTest, TenthFailureStartsOneCheckThatFindsTheNetworkAndRetriesBoth) {
    // Both ads fail together about every 16 s, at 1, 17, 33, 49 and 65 s: eight failures by now,
    // and the tenth falls in the next 2 s.
    Play(64);
    EXPECT_EQ(ads->countToCheckInternetConnection, 8);
    Play(2);
    EXPECT_FALSE(ads->isCheckingConnection);
    // The check has reset the count, and its two retries have failed again 1 s later.
    EXPECT_EQ(ads->countToCheckInternetConnection, 2);
    EXPECT_FALSE(log.Contains("Checking internet connection..."));
    // Both retried by the check (and the interstitial also by its ninth failure).
    const int failedBefore = log.Count("failed to load");
    // One round later the interstitial has failed twice, as it now has two retries running, and
    // the rewarded ad once.
    Play(16);
    EXPECT_EQ(log.Count("NetworkInterstitial failed to load") + log.Count("NetworkRewarded failed to load") -
                  failedBefore,
              3);
}

TEST_F(LoadFailureTest, OfflineCheckLogsEvery30SecondsOfGameTimeUntilTheNetworkIsBack) {
    engine::Network::OverrideReachability(engine::NetworkReachability::NotReachable);
    // The tenth failure at about 65 s starts the check, which logs its first line at once.
    Play(66);
    EXPECT_TRUE(ads->isCheckingConnection);
    EXPECT_EQ(log.Count("Checking internet connection..."), 1);
    const int requests = log.Count("requested");
    Paused(100);
    EXPECT_EQ(log.Count("Checking internet connection..."), 1);
    // Two more waits of 30 s end in this time; the 100 s of real time before it brought none.
    Play(60);
    EXPECT_EQ(log.Count("Checking internet connection..."), 3);
    EXPECT_EQ(log.Count("requested"), requests);
    EXPECT_FALSE(log.Contains("is not loaded"));

    engine::Network::OverrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::AdNetwork::Configure(engine::AdSettings{1.0, 1.0, 0.0});
    // The next look finds the network, ends the check and writes no line.
    Play(30);
    EXPECT_FALSE(ads->isCheckingConnection);
    EXPECT_EQ(log.Count("Checking internet connection..."), 3);
    // Longer than a whole retry round of 16 s.
    Play(17);
    EXPECT_TRUE(ads->interstitial->holdsAd());
    EXPECT_TRUE(ads->rewarded->holdsAd());
    EXPECT_EQ(ads->countToCheckInternetConnection, 0);
    EXPECT_TRUE(ads->rewardedOrInterstitialState);
}

TEST_F(LoadFailureTest, SuccessfulLoadDuringACheckStillResetsTheCount) {
    // Sets the state of a running check by hand, with a count past the limit of ten, instead of
    // playing through ten failures.
    ads->isCheckingConnection = true;
    ads->countToCheckInternetConnection = 12;
    // Changed after the requests were made and still decisive: a load succeeds or fails by the
    // settings in force when it answers.
    engine::AdNetwork::Configure(engine::AdSettings{1.0, 1.0, 0.0});
    Play(1.05);  // the loads asked for at creation go on
    EXPECT_EQ(ads->countToCheckInternetConnection, 0);
}

// ---------------------------------------------------------------- banner

class BannerTest : public LoadedAdsFixture {
protected:
    void SetUp() override {
        // The base must create the service and load its ads first; clearing the log after that
        // lets the tests compare it whole.
        LoadedAdsFixture::SetUp();
        log.lines.clear();
    }
    BannerBackground& backdrop() { return *ads->bannerBackground; }
};

TEST_F(BannerTest, RecordBelow2OnlyLogs) {
    SetClassicRecord(1);
    ads->CheckBannerRequirements();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Checking banner requirements, CanShowBanner:False",
                                                   "Classic Gameplay Record: 1"}));
    // Long enough for two swaps of 10 s, so a swap started in spite of the record would show.
    Play(25);
    EXPECT_FALSE(NetworkAds::CanShowBanner());
    EXPECT_TRUE(display->banners().empty());
    EXPECT_FALSE(backdrop().image->enabled());
}

TEST_F(BannerTest, StartsAtRecord2AndSwapsEvery10Seconds) {
    SetClassicRecord(2);
    ads->CheckBannerRequirements();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Checking banner requirements, CanShowBanner:False",
                                        "Classic Gameplay Record: 2", "Trying to show fresh banner",
                                        "NetworkBanner requested"}));
    // The backdrop appears at banner size straight away, well before a banner is on screen.
    EXPECT_TRUE(backdrop().image->enabled());
    EXPECT_EQ(backdrop().image->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta(),
              engine::Vector2(320, 50));
    // The banner has been loaded since about 1 s but waits for the swap at 10 s.
    Play(9.9);
    EXPECT_TRUE(display->banners().empty());
    Play(0.2);
    ASSERT_EQ(display->banners().size(), 1u);
    const auto first = display->banners()[0].id;
    // The swap that shows a banner also requests the one after it.
    EXPECT_EQ(log.Count("NetworkBanner requested"), 2);
    Play(10);
    ASSERT_EQ(display->banners().size(), 1u);
    // Still a single banner with a new id: the old one was replaced, not joined.
    EXPECT_NE(display->banners()[0].id, first);

    log.lines.clear();
    // With the banner running a further call only logs its state; it neither requests again nor
    // starts a second series of swaps.
    ads->CheckBannerRequirements();
    EXPECT_EQ(log.lines, std::vector<std::string>{"Checking banner requirements, CanShowBanner:True"});
}

TEST_F(BannerTest, StartedDuringACheckWaitsForTheSwapsAfterIt) {
    SetClassicRecord(3);
    ads->isCheckingConnection = true;
    ads->CheckBannerRequirements();
    EXPECT_FALSE(log.Contains("NetworkBanner requested"));
    EXPECT_TRUE(backdrop().image->enabled());
    // The backdrop is on but keeps the size of zero it was created with, as the resize comes with
    // the request that was held back.
    EXPECT_EQ(backdrop().image->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta(),
              engine::Vector2(0, 0));
    // A swap falls in this time and is passed over without a line, as the check is still on.
    Play(10.1);
    EXPECT_FALSE(log.Contains("NetworkBanner"));
    ads->isCheckingConnection = false;
    // The swap at 20 s finds no banner loaded and only requests one, which the swap at 30 s then
    // shows.
    Play(10);
    EXPECT_TRUE(log.Contains("NetworkBanner is not loaded"));
    EXPECT_TRUE(log.Contains("NetworkBanner requested"));
    Play(10);
    EXPECT_EQ(display->banners().size(), 1u);
}

TEST_F(BannerTest, FailedBannerIsShownAndReplacedAfter5SecondsOfRealTime) {
    SetClassicRecord(2);
    engine::AdNetwork::Configure(engine::AdSettings{1.0, 0.0, 0.0});
    ads->CheckBannerRequirements();
    Play(1.05);
    EXPECT_TRUE(log.Contains("NetworkBanner failed To Load"));
    // A failed banner adds to the same count that the other two ads use.
    EXPECT_EQ(ads->countToCheckInternetConnection, 1);
    Paused(4.5);
    EXPECT_EQ(log.Count("NetworkBanner requested"), 1);
    // 5.5 s after the failure. Almost no game time has passed, so this wait runs on real time,
    // unlike the retries of the interstitial.
    Paused(1.0);
    EXPECT_EQ(log.Count("NetworkBanner requested"), 2);
    EXPECT_TRUE(display->banners().empty());
}

}  // namespace
