#include "Placer.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace {

// A crossing makes a run this many times likelier to be drawn than a free one.
constexpr int CrossingBonus = 3;

// Letter frequencies in Russian text, per ten thousand letters; "ё" is written as "е".
constexpr std::pair<char16_t, int> LetterFrequencies[] = {
    {u'о', 1097}, {u'е', 845}, {u'а', 801}, {u'и', 735}, {u'н', 670}, {u'т', 626}, {u'с', 547}, {u'р', 473},
    {u'в', 454},  {u'л', 440}, {u'к', 349}, {u'м', 321}, {u'д', 298}, {u'п', 281}, {u'у', 262}, {u'я', 201},
    {u'ы', 190},  {u'ь', 174}, {u'г', 170}, {u'з', 165}, {u'б', 159}, {u'ч', 144}, {u'й', 121}, {u'х', 97},
    {u'ж', 94},   {u'ш', 73},  {u'ю', 64},  {u'ц', 48},  {u'щ', 36},  {u'э', 32},  {u'ф', 26},  {u'ъ', 4},
};

struct Candidate {
    Placement placement;
    int weight = 0;  // crossings make a run likelier
};

// How many cells of the run are already taken by letters that fit, or -1 when the run does not fit:
// it leaves the grid, meets another letter, or runs along another word for more than one cell.
int SharedCells(const Letters& letters, const Placement& run, const std::vector<Placement>& placed) {
    int shared = 0;
    const auto cells = run.Cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto cell = cells[i];
        if (!letters.Contains(cell.y, cell.x)) return -1;
        const char16_t present = letters(cell.y, cell.x);
        if (present == EmptyCell) continue;
        if (present != run.word[i]) return -1;
        ++shared;
    }
    for (const Placement& other : placed) {
        const auto otherCells = other.Cells();
        const auto common = std::ranges::count_if(cells, [&](engine::Vector2Int cell) {
            return std::ranges::find(otherCells, cell) != otherCells.end();
        });
        if (common > 1) return -1;
    }
    return shared;
}

// The runs of one direction where the word fits.
std::vector<Candidate> Candidates(const Letters& letters, const std::u16string& word, Direction direction,
                                  bool shareLetters, const std::vector<Placement>& placed) {
    std::vector<Candidate> candidates;
    for (int row = 0; row < letters.rows(); ++row) {
        for (int column = 0; column < letters.columns(); ++column) {
            Placement run{word, {column, row}, direction};
            const int shared = SharedCells(letters, run, placed);
            if (shared < 0 || (shared > 0 && !shareLetters)) continue;
            candidates.push_back({std::move(run), 1 + CrossingBonus * shared});
        }
    }
    return candidates;
}

// One item, drawn with a chance proportional to its weight.
template <class Item, class WeightOf>
const Item& Draw(const std::vector<Item>& items, WeightOf weightOf, engine::RandomGenerator& random) {
    int total = 0;
    for (const Item& item : items) total += weightOf(item);
    int ticket = random.Range(0, total);
    for (const Item& item : items) {
        ticket -= weightOf(item);
        if (ticket < 0) return item;
    }
    return items.back();
}

}  // namespace

std::optional<std::vector<Placement>> PlaceWords(Letters& letters, const std::vector<std::u16string>& words,
                                                 const PlacementRules& rules,
                                                 engine::RandomGenerator& random) {
    std::vector<std::size_t> order(words.size());
    std::iota(order.begin(), order.end(), 0);
    // Long words have the fewest places, so they go first.
    std::ranges::stable_sort(order,
                             [&](std::size_t a, std::size_t b) { return words[a].size() > words[b].size(); });

    std::vector<Placement> placed;
    std::vector<Placement> byWord(words.size());
    for (std::size_t index : order) {
        // The direction is drawn first, so that the weights hold however many runs each one offers.
        std::array<std::vector<Candidate>, DirectionCount> byDirection;
        std::vector<int> directions;
        for (int d = 0; d < DirectionCount; ++d) {
            if (rules.directions[index][d] <= 0) continue;
            byDirection[d] =
                Candidates(letters, words[index], static_cast<Direction>(d), rules.shareLetters, placed);
            if (!byDirection[d].empty()) directions.push_back(d);
        }
        if (directions.empty()) return std::nullopt;
        const int direction = Draw(
            directions, [&](int d) { return rules.directions[index][d]; }, random);
        const Placement& chosen =
            Draw(
                byDirection[direction], [](const Candidate& c) { return c.weight; }, random)
                .placement;
        const auto cells = chosen.Cells();
        for (std::size_t i = 0; i < cells.size(); ++i) letters(cells[i].y, cells[i].x) = chosen.word[i];
        placed.push_back(chosen);
        byWord[index] = chosen;
    }
    return byWord;
}

void FillEmptyCells(Letters& letters, engine::RandomGenerator& random) {
    static const std::vector<std::pair<char16_t, int>> frequencies(std::begin(LetterFrequencies),
                                                                   std::end(LetterFrequencies));
    for (char16_t& cell : letters)
        if (cell == EmptyCell)
            cell = Draw(
                       frequencies, [](const auto& entry) { return entry.second; }, random)
                       .first;
}
