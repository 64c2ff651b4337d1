/*
 * Rebuilds each Quiz level from its written file through the game's Level class and holds it
 * against the rows of the question table. CheckQuizContent walks the level list in order, and a
 * level's place in it, counted from 1, is the key that joins it to its rows. A level's rows leave
 * the table once they pass, so whatever remains at the end belongs to no listed level. The first
 * failure throws and ends the check.
 */
#include "QuizCheck.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Levels/Level.h"
#include "Utils/zqCSVReader.h"
#include "engine/storage/TextAsset.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"

namespace {

struct Question {
    std::string text;
    std::string answer;
};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Rows of the table by level number, as the game's reader delivers them.
std::map<int, std::vector<Question>> ReadQuestions(const std::filesystem::path& file) {
    std::map<int, std::vector<Question>> table;
    // The added line break ends the last row even where the file does not; a row of one empty item
    // is skipped. Rows of one level keep their order in the file, and CheckLevel pairs them with
    // the words by that order.
    zqCSVReader::LoadFromString(ReadFile(file) + "\n", [&](int row, std::vector<std::string>& line) {
        if (line.size() == 1 && line[0].empty()) return;
        if (line.size() != 3)
            throw std::runtime_error("Questions.csv: row " + std::to_string(row + 1) +
                                     " is not level, question, answer");
        table[std::stoi(line[0])].push_back({line[1], line[2]});
    });
    return table;
}

// Whether the text holds the word on its own, in any case.
bool Names(const std::string& text, const std::u16string& word) {
    const engine::Culture& culture = engine::Culture::Current();
    const std::u16string lower = culture.ToLower(engine::ToUtf16(text));
    std::u16string current;
    // The space added at the end closes the last word, which would otherwise never be compared.
    for (char16_t c : lower + u' ') {
        // A character without two cases, such as a space, a digit or a hyphen, ends the word. So
        // "Где кот?" names "кот", while "который" does not.
        if (culture.ToUpper(c) != c || culture.ToLower(c) != c) {
            current += c;
            continue;
        }
        if (current == word) return true;
        current.clear();
    }
    return false;
}

void CheckLevel(int number, const Level& level, const std::vector<Question>& questions) {
    const std::string where = "Quiz level " + std::to_string(number);
    if (questions.size() != level.Words.size())
        throw std::runtime_error(where + " has " + std::to_string(level.Words.size()) + " words and " +
                                 std::to_string(questions.size()) + " questions");
    for (std::size_t n = 0; n < questions.size(); ++n) {
        // Comparing the level's words is enough to rule out a repeated answer, since each answer
        // must equal its word below.
        for (std::size_t earlier = 0; earlier < n; ++earlier)
            if (level.Words[earlier].wordText == level.Words[n].wordText)
                throw std::runtime_error(where + ": \"" + engine::ToUtf8(level.Words[n].wordText) +
                                         "\" answers questions " + std::to_string(earlier + 1) + " and " +
                                         std::to_string(n + 1));
        const std::string at = where + ", question " + std::to_string(n + 1) + ": ";
        const Level::Word& word = level.Words[n];
        if (!word.letterIndexes) throw std::runtime_error(at + "its word is not on the board");
        if (engine::ToUtf16(questions[n].answer) != word.wordText)
            throw std::runtime_error(at + "answered by \"" + questions[n].answer + "\", the word is \"" +
                                     engine::ToUtf8(word.wordText) + "\"");
        if (questions[n].text.empty()) throw std::runtime_error(at + "is empty");
        if (Names(questions[n].text, word.wordText)) throw std::runtime_error(at + "names its own answer");
    }
}

}  // namespace

void CheckQuizContent(const std::filesystem::path& assets) {
    const auto list = nlohmann::json::parse(ReadFile(assets / "Levels" / "QuizLevels.json"));
    const auto addresses = list.at("levels").get<std::vector<std::string>>();
    auto table = ReadQuestions(assets / "Resources" / "Questions.csv");
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const engine::TextAsset asset{addresses[i], ReadFile(assets / addresses[i])};
        // Indexing adds an empty entry for a level without rows, so the count comparison in
        // CheckLevel reports it.
        CheckLevel(number, Level(&asset), table[number]);
        table.erase(number);
    }
    if (!table.empty())
        throw std::runtime_error("Questions.csv has questions for Quiz level " +
                                 std::to_string(table.begin()->first) + ", which the list lacks");
}
