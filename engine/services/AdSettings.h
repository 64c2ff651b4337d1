#pragma once
// How the stand-in ad network behaves: how long a load takes, how often it fills and how often a
// show fails. Read from "ads.json" in the data folder and the app's command-line option.
#include <string_view>

namespace engine {

struct AdSettings {
    // Seconds of real time from a load request to its answer.
    double latency = 1.0;
    // The share of loads that deliver an ad (0 to 1); the others fail with no fill.
    double fill = 1.0;
    // The share of shows that fail (0 to 1).
    double showFailure = 0.0;

    // {"latency": 1.0, "fill": 1.0, "showFailure": 0.0} over `base`: missing keys keep base's
    // values, unknown keys are ignored. Throws std::invalid_argument saying what is wrong.
    static AdSettings FromJson(std::string_view text, AdSettings base);
    // "latency=0.5,fill=0.8,showFailure=0.1" over `base`, the same keys as the file.
    // Throws std::invalid_argument saying what is wrong.
    static AdSettings FromOption(std::string_view text, AdSettings base);
};

}  // namespace engine
