// Level milestones, ad revenue and the activation at start-up, as analytics.jsonl records them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Advertisment/AnalyticsProvider.h"
#include "Advertisment/PreLoader.h"
#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"
#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// Drives AnalyticsProvider and PreLoader against a real runtime on a temporary folder and reads
// the results back from analytics.jsonl in that folder. The fixture activates analytics before
// each test, which puts one activation line first in the file, so a test finds its own reports
// from index 1 on and expects a size of 1 when nothing was reported. The activation tests do
// without that fixture because they control the key file and the number of starts themselves.
constexpr const char* Key = "0123abcd-4567-89ef-0123-456789abcdef";

// Parses the whole file again on each call, one JSON document per line; a file that does not exist
// gives an empty list.
std::vector<nlohmann::json> Lines(const TempFolder& folder) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(folder.path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

engine::RuntimeOptions In(const TempFolder& folder) {
    return engine::RuntimeOptions{.dataFolder = folder.path(), .assetsFolder = {}, .seed = 1};
}

class AnalyticsProviderTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the runtime on the folder already exists
    // when the activation is made.
    AnalyticsProviderTest() { engine::Analytics::Activate(engine::AnalyticsConfig(Key)); }
    TempFolder folder;
    engine::Runtime runtime{In(folder)};
    LogCapture log;
};

TEST_F(AnalyticsProviderTest, ChosenClassicLevelsReportTheirEventNames) {
    // The first two names start with a capital and the others do not; the comparison below is
    // exact.
    const std::pair<int, const char*> reported[] = {
        {1, "Level1"},   {5, "Level5"},     {10, "level10"},   {20, "level20"},   {30, "level30"},
        {50, "level50"}, {100, "level100"}, {200, "level200"}, {500, "level500"}, {1000, "level1000"}};
    for (const auto& [level, name] : reported) AnalyticsProvider::OnClassicLevelEnd(level);
    const auto lines = Lines(folder);
    ASSERT_EQ(lines.size(), 11u);
    for (std::size_t i = 0; i < std::size(reported); ++i) {
        EXPECT_EQ(lines[i + 1]["name"], reported[i].second);
        EXPECT_TRUE(log.Contains(std::string("Reported Event: ") + reported[i].second));
    }
}

TEST_F(AnalyticsProviderTest, OtherLevelsReportAndLogNothing) {
    // 15 shows that a multiple of five is not enough, and 999 and 1001 lie on either side of a
    // reported level.
    for (int level : {0, 2, 4, 6, 15, 999, 1001, -1, -5}) AnalyticsProvider::OnClassicLevelEnd(level);
    EXPECT_EQ(Lines(folder).size(), 1u);
    EXPECT_FALSE(log.Contains("Reported Event"));
}

TEST_F(AnalyticsProviderTest, RevenueIsTheImpressionsDollarFigureWhateverElseItHolds) {
    AnalyticsProvider::ReportAdRevenue(
        R"({"currency": "EUR", "revenue": 9, "revenueUSD": 0.5, "adType": "banner"})");
    // An impression without the figure still writes a line, with an amount of 0.
    AnalyticsProvider::ReportAdRevenue("{}");
    const auto lines = Lines(folder);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_DOUBLE_EQ(lines[1]["amount"].get<double>(), 0.5);
    EXPECT_EQ(lines[1]["currency"], "USD");
    EXPECT_DOUBLE_EQ(lines[2]["amount"].get<double>(), 0);
    EXPECT_EQ(lines[2]["currency"], "USD");
}

TEST_F(AnalyticsProviderTest, UnreadableRevenueThrowsBeforeAnythingIsReported) {
    // Besides broken JSON this covers a null figure, a number in quotes and documents that are not
    // objects.
    for (const char* text :
         {"{", "revenue", R"({"revenueUSD": null})", R"({"revenueUSD": "0.5"})", "[]", "7"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(AnalyticsProvider::ReportAdRevenue(text), engine::JsonReadError);
    }
    EXPECT_EQ(Lines(folder).size(), 1u);
}

TEST(ActivateAnalyticsTest, FirstStartIsNoUpdateAndEveryLaterStartIs) {
    TempFolder folder;
    folder.Write("analytics.json", std::string(R"({"apiKey": ")") + Key + "\"}");
    // Each pass is a new runtime on the same folder, so only what was saved there carries over
    // from one start to the next.
    for (bool expected : {false, true, true}) {
        engine::Runtime runtime(In(folder));
        PreLoader::ActivateAnalytics();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LoadedOnce", 0), 1);
        engine::PlayerPrefs::Save();
        EXPECT_EQ(Lines(folder).back()["firstActivationAsUpdate"], expected);
    }
    EXPECT_EQ(Lines(folder).size(), 3u);
}

TEST(ActivateAnalyticsTest, MarkerIsSetEvenWhenTheServiceRefusesTheKey) {
    TempFolder folder;
    // The folder holds no analytics.json here, so there is no key to activate with.
    engine::Runtime runtime(In(folder));
    LogCapture log;
    PreLoader::ActivateAnalytics();
    EXPECT_TRUE(log.Contains("Analytics not activated: no API key"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LoadedOnce", 0), 1);
    EXPECT_FALSE(engine::Analytics::IsActive());
}

}  // namespace
