// The autosave's work every 2 s: serialise the whole save document and store the text (no flush).
#include <benchmark/benchmark.h>

#include "Levels/PlayerSaveData.h"
#include "engine/storage/Preferences.h"

namespace {

using Letter = FieldSave::FieldLetterSaveData;
using Selection = FieldSave::FieldSelectionSaveData;

// The board's edge: FillLevel uses it for the letter grid and to wrap word numbers onto rows.
constexpr int kSize = 12;
// Two more words than rows, so words 12 and 13 wrap onto rows 0 and 1 and run over the cells of
// words 0 and 1.
constexpr int kWords = 14;

// A 12×12 board whose rows each hold one word, the first ten found with their capsules.
void FillLevel(PlayerSaveData::GameplayLevelInfo& info, int seed) {
    // The modulo keeps each letter within the 32 code points from а to я. With seed 0, row 1 and
    // column 2 give 7 + 6 = 13, which is н.
    engine::Array2D<Letter> letters(kSize, kSize);
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            letters(row, column) = Letter(static_cast<char16_t>(u'а' + (row * 7 + column * 3 + seed) % 32),
                                          row < 10, column < 8, (row + column) % 11 == 0);
    std::vector<Selection> capsules;
    auto words = std::make_shared<std::vector<Word>>();
    for (int i = 0; i < kWords; ++i) {
        const int row = i % kSize;
        // Lengths cycle through 4 to 8, so a word starting at column 0 fits its row of 12.
        const int length = 4 + i % 5;
        std::vector<engine::Vector2Int> cells;
        std::u16string text;
        for (int column = 0; column < length; ++column) {
            cells.emplace_back(column, row);
            text.push_back(letters(row, column).Letter);
        }
        const bool found = i < 10;
        if (found) capsules.emplace_back(i % 6, cells.front(), cells.back());
        words->push_back(
            Word{.word = text,
                 .indexes = cells,
                 .isUnlocked = found,
                 .isHighlighted = i % 4 == 0,
                 .hidden = i < 2,
                 .hiddenLetters = i < 2 ? std::optional<std::vector<int>>({2, 0, 3, 1}) : std::nullopt});
    }
    // The letters are moved away here, so this has to follow the loop that reads them for the
    // words' text. The final 10 matches the ten capsules.
    info.fieldSave = FieldSave(std::move(letters), std::move(capsules),
                               std::make_shared<std::vector<int>>(std::vector<int>{3, 0, 5, 1, 4, 2}), 10);
    info.words = words;
    info.levelId = 40 + seed;
    info.lastCompleteTime = engine::DateTime::FromUnixMicroseconds(1'717'243'200'123'456);
}

// Seeds 0, 1 and 2 shift the letters and give level ids 40, 41 and 42, so the three boards differ.
PlayerSaveData FullDocument() {
    PlayerSaveData data = PlayerSaveData::FirstRun();
    FillLevel(data.clasicGameplayLevelInfo, 0);
    FillLevel(data.blitzGameplayLevelInfo, 1);
    FillLevel(data.quizGameplayLevelInfo, 2);
    data.blitzLevelTimer = 17.25f;
    return data;
}

void BM_SerialiseAndStoreSaveDocument(benchmark::State& state) {
    const PlayerSaveData data = FullDocument();
    engine::Preferences prefs{std::filesystem::path()};
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = ToJson(data);
        // The size is read before the move on the next line, after which the string's content is
        // unspecified.
        bytes = text.size();
        prefs.SetString("SaveData", std::move(text));
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerialiseAndStoreSaveDocument)->Unit(benchmark::kMicrosecond);

}  // namespace
