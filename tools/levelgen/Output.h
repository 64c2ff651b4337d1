#pragma once
// The texts the generator writes: level files, level lists and the quiz question table.
#include <filesystem>
#include <string>
#include <vector>

#include "Grid.h"

// A level file: the grid in upper case, one row a line, and the words in lower case.
std::string LevelText(int number, const std::string& name, const Letters& letters,
                      const std::vector<std::u16string>& words);

// A level list: addresses relative to the assets folder, and the 1-based repeat point.
std::string LevelListText(const std::vector<std::string>& levels, int repeatLevelOffset);

struct QuestionRow {
    int levelNumber = 0;  // from 1, the level's place in the Quiz list
    std::string question;
    std::u16string answer;
};

// Rows "level,question,answer" with no header; items holding a comma, a quote or a line break are
// quoted, with inner quotes doubled. Every row ends with a line break.
std::string QuestionsText(const std::vector<QuestionRow>& rows);

void WriteTextFile(const std::filesystem::path& file, const std::string& text);
