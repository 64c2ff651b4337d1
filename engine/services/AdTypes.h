#pragma once
// The values that pass between the game and the stand-in ad network.
#include <string>

#include "engine/core/Math.h"
#include "engine/services/AdDisplay.h"

namespace engine {

// A banner request; the stand-in asks for nothing beyond the unit's own id.
struct AdRequest {};

// What an interstitial or rewarded loader needs for one load.
struct AdRequestConfiguration {
    std::string adUnitId;
};

struct AdSize {
    int width = 0;
    int height = 0;
    // The standard phone banner.
    static constexpr AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { BottomCenter };

struct AdError {
    std::string description;
};

// The network's report of one impression as JSON text: "revenueUSD" among other keys.
struct ImpressionData {
    std::string rawJson;
};

struct AdReward {
    int amount = 0;
    std::string type;
};

namespace ads {
// The impression report of one ad of the stand-in network.
ImpressionData MakeImpression(AdFormat format, const std::string& adUnitId);
// Runs on the main thread from the runtime's task queue, unless the runtime has ended.
void Post(std::function<void()> action);
}  // namespace ads

}  // namespace engine
