/*
 * Turns JSON text or a key=value list into settings laid over a given base. Both parsers pass
 * their numbers through Set, which checks the range and stores the value, so the limits are the
 * same for either source. They work on their own copy of the base, so a throw halfway leaves the
 * caller's settings untouched. They differ on unknown keys: JSON skips them, the option text
 * rejects them.
 */
#include "engine/services/AdSettings.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// One rule for both sources: a key names a setting and its value must lie in the setting's range.
void Set(AdSettings& settings, std::string_view key, double value) {
    // The finite check matters because from_chars accepts "inf", which would otherwise pass the
    // latency test of 0 or more.
    const auto require = [&](bool valid, const char* range) {
        if (!std::isfinite(value) || !valid)
            throw std::invalid_argument("ad setting \"" + std::string(key) + "\" must be " + range);
    };
    if (key == "latency") {
        require(value >= 0, "0 or more seconds");
        settings.latency = value;
    } else if (key == "fill") {
        require(value >= 0 && value <= 1, "between 0 and 1");
        settings.fill = value;
    } else if (key == "showFailure") {
        require(value >= 0 && value <= 1, "between 0 and 1");
        settings.showFailure = value;
    } else {
        throw std::invalid_argument("unknown ad setting \"" + std::string(key) +
                                    "\" (known: latency, fill, showFailure)");
    }
}

// Must name the same keys as Set: one missing here would be silently ignored in JSON though the
// option text accepts it.
bool IsKnown(std::string_view key) {
    return key == "latency" || key == "fill" || key == "showFailure";
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

double ParseNumber(std::string_view key, std::string_view text) {
    double value = 0;
    // Parsing stops at the first character that does not fit, so the end is compared too: "0.5s"
    // stops at the s and is rejected.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("ad setting \"" + std::string(key) + "\" needs a number, got \"" +
                                    std::string(text) + "\"");
    return value;
}

}  // namespace

AdSettings AdSettings::FromJson(std::string_view text, AdSettings base) {
    // With exceptions turned off, broken JSON comes back as a discarded value, and callers see
    // std::invalid_argument rather than the library's own error.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw std::invalid_argument("ad settings must be a JSON object");
    for (const auto& [key, value] : document.items()) {
        // Skipped before the type check, so an unknown key may hold text or an object.
        if (!IsKnown(key)) continue;
        if (!value.is_number()) throw std::invalid_argument("ad setting \"" + key + "\" needs a number");
        Set(base, key, value.get<double>());
    }
    return base;
}

AdSettings AdSettings::FromOption(std::string_view text, AdSettings base) {
    while (!text.empty()) {
        const auto comma = text.find(',');
        const auto item = Trim(text.substr(0, comma));
        // "latency=0.5, fill=0.8" splits at index 11 and leaves " fill=0.8", whose space Trim
        // removes. A trailing comma leaves nothing and ends the loop, while a doubled comma yields
        // an empty item that fails for lack of '='.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const auto equals = item.find('=');
        if (equals == std::string_view::npos)
            throw std::invalid_argument("ad setting \"" + std::string(item) + "\" needs the form key=value");
        const auto key = Trim(item.substr(0, equals));
        // Items apply from left to right, so a repeated key takes its last value.
        Set(base, key, ParseNumber(key, Trim(item.substr(equals + 1))));
    }
    return base;
}

}  // namespace engine
