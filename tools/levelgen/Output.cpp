/*
 * Turns the generator's results into text and writes that text to disk. The JSON and CSV are
 * assembled by hand, with a small helper for each format that quotes strings. The text builders
 * touch no files, and UTF-16 letters and words become UTF-8 on the way; WriteTextFile then stores
 * the bytes unchanged. Upper-casing the grid reads the current culture, so that has to be set
 * before LevelText is called.
 */
#include "Output.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/text/Culture.h"
#include "engine/text/Utf.h"

namespace {

std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump();
}

std::string CsvItem(const std::string& text) {
    // An item without special characters is returned bare; otherwise the item a "b", c becomes "a
    // ""b"", c".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::string LevelText(int number, const std::string& name, const Letters& letters,
                      const std::vector<std::u16string>& words) {
    const auto& culture = engine::Culture::Current();
    std::string text = "{\n  \"level\": " + std::to_string(number) + ",\n  \"name\": " + Quoted(name) +
                       ",\n  \"result\": [\n";
    for (int row = 0; row < letters.rows(); ++row) {
        text += "    [";
        for (int column = 0; column < letters.columns(); ++column) {
            if (column > 0) text += ", ";
            text += Quoted(engine::ToUtf8(std::u16string(1, culture.ToUpper(letters(row, column)))));
        }
        // JSON allows no comma after the last element, so the last row closes without one.
        text += row + 1 < letters.rows() ? "],\n" : "]\n";
    }
    text += "  ],\n  \"words\": [";
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i > 0 ? ", " : "") + Quoted(engine::ToUtf8(words[i]));
    return text + "]\n}\n";
}

std::string LevelListText(const std::vector<std::string>& levels, int repeatLevelOffset) {
    std::string text = "{\n  \"levels\": [\n";
    for (std::size_t i = 0; i < levels.size(); ++i)
        text += "    " + Quoted(levels[i]) + (i + 1 < levels.size() ? ",\n" : "\n");
    return text + "  ],\n  \"repeatLevelOffset\": " + std::to_string(repeatLevelOffset) + "\n}\n";
}

std::string QuestionsText(const std::vector<QuestionRow>& rows) {
    std::string text;
    for (const QuestionRow& row : rows)
        text += std::to_string(row.levelNumber) + "," + CsvItem(row.question) + "," +
                CsvItem(engine::ToUtf8(row.answer)) + "\n";
    return text;
}

void WriteTextFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open also leaves the stream in a failed state, so this one test covers opening,
    // writing and flushing.
    if (!out.flush()) throw std::runtime_error(file.string() + ": cannot be written");
}
