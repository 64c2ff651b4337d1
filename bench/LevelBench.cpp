// Reading a full-size level: parse and locate 30 Russian words in a 15×15 grid; the search that
// walks by code units from the cells that begin a word against the culture's test at every step.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "Compare.h"
#include "Levels/Level.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"

namespace {

constexpr int kSize = 15;

const std::vector<std::u16string> kWords = {
    u"собака", u"кошка", u"лошадь", u"корова", u"медведь", u"волк", u"лиса",  u"заяц",  u"ёжик",  u"белка",
    u"олень",  u"тигр",  u"слон",   u"жираф",  u"зебра",   u"мышь", u"крыса", u"баран", u"козёл", u"осёл",
    u"утка",   u"гусь",  u"петух",  u"сова",   u"орёл",    u"аист", u"лев",   u"рысь",  u"енот",  u"бобр"};

const engine::Vector2Int kDirections[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                          {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// Places word i in direction i mod 8 at the first random start where it fits, then fills the rest.
engine::Array2D<char16_t> MakeGrid(const std::vector<std::u16string>& words) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, kSize - 1);
    engine::Array2D<char16_t> grid(kSize, kSize, u'\0');
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto& word = words[i];
        const engine::Vector2Int step = kDirections[i % 8];
        for (int attempt = 0; attempt < 10000; ++attempt) {
            const engine::Vector2Int start{coordinate(random), coordinate(random)};
            bool fits = true;
            for (std::size_t k = 0; k < word.size() && fits; ++k) {
                const auto cell = start + step * static_cast<int>(k);
                fits = grid.Contains(cell.y, cell.x) &&
                       (grid(cell.y, cell.x) == u'\0' || grid(cell.y, cell.x) == word[k]);
            }
            if (!fits) continue;
            for (std::size_t k = 0; k < word.size(); ++k) {
                const auto cell = start + step * static_cast<int>(k);
                grid(cell.y, cell.x) = word[k];
            }
            break;
        }
    }
    const std::u16string filler = u"абвгдежзийклмнопрстуфхцчшщыэюя";
    std::uniform_int_distribution<std::size_t> letter(0, filler.size() - 1);
    for (auto& cell : grid) {
        if (cell == u'\0') cell = filler[letter(random)];
    }
    return grid;
}

std::string LevelText(const std::vector<std::u16string>& words, const engine::Array2D<char16_t>& grid) {
    nlohmann::json rows = nlohmann::json::array();
    for (int row = 0; row < grid.rows(); ++row) {
        nlohmann::json cells = nlohmann::json::array();
        for (int column = 0; column < grid.columns(); ++column) {
            cells.push_back(engine::ToUtf8(std::u16string(1, grid(row, column))));
        }
        rows.push_back(cells);
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& word : words) list.push_back(engine::ToUtf8(word));
    return nlohmann::json{{"level", 1}, {"name", "Животные"}, {"result", rows}, {"words", list}}.dump();
}

void ReadLevel(benchmark::State& state, const std::vector<std::u16string>& words) {
    engine::Culture::SetCurrent("ru_RU");
    const engine::TextAsset asset{"bench.json", LevelText(words, MakeGrid(kWords))};
    int located = 0;
    for (auto _ : state) {
        Level level(&asset);
        located = 0;
        for (const auto& word : level.Words) located += word.letterIndexes.has_value();
        benchmark::DoNotOptimize(level);
    }
    state.counters["located"] = located;
}

void BM_ReadLevel(benchmark::State& state) {
    ReadLevel(state, kWords);
}

// The last word holds a soft hyphen, so the ordinal shortcut never applies to it; the shortcut on
// differing first letters still does.
void BM_ReadLevelWithHyphenInAWord(benchmark::State& state) {
    auto words = kWords;
    words.back() = u"бо\u00ADбр";
    ReadLevel(state, words);
}

// The last word starts with a soft hyphen: every prefix test against it goes to the collator.
void BM_ReadLevelWithHyphenFirstInAWord(benchmark::State& state) {
    auto words = kWords;
    words.back() = u"\u00ADбобр";
    ReadLevel(state, words);
}

// Both ways on the same level in one run.
void BM_ReadLevelAgainstTheWalkByCulture(benchmark::State& state) {
    engine::Culture::SetCurrent("ru_RU");
    const engine::TextAsset asset{"bench.json", LevelText(kWords, MakeGrid(kWords))};
    Bench::Compare(
        state, [&] { benchmark::DoNotOptimize(Level(&asset, Level::WordSearch::ByCulture)); },
        [&] { benchmark::DoNotOptimize(Level(&asset)); });
}

BENCHMARK(BM_ReadLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLevelAgainstTheWalkByCulture)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLevelWithHyphenInAWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLevelWithHyphenFirstInAWord)->Unit(benchmark::kMicrosecond);

}  // namespace
