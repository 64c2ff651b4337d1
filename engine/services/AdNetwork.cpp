/*
 * Holds the ad settings, display and random stream of the current runtime, and fills each in on
 * first need. Settings come from Configure or else the data folder's file, and ApplyOption layers
 * command-line text over them. Display falls back to a headless one until SetDisplay supplies
 * another.
 */
#include "engine/services/AdNetwork.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

struct NetworkState {
    std::optional<AdSettings> settings;
    std::shared_ptr<AdDisplay> display;
    std::optional<RandomGenerator> draws;
};
PerRuntime<NetworkState> state;

AdSettings ReadSettingsFile() {
    const auto& folder = Runtime::Current().options().dataFolder;
    if (folder.empty()) return {};
    const auto file = folder / AdNetwork::SettingsFileName;
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return AdSettings::FromJson(text.str(), AdSettings{});
    } catch (const std::invalid_argument& e) {
        Log::Error("Ad settings " + file.string() + " ignored: " + e.what());
        // The defaults returned here are stored by Settings like good values, so a bad file is
        // logged once rather than at each call.
        return {};
    }
}

}  // namespace

const AdSettings& AdNetwork::Settings() {
    auto& s = state.Get();
    if (!s.settings) s.settings = ReadSettingsFile();
    return *s.settings;
}

void AdNetwork::Configure(const AdSettings& settings) {
    state->settings = settings;
}

void AdNetwork::ApplyOption(std::string_view text) {
    // FromOption throws before Configure runs, so bad text leaves the settings in force as they
    // were.
    Configure(AdSettings::FromOption(text, Settings()));
}

AdDisplay& AdNetwork::Display() {
    auto& s = state.Get();
    if (!s.display) s.display = std::make_shared<HeadlessAdDisplay>();
    return *s.display;
}

void AdNetwork::SetDisplay(std::shared_ptr<AdDisplay> display) {
    state->display = std::move(display);
}

AdDisplay* AdNetwork::ExistingDisplay() {
    return state->display.get();
}

bool AdNetwork::Chance(double probability) {
    auto& s = state.Get();
    // The seed is taken at the first draw; later draws leave engine::Random alone.
    if (!s.draws) s.draws.emplace(Random::NewSeed());
    // Drawn even for certain outcomes, so one setting does not shift the stream of the others.
    const double draw = static_cast<double>(s.draws->NextBits() >> 11) / static_cast<double>(1ULL << 53);
    // The draw is at least 0 and below 1, so probability 0 never succeeds and 1 always does.
    return draw < probability;
}

}  // namespace engine
