#pragma once
// The program's command-line options.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    std::optional<int> frames;                 // stop after this many frames
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> input;  // a script of input to play
    std::optional<std::filesystem::path> frameLog;  // every frame's times
    std::filesystem::path dataDir;             // empty: the user's data folder
    std::filesystem::path assetsDir;
    std::string ads;                           // the stand-in ad network's settings
    std::uint64_t seed = 0;
    bool seedGiven = false;
    bool help = false;
};

// Throws std::invalid_argument with a message for the user on a bad option.
AppOptions ParseOptions(const std::vector<std::string>& arguments);

extern const char* const UsageText;
