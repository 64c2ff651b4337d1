/*
 * Turns game milestones and raw impression data into analytics calls; levels outside the milestone
 * list are dropped silently.
 */
#include "Advertisment/AnalyticsProvider.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/storage/Json.h"

void AnalyticsProvider::OnClassicLevelEnd(int levelNum) {
    if (std::find(LevelsToSendAnalytics.begin(), LevelsToSendAnalytics.end(), levelNum) ==
        LevelsToSendAnalytics.end())
        return;
    // Levels 1 and 5 report as "Level1" and "Level5", the other milestones in lower case, such as
    // "level10".
    const std::string name =
        engine::Format("{0}evel{1}", levelNum == 1 || levelNum == 5 ? "L" : "l", levelNum);
    engine::Analytics::ReportEvent(name);
    engine::Log::Info("Reported Event: " + name);
}

void AnalyticsProvider::ReportAdRevenue(const std::string& rawData) {
    const auto document = engine::json::Parse(rawData);
    RevenueData data;
    engine::json::ReadMember(document, "revenueUSD", data.revenueUSD, [](const engine::Json& value) {
        // Throwing here skips the report below, so a quoted number such as "0.01" sends nothing.
        if (!value.is_number()) throw engine::JsonReadError("\"revenueUSD\" is not a number");
        return value.get<double>();
    });
    engine::Analytics::ReportAdRevenue(data.revenueUSD, "USD");
}
