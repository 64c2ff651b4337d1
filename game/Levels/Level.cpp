/*
 * Reads a level's JSON into a lower-cased word list and a letter grid whose cells know whether a
 * word runs through them. Parse checks the shape of the text, and the constructor then insists on
 * both the words and the grid. GetUsableIndexes walks from the cells in eight directions, storing
 * each match's cells in its word and returning them so that GetLetterUsage can flag the grid.
 * There are two walks, one using the culture's prefix test and a faster one on code units, and
 * they must find the same words.
 */
#include "Levels/Level.h"

#include <algorithm>

#include "engine/storage/Json.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"

namespace {

using engine::Json;
using engine::Vector2Int;

// Every walk's step, in the order the walks from one cell run: right, left, down, up, down-right,
// up-right, down-left, up-left. Later walks win when they find the same word.
constexpr Vector2Int kDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

[[noreturn]] void Fail(const std::string& what) {
    throw LevelFormatError(what);
}

std::string Cell(std::size_t row, std::size_t column) {
    return "cell [" + std::to_string(row) + ", " + std::to_string(column) + "] of \"result\"";
}

std::u16string Text(const Json& value, const std::string& what) {
    if (!value.is_string()) Fail(what + " is not a string");
    return engine::ToUtf16(value.get_ref<const std::string&>());
}

engine::Array2D<char16_t> ParseGrid(const Json& rows) {
    if (!rows.is_array()) Fail("\"result\" is not an array of rows");
    // Row 0 passes through the array test first, so the later rows can be compared with its
    // length. An empty \"result\" passes and gives a grid of 0 by 0.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (!rows[row].is_array()) Fail("row " + std::to_string(row) + " of \"result\" is not an array");
        if (rows[row].size() != rows[0].size()) {
            Fail("row " + std::to_string(row) + " of \"result\" has " + std::to_string(rows[row].size()) +
                 " cells, the first row " + std::to_string(rows[0].size()));
        }
    }
    const std::size_t columns = rows.empty() ? 0 : rows[0].size();
    engine::Array2D<char16_t> grid(static_cast<int>(rows.size()), static_cast<int>(columns));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < columns; ++column) {
            const std::u16string letter = Text(rows[row][column], Cell(row, column));
            // The count is in UTF-16 units, so an empty string is refused, and so is a character
            // that needs a surrogate pair.
            if (letter.size() != 1) Fail(Cell(row, column) + " is not exactly one character");
            grid(static_cast<int>(row), static_cast<int>(column)) = letter[0];
        }
    }
    return grid;
}

std::vector<std::optional<std::u16string>> ParseWords(const Json& words) {
    if (!words.is_array()) Fail("\"words\" is not an array");
    std::vector<std::optional<std::u16string>> result;
    result.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A null entry is kept as an empty optional so that the positions still match the file;
        // the constructor refuses it and names its index.
        if (words[i].is_null()) {
            result.emplace_back();
        } else {
            result.emplace_back(Text(words[i], "entry " + std::to_string(i) + " of \"words\""));
        }
    }
    return result;
}

// The value of key, or null when the file lacks it (a null value reads the same).
const Json* Find(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

Level::ParsedLevel Parse(const std::string& text) {
    Json json;
    try {
        // A syntax error is turned into LevelFormatError, the same type the shape checks throw.
        json = engine::json::Parse(text);
    } catch (const engine::JsonReadError& error) {
        Fail(std::string("not JSON: ") + error.what());
    }
    if (!json.is_object()) Fail("not a JSON object");
    Level::ParsedLevel parsed;
    // Looked up without Find, so a null \"level\" fails as not a number, whereas a null name, grid
    // or word list counts as missing.
    if (const auto found = json.find("level"); found != json.end()) {
        if (!found->is_number()) Fail("\"level\" is not a number");
        // Rounded to float the way the save document's floats are, also beyond float's range.
        parsed.level = engine::json::ReadFloat(*found);
    }
    if (const Json* name = Find(json, "name")) {
        if (!name->is_string()) Fail("\"name\" is not a string");
        parsed.name = name->get<std::string>();
    }
    if (const Json* result = Find(json, "result")) parsed.result = ParseGrid(*result);
    if (const Json* words = Find(json, "words")) parsed.words = ParseWords(*words);
    return parsed;
}

}  // namespace

Level::Level(const engine::TextAssetPtr& jsonFile) : Level(jsonFile.get()) {}

Level::Level(const engine::TextAsset* jsonFile, WordSearch search) {
    if (jsonFile == nullptr) Fail("no level text");
    ParsedLevel parsed = Parse(jsonFile->text);
    InnerNumber = parsed.level;
    Name = std::move(parsed.name);
    if (!parsed.words) Fail("no \"words\" list");
    const engine::Culture& culture = engine::Culture::Current();
    Words.reserve(parsed.words->size());
    for (std::size_t i = 0; i < parsed.words->size(); ++i) {
        const auto& word = (*parsed.words)[i];
        if (!word) Fail("entry " + std::to_string(i) + " of \"words\" is null");
        // Lowered with the same culture as the grid's letters, since the walks compare the two
        // directly.
        Words.push_back({culture.ToLower(*word), std::nullopt});
    }
    if (!parsed.result) Fail("no \"result\" grid");
    // Must follow the loop above: the search writes the found cells into the entries of Words.
    LetterField = GetLetterUsage(*parsed.result, Words, search);
}

engine::Array2D<Level::Letter> Level::GetLetterUsage(const engine::Array2D<char16_t>& letterField,
                                                     std::vector<Word>& fieldWords, WordSearch search) {
    const std::vector<Vector2Int> usedIndexes = GetUsableIndexes(letterField, fieldWords, search);
    const engine::Culture& culture = engine::Culture::Current();
    engine::Array2D<Letter> letters(letterField.rows(), letterField.columns());
    for (int row = 0; row < letterField.rows(); ++row) {
        for (int column = 0; column < letterField.columns(); ++column) {
            letters(row, column).letter = culture.ToLower(letterField(row, column));
        }
    }
    // A cell where words cross is listed more than once, and setting its flag again changes
    // nothing. The row is cell.y and the column cell.x.
    for (const Vector2Int cell : usedIndexes) letters(cell.y, cell.x).oqupiedByWord = true;
    return letters;
}

namespace {

// When every word and every lower-cased cell collates ordinally, the culture's prefix test of a
// word against the walk's letters is exactly a comparison of code units.
bool PrefixTestIsByCodeUnits(const engine::Culture& culture, const engine::Array2D<char16_t>& lowered,
                             const std::vector<Level::Word>& words) {
    // A single word or letter that fails sends the whole grid to the culture walk, because both
    // walks are never mixed within one level.
    for (const auto& word : words) {
        if (!culture.CollatesOrdinally(word.wordText)) return false;
    }
    for (const char16_t letter : lowered) {
        if (!culture.CollatesOrdinally(std::u16string_view(&letter, 1))) return false;
    }
    return true;
}

}  // namespace

std::vector<Vector2Int> Level::GetUsableIndexes(const engine::Array2D<char16_t>& letterField,
                                                std::vector<Word>& fieldWords, WordSearch search) {
    const engine::Culture& culture = engine::Culture::Current();
    engine::Array2D<char16_t> lowered(letterField.rows(), letterField.columns());
    for (int row = 0; row < letterField.rows(); ++row) {
        for (int column = 0; column < letterField.columns(); ++column) {
            lowered(row, column) = culture.ToLower(letterField(row, column));
        }
    }
    const bool byCodeUnits =
        search == WordSearch::Fastest && PrefixTestIsByCodeUnits(culture, lowered, fieldWords);
    std::vector<Vector2Int> indexes;
    std::vector<Word*> beginning, candidates;
    for (int row = 0; row < letterField.rows(); ++row) {
        for (int column = 0; column < letterField.columns(); ++column) {
            // The culture walk lowers the letters itself and so receives the original grid; the
            // code-unit walk receives the lowered copy.
            if (!byCodeUnits) {
                for (const Vector2Int direction : kDirections) {
                    const auto cells = GetWordFromLetter(letterField, {column, row}, direction, fieldWords);
                    indexes.insert(indexes.end(), cells.begin(), cells.end());
                }
                continue;
            }
            beginning.clear();
            for (auto& word : fieldWords) {
                // The test for an empty word has to come first, as the comparison reads the word's
                // first letter.
                if (!word.wordText.empty() && word.wordText[0] == lowered(row, column))
                    beginning.push_back(&word);
            }
            // No walk from a cell that begins no word takes a cell.
            if (beginning.empty()) continue;
            for (const Vector2Int direction : kDirections) {
                // The walk strikes words off this list, so each direction needs a fresh copy. The
                // pointers lead into fieldWords, which must not grow or shrink during the search.
                candidates = beginning;
                const auto cells =
                    GetWordFromLetterByCodeUnits(lowered, {column, row}, direction, candidates);
                indexes.insert(indexes.end(), cells.begin(), cells.end());
            }
        }
    }
    return indexes;
}

// Takes letters for as long as some word begins with the text so far, then asks whether that text
// is a whole word. With the words car and cart, the cells c, a, r, t give cart, while c, a, r, x
// give car: carx begins no word, so the x is dropped again.
std::vector<Vector2Int> Level::GetWordFromLetter(const engine::Array2D<char16_t>& letters,
                                                 Vector2Int startIndex, Vector2Int direction,
                                                 std::vector<Word>& fieldWords) {
    const engine::Culture& culture = engine::Culture::Current();
    std::u16string text;
    // The walk's cells are startIndex + direction * i; they are listed only when it finds a word.
    int length = 0;
    for (Vector2Int cell = startIndex; letters.Contains(cell.y, cell.x); cell = cell + direction, ++length) {
        text.push_back(culture.ToLower(letters(cell.y, cell.x)));
        const bool continues = std::any_of(fieldWords.begin(), fieldWords.end(), [&](const Word& word) {
            return culture.IsPrefix(word.wordText, text);
        });
        // Leaving by break skips the loop's ++length, so after the pop length still equals the
        // number of letters in text.
        if (!continues) {
            text.pop_back();
            break;
        }
    }
    // A walk that took no cell has found nothing, not even an empty word.
    if (length == 0) return {};
    // Of two equal words the first in the list takes the cells.
    const auto match = std::find_if(fieldWords.begin(), fieldWords.end(),
                                    [&](const Word& word) { return word.wordText == text; });
    if (match == fieldWords.end()) return {};
    std::vector<Vector2Int> cells;
    cells.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) cells.push_back(startIndex + direction * i);
    // Replaces the cells of an earlier walk. For anna in columns 0 to 3 of a row, the walk to the
    // right stores 0, 1, 2, 3, and the later walk to the left from column 3 leaves 3, 2, 1, 0.
    match->letterIndexes = cells;
    return cells;
}

// Does the work of GetWordFromLetter by narrowing a list instead of testing all words at each
// step. The caller must pass words that begin with the start cell's letter, in the level's order,
// so that the first of equal words wins here too.
std::vector<Vector2Int> Level::GetWordFromLetterByCodeUnits(const engine::Array2D<char16_t>& letters,
                                                            Vector2Int startIndex, Vector2Int direction,
                                                            std::vector<Word*>& candidates) {
    // The start cell's letter begins every candidate; each later cell keeps those it continues.
    std::size_t length = 1;
    for (Vector2Int cell = startIndex + direction; letters.Contains(cell.y, cell.x);
         cell = cell + direction, ++length) {
        const char16_t letter = letters(cell.y, cell.x);
        const auto continues = [&](const Word* word) {
            // length is both the number of cells taken and the index of the next letter. With car
            // and cart on c, a, r, t, the t arrives at length 3: car has no letter there and drops
            // out, cart stays.
            return word->wordText.size() > length && word->wordText[length] == letter;
        };
        // Tested before anything is erased, so a letter that fits no candidate ends the walk with
        // the list intact. On c, a, r, x both car and cart are still there, and car can be matched
        // below.
        if (std::none_of(candidates.begin(), candidates.end(), continues)) break;
        std::erase_if(candidates, [&](const Word* word) { return !continues(word); });
    }
    // The remaining candidates agree with the walk in their first length letters, so one of
    // exactly that length is the walk's text.
    const auto match = std::find_if(candidates.begin(), candidates.end(),
                                    [&](const Word* word) { return word->wordText.size() == length; });
    if (match == candidates.end()) return {};
    std::vector<Vector2Int> cells;
    cells.reserve(length);
    for (std::size_t i = 0; i < length; ++i) cells.push_back(startIndex + direction * static_cast<int>(i));
    (*match)->letterIndexes = cells;
    // Returned as well as stored, so these cells are flagged in the grid even if a later walk
    // replaces the word's own list.
    return cells;
}
