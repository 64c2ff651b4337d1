// The ad units on their own: what Show does with its action, failures to show, the logging switch,
// and impressions that reach analytics or cannot be read.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "Advertisment/AdManager.h"
#include "engine/services/Analytics.h"

namespace {

// Calls Show and the report handlers on the interstitial, rewarded and banner units directly, then
// checks how often the action ran, what was logged and what the display holds. Steps of game time
// let the network's answers arrive between calls. The later tests start from AdsFixture and create
// the service themselves, either with logging off or once analytics is active, and the impression
// tests read reported revenue back from the analytics file.
class AdUnitsTest : public LoadedAdsFixture {
protected:
    int runs = 0;
};

TEST_F(AdUnitsTest, InterstitialShowWithNothingHeldRunsTheActionOnlyWhenAskedAndOnlyOnce) {
    ads->interstitial->Destroy();
    EXPECT_FALSE(ads->interstitial->Show([&] { ++runs; }, false));
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(ads->interstitial->Show([&] { ++runs; }, true));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.Count("NetworkInterstitial requested"), 3);
    // A late report of an earlier ad must not run the action again.
    ads->interstitial->HandleAdFailedToShow(engine::AdError{"late"});
    ads->interstitial->HandleAdDismissed();
    EXPECT_EQ(runs, 1);
}

TEST_F(AdUnitsTest, InterstitialThatFailsToShowRunsTheActionFirstAndRequestsTwice) {
    std::vector<std::string> order;
    ads->interstitial->onInterstitialClosed = [&] { order.push_back("closed"); };
    // With all three settings at 1, answers take a second, requests are filled and shows fail.
    // Show still returns true, because an ad is held and the failure is reported afterwards.
    engine::AdNetwork::Configure(engine::AdSettings{1.0, 1.0, 1.0});
    const int requests = log.Count("NetworkInterstitial requested");
    EXPECT_TRUE(ads->interstitial->Show(
        [&] {
            order.push_back("action");
            // Checked inside the action: at that moment neither the failure line nor a new request
            // may exist yet.
            EXPECT_EQ(log.Count("NetworkInterstitial requested"), requests);
            EXPECT_FALSE(log.Contains("failedToShow"));
        },
        true));
    runtime.Step(0.001);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "closed"}));
    // Counted from the baseline taken before Show, so earlier requests do not matter.
    EXPECT_EQ(log.Count("NetworkInterstitial requested") - requests, 2);
    EXPECT_EQ(log.Count("NetworkInterstitial failedToShow"), 1);
}

TEST_F(AdUnitsTest, RewardedShownSetsTheTimeWithoutAShownLineAndFailureToShowPaysNothing) {
    EXPECT_TRUE(ads->rewarded->Show([&] { ++runs; }, false));
    runtime.Step(0.001);
    EXPECT_NEAR(ads->rewarded->lastShowTime, 2, 0.01);
    EXPECT_FALSE(log.Contains("NetworkRewarded shown"));
    ClosePage();
    // The next Show must find an ad held again, so time passes for one to load.
    Play(1.1);

    engine::AdNetwork::Configure(engine::AdSettings{1.0, 1.0, 1.0});
    EXPECT_TRUE(ads->rewarded->Show([&] { ++runs; }, false));
    runtime.Step(0.001);
    EXPECT_TRUE(log.Contains("NetworkRewarded failedToShow"));
    EXPECT_FALSE(ads->interstitial->blockedByRewarded);
    Play(7);
    // Covers both shows: the first page was closed without being watched, the second never
    // appeared. The 7 seconds before this would expose a reward paid late.
    EXPECT_EQ(runs, 0);
}

TEST_F(AdUnitsTest, BannerShowWithNothingHeldIsRefusedAndTheShownOneGoesOnlyWhenTheNextIsShown) {
    // A null action must be tolerated even when the flag asks for it to run.
    EXPECT_FALSE(ads->banner->Show(nullptr, true));
    EXPECT_TRUE(log.Contains("NetworkBanner is not loaded"));
    ads->banner->RequestAd();
    Play(1.1);
    EXPECT_TRUE(ads->banner->Show([&] { ++runs; }, false));
    // A successful Show runs the action although the flag is false.
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(display->banners().size(), 1u);
    const auto first = display->banners()[0].id;
    ads->banner->RequestAd();
    Play(1.1);
    EXPECT_EQ(display->banners().size(), 1u);
    // The count alone would also be 1 after a swap; the id proves that loading the next banner
    // left the first in place.
    EXPECT_EQ(display->banners()[0].id, first);
    ads->banner->Show(nullptr, true);
    ASSERT_EQ(display->banners().size(), 1u);
    EXPECT_NE(display->banners()[0].id, first);
}

TEST_F(AdsFixture, WithLoggingOffTheUnitsWriteNothing) {
    auto* ads = CreateService(false);
    SetClassicRecord(10);
    Play(2);
    Paused(80);
    AdManager::ShowInterstitial();
    runtime.Step(0.001);
    ClosePage();
    ads->interstitial->Destroy();
    ads->interstitial->Show(nullptr, true);
    AdManager::ShowRewarded();
    runtime.Step(0.001);
    WatchAndClosePage();
    ads->banner->Show(nullptr, true);
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.find("Network"), std::string::npos) << line;
        EXPECT_EQ(line.find("Recieved Reward"), std::string::npos) << line;
    }
    // This line is written even with the units' logging off, which also shows that the log was
    // being captured while the loop above found nothing.
    EXPECT_TRUE(log.Contains("Try to show Rewarded"));
}

// ---------------------------------------------------------------- impressions

// Reaches the impression handler the network's events use.
struct ImpressionProbe : NetworkBanner {
    // The warning counted below carries the struct's name, not "probe", so renaming the struct
    // breaks those checks.
    explicit ImpressionProbe(bool logging) : NetworkBanner("probe", logging, nullptr) {}
    using AdObject::HandleImpression;
};

class ImpressionTest : public AdsFixture {
protected:
    ImpressionTest() {
        folder.Write("analytics.json", R"({"apiKey": "0123abcd-4567-89ef-0123-456789abcdef"})");
        // The settings file must be written before this, as the key is read from it. Activation
        // comes before a test creates its service, so its impressions can be recorded.
        engine::Analytics::Activate(engine::AnalyticsConfig(engine::Analytics::ConfiguredApiKey()));
    }
    // Parses the record line by line and keeps the revenue entries. A record that does not exist
    // gives an empty list, while a damaged line throws and fails the test.
    std::vector<nlohmann::json> RevenueLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder.path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            if (auto entry = nlohmann::json::parse(line); entry["type"] == "revenue") lines.push_back(entry);
        return lines;
    }
};

TEST_F(ImpressionTest, EveryShownAdReportsItsRevenueInDollars) {
    auto* ads = CreateService();
    SetClassicRecord(2);
    Play(2);
    AdManager::ShowRewarded();
    runtime.Step(0.001);
    WatchAndClosePage();
    ads->CheckBannerRequirements();
    Play(10.2);
    const auto lines = RevenueLines();
    // One line comes from the rewarded ad and one from the banner.
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_EQ(line["currency"], "USD");
        EXPECT_GT(line["amount"].get<double>(), 0);
    }
}

TEST_F(ImpressionTest, UnreadableImpressionReportsNothingAndIsLoggedWhenTheUnitLogs) {
    CreateService();
    for (const bool logging : {false, true}) {
        SCOPED_TRACE(logging ? "logging" : "silent");
        ImpressionProbe probe(logging);
        // Among these are a figure given as a string, an array instead of an object, and 1e400,
        // which is beyond the largest double (about 1.8e308).
        for (const char* text : {"not json", "{\"revenueUSD\": \"0.5\"}", "[0.5]", "", "{\"revenueUSD\": 1e400}"}) {
            SCOPED_TRACE(text);
            // The log keeps growing across the loop, so each text is measured against its own
            // starting count.
            const int warnings = log.Count("ImpressionProbe impression not reported");
            EXPECT_NO_THROW(probe.HandleImpression(engine::ImpressionData{text}));
            EXPECT_EQ(log.Count("ImpressionProbe impression not reported"), warnings + (logging ? 1 : 0));
        }
    }
    EXPECT_TRUE(RevenueLines().empty());
    // A readable impression is reported even by a silent unit, so the empty result above is due to
    // the texts and not to inactive analytics.
    ImpressionProbe(false).HandleImpression(engine::ImpressionData{R"({"revenueUSD": 0.25})"});
    EXPECT_EQ(RevenueLines().size(), 1u);
}

}  // namespace
