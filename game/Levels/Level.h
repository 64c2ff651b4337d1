#pragma once
// A level file parsed into its letter grid, with every listed word located in the grid.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Levels/FieldSave.h"
#include "engine/core/Array2D.h"
#include "engine/core/Math.h"
#include "engine/storage/TextAsset.h"

// A level text that cannot be read; the message says what is wrong with it.
class LevelFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Level {
public:
    // The file's own shape: keys "level", "name", "result" and "words".
    struct ParsedLevel {
        float level = 0;
        std::optional<std::string> name;
        std::optional<engine::Array2D<char16_t>> result;  // [row, column]
        std::optional<std::vector<std::optional<std::u16string>>> words;
    };

    struct Letter {
        char16_t letter = 0;
        bool oqupiedByWord = false;
        Letter() = default;
        // A cell of a saved board: its letter as stored and whether it belongs to a word.
        explicit Letter(const FieldSave::FieldLetterSaveData& saved)
            : letter(saved.Letter), oqupiedByWord(saved.OqupiedByWord) {}
        bool operator==(const Letter&) const = default;
    };

    struct Word {
        std::u16string wordText;
        // First letter's cell first; null when no walk ended on the word.
        std::optional<std::vector<engine::Vector2Int>> letterIndexes;
        bool operator==(const Word&) const = default;
    };

    // How the words are found. Both give the same cells; Fastest walks by code units from the cells
    // that begin a word whenever the culture's prefix test provably comes down to code units for
    // the level's text, and by the culture's test at every step otherwise.
    enum class WordSearch { Fastest, ByCulture };

    // Throws LevelFormatError for a null asset or a text that is not a level.
    explicit Level(const engine::TextAsset* jsonFile, WordSearch search = WordSearch::Fastest);
    explicit Level(const engine::TextAssetPtr& jsonFile);

    float InnerNumber = 0;
    std::optional<std::string> Name;      // null when the file has no "name"
    engine::Array2D<Letter> LetterField;  // [row, column]
    std::vector<Word> Words;

private:
    static engine::Array2D<Letter> GetLetterUsage(const engine::Array2D<char16_t>& letterField,
                                                  std::vector<Word>& fieldWords, WordSearch search);
    static std::vector<engine::Vector2Int> GetUsableIndexes(const engine::Array2D<char16_t>& letterField,
                                                            std::vector<Word>& fieldWords, WordSearch search);
    static std::vector<engine::Vector2Int> GetWordFromLetter(const engine::Array2D<char16_t>& letters,
                                                             engine::Vector2Int startIndex,
                                                             engine::Vector2Int direction,
                                                             std::vector<Word>& fieldWords);
    // The same walk when the prefix test is a comparison of code units: `candidates` start as the
    // words that begin with the start cell's letter (in list order) and keep those the walk still
    // begins. `letters` are lower-cased already.
    static std::vector<engine::Vector2Int> GetWordFromLetterByCodeUnits(
        const engine::Array2D<char16_t>& letters, engine::Vector2Int startIndex, engine::Vector2Int direction,
        std::vector<Word*>& candidates);
};
