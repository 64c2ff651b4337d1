#pragma once
// Placing a level's words in an empty grid and filling the cells that are left.
#include <optional>
#include <string>
#include <vector>

#include "Grid.h"
#include "engine/core/Random.h"

struct PlacementRules {
    // One entry per word, in the words' order.
    std::vector<DirectionWeights> directions;
    // Whether words may cross on a shared letter; where they may, crossings are preferred.
    bool shareLetters = true;
};

// Places the words (longest first) into the empty grid, writing their letters; the placements
// come back in the words' order. Nothing when some word finds no free run.
std::optional<std::vector<Placement>> PlaceWords(Letters& letters, const std::vector<std::u16string>& words,
                                                 const PlacementRules& rules,
                                                 engine::RandomGenerator& random);

// Fills every empty cell with a letter drawn by its frequency in Russian text.
void FillEmptyCells(Letters& letters, engine::RandomGenerator& random);
