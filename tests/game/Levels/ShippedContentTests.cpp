// The levels, lists and questions that ship in assets/, read the way the game reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Levels/Level.h"
#include "Levels/QuestionDataBase.h"
#include "engine/core/Runtime.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"

namespace {

// The folder comes from a build-time macro, so the tests do not depend on the directory they are
// started from.
const std::filesystem::path AssetsFolder = FENDRA_ASSETS_DIR;

std::string ReadAsset(const std::string& address) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened throws with
    // its address, so the failing test names the asset.
    std::ifstream in(AssetsFolder / address, std::ios::binary);
    if (!in) throw std::runtime_error(address + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Level LoadLevel(const std::string& address, Level::WordSearch search = Level::WordSearch::Fastest) {
    // The asset lives until this function returns, so the pointer handed to Level is valid only
    // while the constructor runs.
    const engine::TextAsset asset{address, ReadAsset(address)};
    return Level(&asset, search);
}

struct LevelList {
    std::vector<std::string> levels;
    // Counts from 1: a value of 1 sends play back to levels[0].
    int repeatLevelOffset = 0;
};

LevelList LoadList(const std::string& address) {
    const auto json = nlohmann::json::parse(ReadAsset(address));
    // at() throws when a key is missing, so a malformed list fails loudly and does not read as an
    // empty one.
    return {json.at("levels").get<std::vector<std::string>>(), json.at("repeatLevelOffset").get<int>()};
}

// The range а to я holds the 32 lower-case letters without ё, which lies outside it in Unicode.
// Capitals, digits, spaces and an empty text are refused too.
bool IsPlainRussian(std::u16string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char16_t c) { return c >= u'а' && c <= u'я'; });
}

// The limits for one mode. minSide is held against the columns and maxSide against the rows; as
// rows may not be fewer than columns, the pair bounds both sides.
struct ModeContent {
    const char* list;
    int minLevels;
    int minThemes;
    int minWords, maxWords;
    int minSide, maxSide;
};

// Enough levels that a player meets no board again for weeks.
constexpr ModeContent Modes[] = {
    {"Levels/ClassicLevels.json", 240, 80, 5, 10, 8, 12},
    {"Levels/BlitzLevels.json", 120, 1, 4, 8, 8, 10},
    {"Levels/QuizLevels.json", 60, 1, 4, 7, 8, 10},
};

std::string ThemeOf(const std::string& address) {
    const Level level = LoadLevel(address);
    // A level without a name gives an empty theme, so two unnamed neighbours count as the same
    // theme twice.
    return level.Name.value_or("");
}

// Grid letters and words are lower-cased by the culture, so the content is read under Russian.
class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The culture outlives a single test, so its name is kept here and TearDown puts it back
        // for the tests that follow. Levels have to be loaded after the switch, as their letters
        // are lower-cased while they are built.
        previousCulture = engine::Culture::Current().Name();
        engine::Culture::SetCurrent("ru_RU");
    }
    void TearDown() override { engine::Culture::SetCurrent(previousCulture); }

    // Every grid letter and word in plain Russian letters, every word located.
    static void ExpectPlayable(const Level& level) {
        // A letter is a single UTF-16 unit, so each is wrapped in a one-character string to go
        // through the same check as the words.
        for (const auto& cell : level.LetterField)
            EXPECT_TRUE(IsPlainRussian(std::u16string(1, cell.letter)))
                << engine::ToUtf8(std::u16string(1, cell.letter));
        for (const auto& word : level.Words) {
            const std::string text = engine::ToUtf8(word.wordText);
            EXPECT_TRUE(IsPlainRussian(word.wordText)) << text;
            // letterIndexes stays empty when the word's cells were not found in the grid; a player
            // could never select such a word.
            EXPECT_TRUE(word.letterIndexes.has_value()) << text << " is not located";
        }
    }

    std::string previousCulture;
};

}  // namespace

TEST_F(ShippedContentTest, EveryListedLevelIsPlayableAndSizedForItsMode) {
    for (const ModeContent& mode : Modes) {
        SCOPED_TRACE(mode.list);
        const LevelList list = LoadList(mode.list);
        const int count = static_cast<int>(list.levels.size());
        EXPECT_GE(count, mode.minLevels);
        // The repeat point has to name a listed level: with 240 levels, 1 and 240 are allowed, 0
        // and 241 are not.
        EXPECT_GE(list.repeatLevelOffset, 1);
        EXPECT_LE(list.repeatLevelOffset, count);

        std::set<std::string> themes;
        for (const std::string& address : list.levels) {
            SCOPED_TRACE(address);
            const Level level = LoadLevel(address);
            // An assertion and not an expectation, because the next line dereferences the name.
            ASSERT_TRUE(level.Name.has_value());
            themes.insert(*level.Name);
            const int words = static_cast<int>(level.Words.size());
            EXPECT_GE(words, mode.minWords);
            EXPECT_LE(words, mode.maxWords);
            const int rows = level.LetterField.rows(), columns = level.LetterField.columns();
            // For Classic this and the next two checks give 8 <= columns <= rows <= 12, so an 8 by
            // 12 board passes and a 12 by 8 one fails.
            EXPECT_GE(columns, mode.minSide);
            EXPECT_LE(rows, mode.maxSide);
            EXPECT_GE(rows, columns) << "the screen is portrait";
            ExpectPlayable(level);
        }
        // Names are collected in a set, so a theme used by many levels counts once. For Blitz and
        // Quiz the minimum of 1 asks for no variety.
        EXPECT_GE(static_cast<int>(themes.size()), mode.minThemes);
    }
}

// Play goes from each Classic level to the next, from the last to the repeat point, and into level 1
// from the tutorial: none of those steps shows the same theme twice running.
TEST_F(ShippedContentTest, NoThemeComesTwiceRunning) {
    const LevelList list = LoadList("Levels/ClassicLevels.json");
    std::vector<std::string> themes;
    for (const std::string& address : list.levels) themes.push_back(ThemeOf(address));
    // front() and back() below need a non-empty list.
    ASSERT_GE(themes.size(), 2u);
    EXPECT_NE(ThemeOf("Levels/Tutorial.json"), themes.front()) << "the tutorial and level 1";
    // Writing i + 1 < size avoids subtracting from an unsigned size. The message counts from 1: i
    // = 0 reports levels 1 and 2.
    for (std::size_t i = 0; i + 1 < themes.size(); ++i)
        EXPECT_NE(themes[i], themes[i + 1]) << "levels " << i + 1 << " and " << i + 2;
    // The repeat offset counts from 1 and the vector from 0, hence the subtraction.
    EXPECT_NE(themes.back(), themes[list.repeatLevelOffset - 1]) << "the last level and the repeat point";
}

// Classic, Blitz and the tutorial draw from the same themes, each word for one level only, so no
// board repeats another's word.
TEST_F(ShippedContentTest, NoWordIsInTwoClassicOrBlitzLevels) {
    std::vector<std::string> addresses = {"Levels/Tutorial.json"};
    for (const char* list : {"Levels/ClassicLevels.json", "Levels/BlitzLevels.json"}) {
        const auto levels = LoadList(list).levels;
        addresses.insert(addresses.end(), levels.begin(), levels.end());
    }
    // Maps each word to the first level that used it.
    std::map<std::u16string, std::string> owner;
    for (const std::string& address : addresses)
        for (const auto& word : LoadLevel(address).Words) {
            // emplace leaves an existing entry alone and returns it, so on a clash place->second
            // still names the earlier level. A word listed twice in one level fails here as well.
            const auto [place, added] = owner.emplace(word.wordText, address);
            EXPECT_TRUE(added) << engine::ToUtf8(word.wordText) << " is in " << place->second << " and "
                               << address;
        }
}

TEST_F(ShippedContentTest, EveryShippedLevelHasTheSameCellsWhicheverWayItsWordsAreSearched) {
    std::vector<std::string> addresses = {"Levels/Tutorial.json"};
    for (const ModeContent& mode : Modes) {
        const LevelList list = LoadList(mode.list);
        addresses.insert(addresses.end(), list.levels.begin(), list.levels.end());
    }
    for (const std::string& address : addresses) {
        // The same file is built twice, by the quick search and by the culture's own comparison.
        // Equal words include equal cells, so a shortcut that finds another occurrence of a word
        // shows up here.
        const Level fastest = LoadLevel(address);
        const Level byCulture = LoadLevel(address, Level::WordSearch::ByCulture);
        EXPECT_EQ(fastest.Words, byCulture.Words) << address;
        EXPECT_TRUE(fastest.LetterField == byCulture.LetterField) << address;
    }
}

TEST_F(ShippedContentTest, TutorialGuidesThroughAWordRightAWordDownAndADiagonalOne) {
    const Level level = LoadLevel("Levels/Tutorial.json");
    // Three words are needed because the loop below reads Words[0] to Words[2].
    ASSERT_GE(level.Words.size(), 3u);
    EXPECT_LE(level.Words.size(), 4u);
    const int side = level.LetterField.rows();
    EXPECT_EQ(level.LetterField.columns(), side);
    EXPECT_GE(side, 6);
    EXPECT_LE(side, 7);
    ExpectPlayable(level);

    std::vector<engine::Vector2Int> steps;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& cells = level.Words[i].letterIndexes;
        ASSERT_TRUE(cells && cells->size() >= 2);
        // The step from a word's first cell to its second gives its direction: (2, 3) to (3, 3) is
        // (1, 0). Since y grows downwards, (0, 1) is down.
        steps.push_back((*cells)[1] - (*cells)[0]);
    }
    EXPECT_EQ(steps[0], engine::Vector2Int(1, 0)) << "the first word runs right";
    EXPECT_EQ(steps[1], engine::Vector2Int(0, 1)) << "the second runs down";
    // Both parts differ from 0, so any of the four diagonals will do.
    EXPECT_TRUE(steps[2].x != 0 && steps[2].y != 0) << "the third runs diagonally";
}

TEST_F(ShippedContentTest, EveryQuizWordHasItsQuestionInWordOrder) {
    const engine::Runtime runtime;  // a fresh question table, read from the built-in resource
    const LevelList list = LoadList("Levels/QuizLevels.json");
    const auto& table = QuestionDataBase::Questions();
    // Equal sizes, together with each list position being found below, leave no room for a
    // question entry under a key that has no level.
    EXPECT_EQ(table.size(), list.levels.size()) << "questions only for the listed Quiz levels";

    for (int index = 0; index < static_cast<int>(list.levels.size()); ++index) {
        SCOPED_TRACE(list.levels[index]);
        const Level level = LoadLevel(list.levels[index]);
        // Questions are keyed by the level's position in the list, counted from 0, so reordering
        // the list means renumbering the questions.
        const auto entry = table.find(index);
        ASSERT_NE(entry, table.end()) << "no questions";
        const auto& questions = entry->second.questions;
        // The loop uses one index for both questions and words, so the counts have to match first.
        ASSERT_EQ(questions.size(), level.Words.size());
        std::set<std::string> answers;
        for (std::size_t n = 0; n < questions.size(); ++n) {
            // insert() reports false in second for an answer already in the set.
            EXPECT_TRUE(answers.insert(questions[n].AnswerText).second)
                << questions[n].AnswerText << " answers two questions";
            // Question n belongs to word n. The level's word has been lower-cased by then, so the
            // answer has to be stored in lower case too.
            EXPECT_EQ(questions[n].AnswerText, engine::ToUtf8(level.Words[n].wordText))
                << "question " << n + 1;
            EXPECT_FALSE(questions[n].QuestionText.empty()) << "question " << n + 1;
        }
    }
}
