#pragma once
// The Russian dictionary every listed word is checked against, so no misspelt or made-up word and
// no inflected form reaches a grid.
#include <filesystem>
#include <memory>
#include <string>

class Hunspell;

struct DictionaryFiles {
    std::filesystem::path affixes;  // the .aff file
    std::filesystem::path words;    // the .dic file
};

// The system's Russian hunspell dictionary (Debian's hunspell-ru).
DictionaryFiles RussianDictionary();

class Dictionary {
public:
    // Throws std::runtime_error when a file is missing.
    explicit Dictionary(const DictionaryFiles& files);
    ~Dictionary();

    // Whether the word, UTF-8 and checked as written, is spelled right and is its own lemma: a
    // nominative singular, not a plural or an oblique case of another word.
    bool KnowsPlainForm(const std::string& word);

private:
    std::unique_ptr<Hunspell> hunspell_;
};
