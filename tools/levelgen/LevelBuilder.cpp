/*
 * Makes a level by drawing random grids until one passes all the checks. Each attempt places the
 * words, fills the remaining cells, rejects unwanted readings and finally parses the generated
 * text with the game's own Level class. The result depends on the spec, its seed and the
 * blocklist.
 */
#include "LevelBuilder.h"

#include <algorithm>
#include <stdexcept>

#include "Levels/Level.h"
#include "Output.h"
#include "engine/storage/TextAsset.h"

namespace {

constexpr int MaxAttempts = 2000;

bool ShowsBlockedWord(const Letters& letters, const std::vector<std::u16string>& blocklist) {
    return std::ranges::any_of(blocklist,
                               [&](const auto& blocked) { return CountReadings(letters, blocked) > 0; });
}

// A word readable twice would be accepted at a place the level does not mark as a word.
bool EachWordReadsOnce(const Letters& letters, const std::vector<std::u16string>& words) {
    return std::ranges::all_of(words, [&](const auto& word) { return CountReadings(letters, word) == 1; });
}

// Whether the game's own reading of the level file locates every word at its placement.
bool LocatedAsPlanned(const std::string& text, const std::vector<Placement>& placements) {
    const engine::TextAsset asset{"generated", text};
    const Level level(&asset);
    // Equal sizes make the index i valid in both lists; the words must also come in the same
    // order.
    if (level.Words.size() != placements.size()) return false;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const auto& located = level.Words[i].letterIndexes;
        if (level.Words[i].wordText != placements[i].word || !located || *located != placements[i].Cells())
            return false;
    }
    return true;
}

}  // namespace

// Mode bytes are mixed in one by one, then the number in a single step. Changing this gives
// existing levels other seeds and so other grids.
std::uint64_t LevelSeed(std::string_view mode, int number) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a, the same on every platform
    for (unsigned char c : mode) hash = (hash ^ c) * 0x100000001b3ULL;
    return (hash ^ static_cast<std::uint64_t>(number)) * 0x100000001b3ULL;
}

BuiltLevel BuildLevel(const LevelSpec& spec, const std::vector<std::u16string>& blocklist) {
    // Created once, outside the loop: each attempt continues the random sequence, while reseeding
    // inside would repeat the same failing grid.
    engine::RandomGenerator random(spec.seed);
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        Letters letters(spec.rows, spec.columns, EmptyCell);
        auto placements = PlaceWords(letters, spec.words, spec.rules, random);
        if (!placements) continue;
        FillEmptyCells(letters, random);
        // Checked only after filling, since random letters can complete a blocked word or a second
        // copy of a level word.
        if (ShowsBlockedWord(letters, blocklist) || !EachWordReadsOnce(letters, spec.words)) continue;
        std::string text = LevelText(spec.number, spec.name, letters, spec.words);
        if (!LocatedAsPlanned(text, *placements)) continue;
        return {std::move(text), std::move(*placements)};
    }
    throw std::runtime_error("level " + std::to_string(spec.number) + " (" + spec.name +
                             "): no grid passed in " + std::to_string(MaxAttempts) + " attempts");
}
