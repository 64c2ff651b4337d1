// The stand-in ad network's settings, from "ads.json" and from the app's option: either refused
// with std::invalid_argument or every value within its range.
#include <cmath>
#include <stdexcept>

#include "FuzzSupport.h"
#include "engine/services/AdSettings.h"

namespace {

void RequireInRange(const engine::AdSettings& settings) {
    fuzz::Require(std::isfinite(settings.latency) && settings.latency >= 0, "the latency is 0 or more seconds");
    fuzz::Require(settings.fill >= 0 && settings.fill <= 1, "the fill lies between 0 and 1");
    fuzz::Require(settings.showFailure >= 0 && settings.showFailure <= 1, "show failures lie between 0 and 1");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);
    try {
        RequireInRange(engine::AdSettings::FromJson(text, {}));
    } catch (const std::invalid_argument&) {
    }
    try {
        RequireInRange(engine::AdSettings::FromOption(text, {}));
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
