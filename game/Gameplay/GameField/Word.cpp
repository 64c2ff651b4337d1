/*
 * Writes and reads a word's progress as JSON, and finds or marks entries by text or by position.
 * The marking operations change the shared array in place, so every holder of the pointer sees the
 * change at once. The text operations treat repeated words alike, whereas the position form
 * touches a single entry.
 */
#include "Gameplay/GameField/Word.h"

#include <algorithm>
#include <stdexcept>

namespace json = engine::json;

namespace {

// An empty array passes: text searches then find nothing and text marks change nothing.
std::vector<Word>& Require(const WordArray& words) {
    if (!words) throw std::invalid_argument("WordExtensions: the word array is null");
    return *words;
}

}  // namespace

// The keys must match those in WordFromJson: a key renamed on one side would read back as the
// default, without an error.
void WordToJson(json::Writer& writer, const Word& word) {
    const auto cell = [&](engine::Vector2Int index) { writer.Cell(index); };
    const auto number = [&](int position) { writer.Int(position); };
    writer.BeginObject();
    writer.Key("word").Text(word.word);
    writer.Key("indexes").NullableArray(word.indexes, cell);
    writer.Key("isUnlocked").Bool(word.isUnlocked);
    writer.Key("isHighlighted").Bool(word.isHighlighted);
    writer.Key("hidden").Bool(word.hidden);
    writer.Key("hiddenLetters").NullableArray(word.hiddenLetters, number);
    writer.EndObject();
}

Word WordFromJson(const engine::Json& value) {
    Word word;
    json::ReadMember(value, "word", word.word, json::ReadText);
    json::ReadMember(value, "indexes", word.indexes, [](const engine::Json& cells) {
        return json::ReadOptionalArray<engine::Vector2Int>(cells, json::ReadCell);
    });
    json::ReadMember(value, "isUnlocked", word.isUnlocked, json::ReadBool);
    json::ReadMember(value, "isHighlighted", word.isHighlighted, json::ReadBool);
    json::ReadMember(value, "hidden", word.hidden, json::ReadBool);
    json::ReadMember(value, "hiddenLetters", word.hiddenLetters, [](const engine::Json& letters) {
        return json::ReadOptionalArray<int>(letters, json::ReadInt);
    });
    return word;
}

// If a text is listed twice and one entry was unlocked by position, this stays true until the
// other is unlocked too.
bool WordExtensions::CanUnlockWord(const WordArray& words, std::u16string_view word) {
    const auto& entries = Require(words);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Word& entry) { return entry.word == word && !entry.isUnlocked; });
}

void WordExtensions::UnlockWord(const WordArray& words, std::u16string_view word) {
    for (Word& entry : Require(words))
        if (entry.word == word) entry.isUnlocked = true;
}

void WordExtensions::UnlockWord(const WordArray& words, int position) {
    auto& entries = Require(words);
    // Vector indexing does no range check of its own, so the bounds are tested first; with 3
    // entries, 0 to 2 pass.
    if (position < 0 || position >= static_cast<int>(entries.size()))
        throw std::out_of_range("WordExtensions: no word at position " + std::to_string(position));
    entries[position].isUnlocked = true;
}

void WordExtensions::HighlightWord(const WordArray& words, std::u16string_view word) {
    for (Word& entry : Require(words))
        if (entry.word == word) entry.isHighlighted = true;
}
