#pragma once
// The game's one door to the analytics service: Classic level milestones and ad revenue.
#include <array>
#include <string>

class AnalyticsProvider {
public:
    struct RevenueData {
        double revenueUSD = 0;
    };

    static constexpr std::array<int, 10> LevelsToSendAnalytics = {1, 5, 10, 20, 30, 50, 100, 200, 500, 1000};

    // Called with the Classic record before the finished level counts.
    static void OnClassicLevelEnd(int levelNum);
    // The impression's JSON text; throws engine::JsonReadError when it is not JSON with a numeric
    // (or missing) "revenueUSD", before anything is reported.
    static void ReportAdRevenue(const std::string& rawData);

    AnalyticsProvider() = delete;
};
