// The stand-in analytics service and the machine's network reachability.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"
#include "engine/services/NetworkReachability.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::Analytics;
using engine::AnalyticsConfig;

namespace {

// The form Activate accepts: lowercase hex digits in groups of 8, 4, 4, 4 and 12 joined by dashes.
// The last four characters, cdef, are the part that the test of the written record looks for.
constexpr const char* Key = "0123abcd-4567-89ef-0123-456789abcdef";

// Member order matters: the folder is built first because the runtime's options take its path, and
// members go in reverse order, so the folder outlives the runtime that writes into it.
class AnalyticsTest : public ::testing::Test {
protected:
    // Reads the record back as one JSON value a line. A file that was never made gives an empty
    // list, because getline fails at once; a line that is not JSON makes parse throw, which fails
    // the test.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder.path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    TempFolder folder;
    engine::Runtime runtime{{.dataFolder = folder.path(), .assetsFolder = {}, .seed = 1}};
    LogCapture log;
};

TEST_F(AnalyticsTest, EachCallIsOneLineInOrder) {
    AnalyticsConfig config(Key);
    config.firstActivationAsUpdate = true;
    Analytics::Activate(config);
    Analytics::ReportEvent("Level1");
    Analytics::ReportAdRevenue(0.5, "USD");
    const auto lines = Lines();
    // Fatal on purpose: the indexing below would read past the end if a line were missing.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["type"], "activation");
    EXPECT_EQ(lines[0]["firstActivationAsUpdate"], true);
    EXPECT_EQ(lines[1]["type"], "event");
    EXPECT_EQ(lines[1]["name"], "Level1");
    EXPECT_EQ(lines[2]["type"], "revenue");
    EXPECT_DOUBLE_EQ(lines[2]["amount"].get<double>(), 0.5);
    EXPECT_EQ(lines[2]["currency"], "USD");
    for (const auto& line : lines) EXPECT_TRUE(line["time"].is_string());
}

TEST_F(AnalyticsTest, TheKeyItselfStaysOutOfTheRecord) {
    Analytics::Activate(AnalyticsConfig(Key));
    std::ifstream in(folder.path() / "analytics.jsonl");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the whole key is ruled out; its last four characters do have to appear.
    EXPECT_EQ(text.find(Key), std::string::npos);
    EXPECT_NE(text.find("cdef"), std::string::npos);
}

TEST_F(AnalyticsTest, KeysNotOfTheServiceFormAreRefusedAndNothingIsRecorded) {
    // Each entry breaks the form in one way: empty, uppercase letters, a last group one short, one
    // too long, a digit where the first dash belongs, and a g among the hex digits.
    const char* bad[] = {"",
                         "0123ABCD-4567-89ef-0123-456789abcdef",
                         "0123abcd-4567-89ef-0123-456789abcde",
                         "0123abcd-4567-89ef-0123-456789abcdeff",
                         "0123abcd04567-89ef-0123-456789abcdef",
                         "0123abcg-4567-89ef-0123-456789abcdef"};
    for (const char* key : bad) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Analytics::IsValidApiKey(key));
        Analytics::Activate(AnalyticsConfig(key));
        EXPECT_FALSE(Analytics::IsActive());
    }
    Analytics::ReportEvent("Level1");
    Analytics::ReportAdRevenue(1, "USD");
    EXPECT_TRUE(Lines().empty());
    // Six refused keys give six messages, while the two reports after them share one. The wordings
    // differ by "is", so neither count picks up the other's message.
    EXPECT_EQ(log.Count("Analytics not activated"), 6);
    EXPECT_EQ(log.Count("Analytics is not activated; nothing is recorded"), 1);
}

TEST_F(AnalyticsTest, ConfiguredKeyComesFromTheEnvironmentBeforeTheSettingsFile) {
    // Cleared first, since a value set outside the test would win over the settings file.
    unsetenv(Analytics::ApiKeyVariable);
    EXPECT_EQ(Analytics::ConfiguredApiKey(), "");
    folder.Write("analytics.json", std::string(R"({"apiKey": ")") + Key + "\"}");
    EXPECT_EQ(Analytics::ConfiguredApiKey(), Key);
    // This text is not of the key form, yet it comes back as it is: reading the configured key
    // does not check it; that is left to IsValidApiKey and Activate.
    setenv(Analytics::ApiKeyVariable, "from-environment", 1);
    EXPECT_EQ(Analytics::ConfiguredApiKey(), "from-environment");
    unsetenv(Analytics::ApiKeyVariable);
    // A number in place of the text counts as no key, and the log says so.
    folder.Write("analytics.json", R"({"apiKey": 5})");
    EXPECT_EQ(Analytics::ConfiguredApiKey(), "");
    EXPECT_TRUE(log.Contains("has no \"apiKey\" text"));
}

TEST(NetworkReachabilityTest, OverrideHoldsForItsRuntimeOnly) {
    using engine::NetworkReachability;
    {
        engine::Runtime runtime;
        engine::Network::OverrideReachability(NetworkReachability::NotReachable);
        EXPECT_EQ(engine::Network::Reachability(), NetworkReachability::NotReachable);
        engine::Network::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        EXPECT_EQ(engine::Network::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    engine::Runtime next;
    engine::Network::OverrideReachability(NetworkReachability::NotReachable);
    const auto machine = [] {
        // An empty optional lifts the override, so the call below gives the machine's own answer.
        engine::Network::OverrideReachability(std::nullopt);
        return engine::Network::Reachability();
    }();
    // Picks a value that differs from the machine's, so the final check means something with or
    // without a network: if the machine is NotReachable the override is the local network,
    // otherwise it is NotReachable.
    engine::Network::OverrideReachability(machine == NetworkReachability::NotReachable
                                              ? NetworkReachability::ReachableViaLocalAreaNetwork
                                              : NetworkReachability::NotReachable);
    EXPECT_NE(engine::Network::Reachability(), machine);
}

}  // namespace
