/*
 * Turns a placement into its cells and tests or counts where a text can be read, walking the grid
 * one step at a time.
 */
#include "Grid.h"

std::vector<engine::Vector2Int> Placement::Cells() const {
    std::vector<engine::Vector2Int> cells;
    for (int i = 0; i < static_cast<int>(word.size()); ++i) cells.push_back(start + Steps[direction] * i);
    return cells;
}

bool ReadsAt(const Letters& letters, std::u16string_view text, engine::Vector2Int start,
             engine::Vector2Int step) {
    engine::Vector2Int cell = start;
    for (char16_t c : text) {
        // The bounds test comes first so that no cell outside is read; the grid takes the row (y)
        // before the column (x).
        if (!letters.Contains(cell.y, cell.x) || letters(cell.y, cell.x) != c) return false;
        cell = cell + step;
    }
    return true;
}

// Each start and direction counts separately: a palindrome lying once in the grid counts 2, a
// single letter 8.
int CountReadings(const Letters& letters, std::u16string_view text) {
    int count = 0;
    for (int row = 0; row < letters.rows(); ++row)
        for (int column = 0; column < letters.columns(); ++column)
            for (const auto& step : Steps) count += ReadsAt(letters, text, {column, row}, step);
    return count;
}
