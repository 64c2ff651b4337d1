/*
 * Builds the JSON impression report for an ad from its format and unit id, and queues callbacks on
 * the runtime's task queue.
 */
#include "engine/services/AdTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"

namespace engine::ads {
namespace {

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

// What the stand-in pays per impression, in US dollars.
double Revenue(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return 0.0004;
        case AdFormat::Interstitial:
            return 0.012;
        case AdFormat::Rewarded:
            return 0.018;
    }
    return 0;
}

}  // namespace

ImpressionData MakeImpression(AdFormat format, const std::string& adUnitId) {
    const double revenue = Revenue(format);
    // The ordered type writes keys in the order listed. Both revenue keys carry the same amount
    // because the currency is already USD; a banner reports 0.0004 in each.
    nlohmann::ordered_json report = {
        {"adType", FormatName(format)}, {"adUnitId", adUnitId}, {"network", "stand-in"}, {"currency", "USD"},
        {"precision", "estimated"},     {"revenue", revenue},   {"revenueUSD", revenue}};
    return ImpressionData{report.dump()};
}

void Post(std::function<void()> action) {
    // Without a runtime the action is dropped, not run, so callers cannot count on it.
    if (Runtime::Exists()) Runtime::Current().Post(std::move(action));
}

}  // namespace engine::ads
