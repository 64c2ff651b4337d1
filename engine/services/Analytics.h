#pragma once
// The stand-in analytics service: activation, named events and ad revenue, each recorded as one
// JSON line in "analytics.jsonl" of the runtime's data folder.
#include <string>
#include <string_view>

namespace engine {

struct AnalyticsConfig {
    explicit AnalyticsConfig(std::string apiKey) : apiKey(std::move(apiKey)) {}
    std::string apiKey;
    // Count this install as an update of an earlier one.
    bool firstActivationAsUpdate = false;
};

class Analytics {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr const char* SettingsFileName = "analytics.json";
    static constexpr const char* ApiKeyVariable = "FENDRA_ANALYTICS_API_KEY";

    // The service accepts only a key of its own form (a lower-case UUID); with any other the
    // activation is refused and logged, and nothing is recorded until a good one comes.
    static void Activate(const AnalyticsConfig& config);
    static bool IsActive();
    static void ReportEvent(std::string_view name);
    static void ReportAdRevenue(double amount, std::string_view currency);

    // The key the app was given: the environment variable above, else "apiKey" of
    // "analytics.json" in the data folder, else of Config/analytics.json among the assets (the
    // build's own); empty when none has one.
    static std::string ConfiguredApiKey();
    static bool IsValidApiKey(std::string_view key);
};

}  // namespace engine
