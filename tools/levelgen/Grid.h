#pragma once
// A letter grid while a level is being made, the eight reading directions and the runs read in it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Array2D.h"
#include "engine/core/Math.h"

// In the order the game's locator walks them from every cell.
enum Direction { Right, Left, Down, Up, DownRight, UpRight, DownLeft, UpLeft, DirectionCount };

inline constexpr std::array<engine::Vector2Int, DirectionCount> Steps = {
    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

// How often each direction is drawn for a word; zero never.
using DirectionWeights = std::array<int, DirectionCount>;

// Lower-case letters [row, column]; EmptyCell where nothing stands yet.
using Letters = engine::Array2D<char16_t>;
inline constexpr char16_t EmptyCell = 0;

struct Placement {
    std::u16string word;
    engine::Vector2Int start;  // the first letter's cell (x = column, y = row)
    Direction direction = Right;

    // From the first letter to the last.
    std::vector<engine::Vector2Int> Cells() const;
};

// Whether the text stands in the grid from start, one step at a time.
bool ReadsAt(const Letters& letters, std::u16string_view text, engine::Vector2Int start,
             engine::Vector2Int step);
// The number of places and directions from which the text can be read.
int CountReadings(const Letters& letters, std::u16string_view text);
