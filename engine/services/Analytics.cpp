/*
 * Appends one JSON line per accepted call to a file in the data folder, and looks up the API key
 * that activation needs. Activate checks the key's form and sets a flag kept per runtime; event
 * and revenue reports pass Accepting, which reads that flag, before Record writes them. Activation
 * has to come first: a report made earlier is dropped, not queued. ConfiguredApiKey activates
 * nothing itself, so its result still has to be passed to Activate.
 */
#include "engine/services/Analytics.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Time.h"
#include "engine/storage/Json.h"

namespace engine {
namespace {

struct AnalyticsState {
    bool active = false;
    // Set by the first report turned away, so a game that keeps reporting while inactive gets one
    // warning, not one per call.
    bool toldInactive = false;
};
PerRuntime<AnalyticsState> state;

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The file is a record of what the service was told; the key itself stays out of it.
std::string Masked(std::string_view key) {
    // Needs at least four characters, or the subtraction wraps and substr throws; Activate gets
    // here only with a key of 36.
    return "…" + std::string(key.substr(key.size() - 4));
}

// Taken by value because the time is added here; ordered_json keeps insertion order, so "type"
// stays first and "time" comes last.
void Record(nlohmann::ordered_json line) {
    const auto& folder = Runtime::Current().options().dataFolder;
    // Without a data folder nothing is written, though the service still counts as active.
    if (folder.empty()) return;
    line["time"] = json::FormatDateTime(Time::Now());
    std::ofstream out(folder / Analytics::FileName, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    // This also catches a file that did not open, since the stream then stays failed through the
    // writes.
    if (!out) Log::Error("Analytics could not write " + (folder / Analytics::FileName).string());
}

bool Accepting() {
    auto& s = state.Get();
    if (s.active) return true;
    if (!s.toldInactive) Log::Warning("Analytics is not activated; nothing is recorded");
    s.toldInactive = true;
    return false;
}

}  // namespace

bool Analytics::IsValidApiKey(std::string_view key) {
    if (key.size() != 36) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        // The four hyphens split 32 digits into groups of 8, 4, 4, 4 and 12, which makes the 36
        // characters.
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? key[i] != '-' : !IsLowerHex(key[i])) return false;
    }
    return true;
}

void Analytics::Activate(const AnalyticsConfig& config) {
    if (!IsValidApiKey(config.apiKey)) {
        Log::Error(config.apiKey.empty()
                       ? std::string("Analytics not activated: no API key (set ") + ApiKeyVariable +
                             " or \"apiKey\" in " + SettingsFileName + " of the data folder)"
                       : std::string("Analytics not activated: the API key is not of the service's form"));
        // Leaves the flag alone, so a bad key after a good one does not switch the service off.
        return;
    }
    state->active = true;
    Record({{"type", "activation"},
            {"apiKey", Masked(config.apiKey)},
            {"firstActivationAsUpdate", config.firstActivationAsUpdate}});
}

bool Analytics::IsActive() {
    return state->active;
}

void Analytics::ReportEvent(std::string_view name) {
    if (Accepting()) Record({{"type", "event"}, {"name", name}});
}

void Analytics::ReportAdRevenue(double amount, std::string_view currency) {
    if (Accepting()) Record({{"type", "revenue"}, {"amount", amount}, {"currency", currency}});
}

std::string Analytics::ConfiguredApiKey() {
    // A variable set to empty text counts as unset, and the search goes on to the files.
    if (const char* key = std::getenv(ApiKeyVariable); key && *key) return key;
    // The player's own setting first, then the one the build ships with.
    const auto& options = Runtime::Current().options();
    std::vector<std::filesystem::path> files;
    if (!options.dataFolder.empty()) files.push_back(options.dataFolder / SettingsFileName);
    if (!options.assetsFolder.empty()) files.push_back(options.assetsFolder / "Config" / SettingsFileName);
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        // With exceptions turned off, malformed text gives a discarded value; that is no object,
        // so it is logged below like a missing key and the next file is tried.
        const auto settings = nlohmann::json::parse(text.str(), nullptr, false);
        if (settings.is_object() && settings.contains("apiKey") && settings["apiKey"].is_string())
            return settings["apiKey"].get<std::string>();
        Log::Error(file.string() + " has no \"apiKey\" text");
    }
    return {};
}

}  // namespace engine
