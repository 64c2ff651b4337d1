#pragma once
// The whole run of the generator: read and check the word lists, then write the shipped content.
#include <filesystem>
#include <string>
#include <vector>

#include "Dictionary.h"
#include "WordLists.h"

struct CheckedLists {
    std::vector<std::u16string> blocklist;
    std::vector<Theme> themes;  // Classic and Blitz
    std::vector<Theme> quizThemes;
    Theme tutorial;
};

// Reads the lists of the words folder and runs every check that needs no grid: the lists' rules,
// the blocklist, no word in two lists, the dictionary, and the order of the Classic themes. Throws
// std::runtime_error naming the file and line, or the levels, that fail.
CheckedLists ReadCheckedLists(const std::filesystem::path& words, const DictionaryFiles& dictionary);

// Writes the levels, level lists, tutorial level and quiz questions into the assets folder, checking
// every level as the game reads it; throws std::runtime_error naming the level that fails.
void Generate(const CheckedLists& lists, const std::filesystem::path& assets);
