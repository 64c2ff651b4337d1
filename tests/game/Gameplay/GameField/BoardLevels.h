#pragma once
// Level texts the board tests play on, written as rows of letters.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/text/Utf.h"

namespace boardlevels {

// A level file text from rows of letters (one character per cell) and its words.
inline std::string LevelText(std::initializer_list<const char*> rows,
                             std::initializer_list<const char*> words) {
    nlohmann::json grid = nlohmann::json::array();
    for (const char* row : rows) {
        nlohmann::json cells = nlohmann::json::array();
        for (char16_t c : engine::ToUtf16(row)) cells.push_back(engine::ToUtf8(std::u16string(1, c)));
        grid.push_back(cells);
    }
    nlohmann::json list = nlohmann::json::array();
    for (const char* word : words) list.push_back(word);
    return nlohmann::json{{"level", 1}, {"name", "Тест"}, {"result", grid}, {"words", list}}.dump();
}

// Eight words, one in each direction: right, left, down, up and the four diagonals. The other
// letters occur in no word.
inline std::string EightDirections() {
    return LevelText(
        {"КОТЖЩФЭЮ", "ЦШХБГМОД", "ЛЗМПВЯЖЛ", "ЕЩФИЭЮУЦ", "СШХБРКГЗ", "ПВЯЙРЖЩН", "ФЭАЮЦЫШО", "ХЧБГЗПСС"},
        {"кот", "дом", "лес", "сон", "мир", "чай", "лук", "сыр"});
}

// Five rows of seven: three words and 26 letters that belong to none.
inline std::string FiveBySeven() {
    return LevelText({"КОТЖЩФЛ", "ЖДОМЩФЕ", "ЩЖФЖЩЖС", "ЦШХБГЗП", "ВЯЭЮЦШХ"}, {"кот", "дом", "лес"});
}

// Four by four: one word and twelve letters that belong to none.
inline std::string TwelveFillers() {
    return LevelText({"ЛУНА", "ЖЩФЭ", "ЮЦШХ", "БГЗП"}, {"луна"});
}

// Two by three: one word and three letters that belong to none.
inline std::string ThreeFillers() {
    return LevelText({"КОТ", "ЖЩФ"}, {"кот"});
}

// Every letter belongs to a word.
inline std::string NoFillers() {
    return LevelText({"КОТ", "ДОМ"}, {"кот", "дом"});
}

}  // namespace boardlevels
