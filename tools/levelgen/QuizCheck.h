#pragma once
// The check of the written Quiz content, read back the way the game reads it.
#include <filesystem>

// Throws std::runtime_error naming the level and the question unless every level of the Quiz list
// has exactly one question per word, in word order, each answered by its word, no answer twice,
// none empty, none naming its own answer, and the table holds no question for a level the list lacks.
void CheckQuizContent(const std::filesystem::path& assets);
