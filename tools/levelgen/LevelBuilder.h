#pragma once
// Making one level: placing and filling until the grid passes every check.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Grid.h"
#include "Placer.h"

struct LevelSpec {
    int number = 0;
    std::string name;
    int rows = 8;
    int columns = 8;
    std::vector<std::u16string> words;
    PlacementRules rules;
    std::uint64_t seed = 0;
};

struct BuiltLevel {
    std::string text;  // the level file
    std::vector<Placement> placements;
};

// The same seed for the same mode and level on every run, so the files are reproduced.
std::uint64_t LevelSeed(std::string_view mode, int number);

// Retries with further draws of the level's own generator until a grid passes: no blocked word
// reads in any direction, every word reads exactly once, and the game's locator (under the
// current culture) puts every word at its planned cells. Throws when no attempt passes.
BuiltLevel BuildLevel(const LevelSpec& spec, const std::vector<std::u16string>& blocklist);
