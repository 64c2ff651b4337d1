#pragma once
// The stand-in ad network of the running game: its settings, its seeded draws and the display its
// ads appear on. Everything starts afresh with every runtime.
#include <memory>
#include <string_view>

#include "engine/services/AdDisplay.h"
#include "engine/services/AdSettings.h"

namespace engine {

class AdNetwork {
public:
    static constexpr const char* SettingsFileName = "ads.json";

    // The settings in force: the last ones configured, else "ads.json" of the runtime's data folder
    // over the defaults (read on first use; a file that cannot be read is logged and left out).
    static const AdSettings& Settings();
    static void Configure(const AdSettings& settings);
    // The app's command-line option over the settings in force. Throws std::invalid_argument.
    static void ApplyOption(std::string_view text);

    // The headless display until another is set.
    static AdDisplay& Display();
    static void SetDisplay(std::shared_ptr<AdDisplay> display);
    // The display when one has been made; never makes one.
    static AdDisplay* ExistingDisplay();

    // True with the given chance, from the network's own stream (seeded from engine::Random).
    static bool Chance(double probability);
};

}  // namespace engine
