/*
 * Loads a Hunspell dictionary once both of its files are known to exist, then accepts a word only
 * if it is spelled right and is also one of its own stems.
 */
#include "Dictionary.h"

#include <hunspell.hxx>

#include <algorithm>
#include <stdexcept>
#include <vector>

DictionaryFiles RussianDictionary() {
    const std::filesystem::path folder = LEVELGEN_DICTIONARY_DIR;
    return {folder / "ru_RU.aff", folder / "ru_RU.dic"};
}

Dictionary::Dictionary(const DictionaryFiles& files) {
    // Hunspell takes a missing file for an empty dictionary, which would refuse every word.
    for (const auto& file : {files.affixes, files.words})
        if (!std::filesystem::is_regular_file(file))
            throw std::runtime_error(file.string() +
                                     ": no such dictionary file (tools/bootstrap installs hunspell-ru)");
    hunspell_ = std::make_unique<Hunspell>(files.affixes.c_str(), files.words.c_str());
}

// Defined here because the unique_ptr needs the complete Hunspell type to delete it, and the
// header only declares that class.
Dictionary::~Dictionary() = default;

bool Dictionary::KnowsPlainForm(const std::string& word) {
    if (!hunspell_->spell(word)) return false;
    const std::vector<std::string> lemmas = hunspell_->stem(word);
    // "кота" is spelled right, but its stem is "кот", so it is refused.
    return std::ranges::find(lemmas, word) != lemmas.end();
}
