#pragma once
// A word of the level in play as a mode tracks it, and the operations the modes judge and mark
// words with.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/storage/Json.h"

struct Word {
    std::u16string word{};
    // Cells from the first letter to the last; absent when the level could not place the word.
    std::optional<std::vector<engine::Vector2Int>> indexes{};
    bool isUnlocked = false;
    bool isHighlighted = false;
    bool hidden = false;
    // A shuffled order of the letter positions; the first entries are shown as coins.
    std::optional<std::vector<int>> hiddenLetters{};

    bool operator==(const Word&) const = default;
};

// The mode and its save record hold the same array, so progress reaches the save as it changes.
// Null stands for no array.
using WordArray = std::shared_ptr<std::vector<Word>>;

void WordToJson(engine::json::Writer& writer, const Word& word);
// Missing keys leave their members at their defaults; throws engine::JsonReadError on a bad value.
Word WordFromJson(const engine::Json& value);

// Text comparison is whole-string and ordinal. Every operation throws std::invalid_argument for a
// null array.
class WordExtensions {
public:
    // Some entry has this text and is not found yet.
    static bool CanUnlockWord(const WordArray& words, std::u16string_view word);
    // Marks every entry of this text found.
    static void UnlockWord(const WordArray& words, std::u16string_view word);
    // Marks the entry at the position found; std::out_of_range outside the array.
    static void UnlockWord(const WordArray& words, int position);
    // Marks every entry of this text as having had a find-letter hint.
    static void HighlightWord(const WordArray& words, std::u16string_view word);
};
