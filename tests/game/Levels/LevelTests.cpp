/*
 * Checks how a level text is parsed, lower-cased and searched for its listed words, and what gets
 * it refused. JSON texts or small letter grids go through the loading helpers into a level; two
 * more helpers turn the located cells and the covered flags into short strings to compare with
 * expected ones. Positions print as x then y, that is column then row, while the grid itself is
 * indexed by row and column. Lower-casing follows the current culture, which is set outside the
 * level and has to be in place before one is built.
 */
#include "Levels/Level.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/text/Culture.h"
#include "engine/text/Utf.h"

namespace {

using engine::Vector2Int;
using Json = nlohmann::json;
using Cells = std::vector<Vector2Int>;

// Rows of a grid as texts, one character a cell, in the file's array-of-rows form.
Json Rows(const std::vector<std::string>& rows) {
    Json result = Json::array();
    for (const auto& row : rows) {
        Json cells = Json::array();
        // Cuts the row by UTF-16 units, so a soft hyphen gets a cell of its own; a character
        // needing two units would be split into two cells.
        for (char16_t c : engine::ToUtf16(row)) cells.push_back(engine::ToUtf8(std::u16string(1, c)));
        result.push_back(cells);
    }
    return result;
}

Level Load(const std::string& text, Level::WordSearch search = Level::WordSearch::Fastest) {
    const engine::TextAsset asset{"level.json", text};
    // The asset dies with this call while the returned level is used afterwards, so a level must
    // not hold on to the pointer.
    return Level(&asset, search);
}

Level Load(const std::vector<std::string>& rows, const std::vector<std::string>& words,
           Level::WordSearch search = Level::WordSearch::Fastest) {
    // The JSON library turns a braced list of pairs that start with a string into an object, so
    // this yields the two keys.
    return Load(Json{{"result", Rows(rows)}, {"words", words}}.dump(), search);
}

// '#' where a cell is covered by a located word, '.' where not.
std::vector<std::string> Coverage(const Level& level) {
    std::vector<std::string> rows;
    for (int row = 0; row < level.LetterField.rows(); ++row) {
        std::string line;
        for (int column = 0; column < level.LetterField.columns(); ++column) {
            line += level.LetterField(row, column).oqupiedByWord ? '#' : '.';
        }
        rows.push_back(line);
    }
    return rows;
}

std::string Describe(const std::optional<Cells>& cells) {
    // A word that was not located has no list at all, which is kept apart here from a list without
    // cells.
    if (!cells) return "null";
    std::string text;
    for (auto cell : cells.value()) text += "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
    return text.empty() ? "empty" : text;
}

class LevelTest : public ::testing::Test {
protected:
    // Set before each test because a test below switches to Turkish, and the setting would carry
    // over.
    void SetUp() override { engine::Culture::SetCurrent("ru_RU"); }
};

TEST_F(LevelTest, ReadsTheFileAndLowerCases) {
    const Json file = {{"level", 7},
                       {"name", "Животные"},
                       {"result", Rows({"КоТ", "ЁЖи"})},
                       {"words", {"КОТ", "Ёж"}},
                       {"author", "ignored"}};
    const Level level = Load(file.dump());
    EXPECT_EQ(level.InnerNumber, 7.0f);
    // The name keeps its capital, unlike the words and the letters.
    EXPECT_EQ(level.Name, "Животные");
    ASSERT_EQ(level.LetterField.rows(), 2);
    ASSERT_EQ(level.LetterField.columns(), 3);
    const std::u16string letters[] = {u"кот", u"ёжи"};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(level.LetterField(row, column).letter, letters[row][column]) << row << "," << column;
        }
    }
    ASSERT_EQ(level.Words.size(), 2u);
    EXPECT_EQ(level.Words[0].wordText, u"кот");
    EXPECT_EQ(level.Words[1].wordText, u"ёж");
    EXPECT_EQ(Describe(level.Words[0].letterIndexes), "(0,0)(1,0)(2,0)");
    EXPECT_EQ(Describe(level.Words[1].letterIndexes), "(0,1)(1,1)");
}

TEST_F(LevelTest, OptionalKeys) {
    struct Case {
        std::string text;
        float number;
        std::optional<std::string> name;
    };
    // A name may be absent or null, and an empty one stays an empty text. 1e39 fits a double but
    // lies above the largest float, about 3.4e38, so it becomes infinity.
    const Case cases[] = {
        {R"({"result": [], "words": []})", 0, std::nullopt},
        {R"({"level": 2.5, "name": null, "result": [], "words": []})", 2.5f, std::nullopt},
        {R"({"level": -3, "name": "", "result": [], "words": []})", -3, ""},
        {R"({"Name": "x", "LEVEL": 4, "result": [], "words": []})", 0, std::nullopt},  // keys match exactly
        {R"({"level": 1e39, "result": [], "words": []})", INFINITY, std::nullopt},  // beyond float
    };
    for (const auto& c : cases) {
        const Level level = Load(c.text);
        EXPECT_EQ(level.InnerNumber, c.number) << c.text;
        EXPECT_EQ(level.Name, c.name) << c.text;
    }
}

struct LocateCase {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::string> words;
    std::vector<std::string> located;  // per word, as Describe prints it
    std::vector<std::string> coverage;
};

// The cases show the search as a walk from a start cell that goes on while the letters still begin
// some listed word, and takes a match only where it stops. In котёл the walk passes кот because
// котёл is listed too; in котик it stops after кот, since коти begins nothing listed, and кот is
// located there.
TEST_F(LevelTest, LocatesWordsByTheScan) {
    // Start cells go row by row, and a later find replaces the cells of an earlier one. With кошка
    // above a row starting in к, the word к fits at (0,0), (3,0) and (0,1), and the last of these
    // in row order is kept. A palindrome is likewise found from its left end first and then again
    // from its right.
    const LocateCase cases[] = {
        {"right", {"кот", "...", "..."}, {"кот"}, {"(0,0)(1,0)(2,0)"}, {"###", "...", "..."}},
        {"left: first letter first",
         {"ток", "...", "..."},
         {"кот"},
         {"(2,0)(1,0)(0,0)"},
         {"###", "...", "..."}},
        {"down", {"к..", "о..", "т.."}, {"кот"}, {"(0,0)(0,1)(0,2)"}, {"#..", "#..", "#.."}},
        {"up", {"т..", "о..", "к.."}, {"кот"}, {"(0,2)(0,1)(0,0)"}, {"#..", "#..", "#.."}},
        {"down-right", {"к..", ".о.", "..т"}, {"кот"}, {"(0,0)(1,1)(2,2)"}, {"#..", ".#.", "..#"}},
        {"up-right", {"..т", ".о.", "к.."}, {"кот"}, {"(0,2)(1,1)(2,0)"}, {"..#", ".#.", "#.."}},
        {"down-left", {"..к", ".о.", "т.."}, {"кот"}, {"(2,0)(1,1)(0,2)"}, {"..#", ".#.", "#.."}},
        {"up-left", {"т..", ".о.", "..к"}, {"кот"}, {"(2,2)(1,1)(0,0)"}, {"#..", ".#.", "..#"}},
        {"several words sharing cells",
         {"кот..", "оаааа", "тдомв", "..ммо", "...лр"},
         {"кот", "дом", "вор", "лм"},
         {"(0,0)(0,1)(0,2)", "(1,2)(2,2)(3,2)", "(4,2)(4,3)(4,4)", "(3,4)(2,3)"},
         {"###..", "#....", "#####", "..###", "...##"}},
        {"capitals in the file", {"КОТ"}, {"Кот"}, {"(0,0)(1,0)(2,0)"}, {"###"}},
        {"no word fits", {"абв", "где"}, {"кот", "ёж"}, {"null", "null"}, {"...", "..."}},
        {"a palindrome ends up read from its right end",
         {"шалаш"},
         {"шалаш"},
         {"(4,0)(3,0)(2,0)(1,0)(0,0)"},
         {"#####"}},
        {"a word inside a longer listed word is passed over",
         {"котёл"},
         {"кот", "котёл"},
         {"null", "(0,0)(1,0)(2,0)(3,0)(4,0)"},
         {"#####"}},
        {"the shorter word is found where the walk stops at its end",
         {"котёл", "котик"},
         {"кот", "котёл"},
         {"(0,1)(1,1)(2,1)", "(0,0)(1,0)(2,0)(3,0)(4,0)"},
         {"#####", "###.."}},
        {"the same text twice: only the first entry",
         {"кот"},
         {"кот", "кот"},
         {"(0,0)(1,0)(2,0)", "null"},
         {"###"}},
        {"two occurrences: the later in scan order wins, both covered",
         {"кот.", "...к", "...о", "...т"},
         {"кот"},
         {"(3,1)(3,2)(3,3)"},
         {"###.", "...#", "...#", "...#"}},
        {"one letter: every direction finds it", {"ая"}, {"я"}, {"(1,0)"}, {".#"}},
        {"no words", {"кот"}, {}, {}, {"..."}},
        {"an empty word is never located", {"кот"}, {"", "кот"}, {"null", "(0,0)(1,0)(2,0)"}, {"###"}},
        {"empty grid", {}, {"кот"}, {"null"}, {}},
        {"е is not ё", {"ежи"}, {"ёж"}, {"null"}, {"..."}},
        {"a decomposed word is walked but never equals the grid's letters",
         {"ёж"},
         {"е\u0308ж"},
         {"null"},
         {".."}},
        {"a soft hyphen in a word: walked, never equal", {"кот"}, {"ко\u00ADт"}, {"null"}, {"..."}},
        {"a soft hyphen in the grid: walked, never equal",
         {"ко\u00ADт", "кот."},
         {"кот"},
         {"(0,1)(1,1)(2,1)"},
         {"....", "###."}},
        {"a word inside another, both from one cell, and a word in no cell's way",
         {"кошка", "к...."},
         {"кошка", "кош", "лес", "к"},
         {"(0,0)(1,0)(2,0)(3,0)(4,0)", "null", "null", "(0,1)"},
         {"#####", "#...."}},
    };
    // Both ways of searching find the same cells, the one that walks by code units included.
    for (const auto search : {Level::WordSearch::Fastest, Level::WordSearch::ByCulture}) {
        const char* way = search == Level::WordSearch::Fastest ? "fastest" : "by culture";
        for (const auto& c : cases) {
            const Level level = Load(c.rows, c.words, search);
            // The loop below indexes the words by the expected count, so a wrong size has to end
            // the test here.
            ASSERT_EQ(level.Words.size(), c.located.size()) << c.what << ", " << way;
            for (std::size_t i = 0; i < c.located.size(); ++i) {
                EXPECT_EQ(Describe(level.Words[i].letterIndexes), c.located[i])
                    << c.what << ", word " << i << ", " << way;
            }
            // Coverage is checked apart from the located cells because a replaced find leaves its
            // marks: кот found twice has one list of three cells but six covered ones.
            EXPECT_EQ(Coverage(level), c.coverage) << c.what << ", " << way;
        }
    }
}

TEST_F(LevelTest, AtOneStartCellTheLaterDirectionWins) {
    // The walks from one cell run right, left, down, up, down-right, up-right, down-left, up-left.
    const Vector2Int order[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    // The grid holds a single а, so there is one start cell and only the order of directions
    // decides. With three directions filled, б stands right, left and below, and the expected end
    // is (1,2), the one below.
    for (std::size_t present = 1; present <= std::size(order); ++present) {
        // "аб" read from the middle in the first `present` directions of the order.
        std::vector<std::string> rows = {"...", ".а.", "..."};
        for (std::size_t i = 0; i < present; ++i) {
            // Goes through UTF-16 so that the column picks a letter; in UTF-8 a Cyrillic letter
            // takes two bytes, and the index could hit the middle of one.
            std::u16string row = engine::ToUtf16(rows[1 + order[i].y]);
            row[1 + order[i].x] = u'б';
            rows[1 + order[i].y] = engine::ToUtf8(row);
        }
        const Level level = Load(rows, {"аб"});
        const Vector2Int last = Vector2Int{1, 1} + order[present - 1];
        EXPECT_EQ(Describe(level.Words[0].letterIndexes),
                  "(1,1)(" + std::to_string(last.x) + "," + std::to_string(last.y) + ")")
            << present << " directions";
    }
}

TEST_F(LevelTest, LowerCasingFollowsTheCulture) {
    // Turkish lowers I to dotless ı, so the word is found only under a Turkish culture.
    engine::Culture::SetCurrent("tr_TR");
    // Grid and word are lowered by the same rule, so they still match each other.
    const Level turkish = Load({"KIZ"}, {"KIZ"});
    EXPECT_EQ(turkish.Words[0].wordText, u"kız");
    EXPECT_EQ(turkish.LetterField(0, 1).letter, u'ı');
    EXPECT_EQ(Describe(turkish.Words[0].letterIndexes), "(0,0)(1,0)(2,0)");

    engine::Culture::SetCurrent("ru_RU");
    const Level russian = Load({"KIZ"}, {"kız"});
    EXPECT_EQ(russian.LetterField(0, 1).letter, u'i');
    EXPECT_EQ(Describe(russian.Words[0].letterIndexes), "null");
}

TEST_F(LevelTest, AcceptsASharedAsset) {
    const auto asset = std::make_shared<const engine::TextAsset>(
        engine::TextAsset{"level.json", Json{{"result", Rows({"ёж"})}, {"words", {"ёж"}}}.dump()});
    // Covers the constructor taking a shared pointer; the helpers above use the one taking a plain
    // pointer.
    const Level level(asset);
    EXPECT_EQ(Describe(level.Words[0].letterIndexes), "(0,0)(1,0)");
}

TEST_F(LevelTest, RejectsWhatIsNotALevel) {
    struct Case {
        std::string text;
        // A fragment looked for inside the error text, not the whole of it.
        std::string message;
    };
    // Nesting deep enough to overflow the stack of anything that walks it recursively.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    // Rows and cells are counted from 0, so cell [0, 1] is the second in the first row. A
    // character of four UTF-8 bytes takes two UTF-16 units and is refused as not exactly one. A
    // number too large for a double makes the whole text fail as JSON, even under a key that is
    // otherwise ignored, while 1e39 is accepted above.
    const Case cases[] = {
        {"{\"result\": [[" + deep + "]], \"words\": []}", "not JSON: nested deeper than 128 levels"},
        {"{\"result\": [], \"words\": [" + deep + "]}", "not JSON: nested deeper than 128 levels"},
        {R"({"result": [["к"]], "words": ["к")", "not JSON"},
        {"", "not JSON"},
        {R"({"level": 1e400, "result": [], "words": []})", "not JSON"},
        {R"({"result": [], "words": [], "extra": [-1e400]})", "not JSON"},
        {R"([["к"]])", "not a JSON object"},
        {"null", "not a JSON object"},
        {R"({"result": [["к", "о"], ["т"]], "words": []})",
         "row 1 of \"result\" has 1 cells, the first row 2"},
        {R"({"result": [["к"], []], "words": []})", "row 1 of \"result\" has 0 cells"},
        {R"({"result": ["кот"], "words": []})", "row 0 of \"result\" is not an array"},
        {R"({"result": {"0": ["к"]}, "words": []})", "\"result\" is not an array of rows"},
        {R"({"result": [["к", "от"]], "words": []})",
         "cell [0, 1] of \"result\" is not exactly one character"},
        {R"({"result": [["к", ""]], "words": []})", "cell [0, 1] of \"result\" is not exactly one character"},
        {"{\"result\": [[\"\xF0\x9F\x98\x80\"]], \"words\": []}",
         "cell [0, 0] of \"result\" is not exactly one"},
        {R"({"result": [["к", 5]], "words": []})", "cell [0, 1] of \"result\" is not a string"},
        {R"({"result": [["к"]]})", "no \"words\" list"},
        {R"({"result": [["к"]], "words": null})", "no \"words\" list"},
        {R"({"result": [["к"]], "words": "кот"})", "\"words\" is not an array"},
        {R"({"result": [["к"]], "words": ["кот", null]})", "entry 1 of \"words\" is null"},
        {R"({"result": [["к"]], "words": ["кот", 5]})", "entry 1 of \"words\" is not a string"},
        {R"({"words": ["кот"]})", "no \"result\" grid"},
        {R"({"result": null, "words": ["кот"]})", "no \"result\" grid"},
        {R"({"level": 1})", "no \"words\" list"},  // the words are built before the grid is read
        {R"({"level": "3", "result": [], "words": []})", "\"level\" is not a number"},
        {R"({"level": null, "result": [], "words": []})", "\"level\" is not a number"},
        {R"({"name": 5, "result": [], "words": []})", "\"name\" is not a string"},
    };
    for (const auto& c : cases) {
        try {
            Load(c.text);
            // Reached only if no error came; the text is cut to 100 bytes since the nested cases
            // run to two million.
            ADD_FAILURE() << "accepted " << c.text.substr(0, 100);
        } catch (const LevelFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.text.substr(0, 100) << " gave: " << error.what();
        }
    }
    // The cast selects the plain-pointer constructor, and the next line covers the shared one. The
    // manager tests get this same error type for a mode whose file never arrived.
    EXPECT_THROW(Level(static_cast<const engine::TextAsset*>(nullptr)), LevelFormatError);
    EXPECT_THROW(Level(engine::TextAssetPtr()), LevelFormatError);
}

}  // namespace
