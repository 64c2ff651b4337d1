#pragma once
// The generator's word lists: one theme a file, read and checked before any level is made.
#include <filesystem>
#include <string>
#include <vector>

class Dictionary;

struct WordEntry {
    std::u16string word;   // lower case, as the grid shows it
    std::string question;  // Quiz lists only
    std::string written;   // as the list has it: a Quiz answer that is a name keeps its capital
    int line = 0;          // in the list's file, for messages
};

struct Theme {
    std::string name;
    std::string source;  // file name, for messages
    std::vector<WordEntry> entries;
};

enum class ListKind { Words, Questions };

// Throws std::runtime_error naming the file and line of the first entry that breaks the rules.
Theme ReadTheme(const std::filesystem::path& file, ListKind kind);
// Every .txt file of the folder, in file-name order.
std::vector<Theme> ReadThemes(const std::filesystem::path& folder, ListKind kind);
std::vector<std::u16string> ReadBlocklist(const std::filesystem::path& file);

// Throws when a word of the themes contains a blocked word, read either way, or when two themes
// share a word, so that a bad list fails before any level is placed.
void CheckThemes(const std::vector<Theme>& themes, const std::vector<std::u16string>& blocklist);

// Throws, naming the file and line of every word refused, unless the dictionary knows each word as
// written in its plain form.
void CheckSpelling(const std::vector<Theme>& themes, Dictionary& dictionary);

// True when one word can be read inside the other, forwards or backwards: such words cannot share a
// level, since the shorter one would be found twice.
bool ReadsInside(std::u16string_view a, std::u16string_view b);
