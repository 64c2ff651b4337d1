// The dictionary check of the word lists, against the system's Russian dictionary.
#include "Dictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/TempFolder.h"

// Both steps of KnowsPlainForm are covered: "карова" already fails as misspelt, while "коты" is a
// real word and is refused because its stem is "кот". "Кот" needs the exact comparison, since
// Hunspell accepts a common word with a capital first letter.
TEST(DictionaryTest, KnowsAWordOnlyInItsPlainFormAsWritten) {
    struct Case {
        const char* word;
        bool known;
        const char* why;
    };
    const Case cases[] = {
        {"кот", true, "a noun in the nominative singular"},
        {"елка", true, "written with е for ё, as grid words are"},
        {"ножницы", true, "a noun that has no singular"},
        {"Марс", true, "a name with its capital"},
        {"коты", false, "a plural"},
        {"кота", false, "an oblique case"},
        {"столы", false, "a plural of another noun"},
        {"карова", false, "misspelt"},
        {"ванная", false, "an adjective's form used as a noun"},
        {"марс", false, "a name without its capital"},
        {"Кот", false, "a common noun given a capital"},
    };
    Dictionary dictionary(RussianDictionary());
    for (const Case& c : cases)
        EXPECT_EQ(dictionary.KnowsPlainForm(c.word), c.known) << c.word << ": " << c.why;
}

TEST(DictionaryTest, ChecksAgainstTheDictionaryFilesItIsGiven) {
    const TempFolder folder;
    // A .dic file starts with its word count, hence the "1" before the only word. SET tells
    // Hunspell to read the files as UTF-8.
    const DictionaryFiles planted{folder.Write("planted.aff", "SET UTF-8\n"),
                                  folder.Write("planted.dic", "1\nзуброкот\n")};
    Dictionary dictionary(planted);
    EXPECT_TRUE(dictionary.KnowsPlainForm("зуброкот"));
    EXPECT_FALSE(dictionary.KnowsPlainForm("кот"));

    // One file of the pair exists in each call, so the constructor must check both paths.
    EXPECT_THROW(Dictionary({folder.path() / "missing.aff", planted.words}), std::runtime_error);
    EXPECT_THROW(Dictionary({planted.affixes, folder.path() / "missing.dic"}), std::runtime_error);
}
