/*
 * Checks the operations on a level's shared word list and the JSON form of a single word. The list
 * tests build an array from plain texts, run one operation through the shared pointer and compare
 * the flags of the whole array, so a change to the wrong entry shows as well. The JSON tests
 * compare the written text exactly, read it back, and feed the reader incomplete and ill-typed
 * input.
 */
#include <gtest/gtest.h>

#include "Gameplay/GameField/Word.h"

namespace {

// Sets only the text, so the flags start at their defaults. The const handles in the tests fix the
// pointer, not the vector behind it, which is why entries can still be changed through them.
WordArray Words(std::initializer_list<const char16_t*> texts) {
    auto words = std::make_shared<std::vector<Word>>();
    for (const char16_t* text : texts) words->push_back(Word{.word = text});
    return words;
}

std::string WordText(const Word& word) {
    engine::json::Writer writer;
    WordToJson(writer, word);
    return writer.Take();
}

// Keeps array order, so one comparison also covers the entries that had to stay untouched.
std::vector<bool> Unlocked(const WordArray& words) {
    std::vector<bool> flags;
    for (const Word& word : *words) flags.push_back(word.isUnlocked);
    return flags;
}

std::vector<bool> Highlighted(const WordArray& words) {
    std::vector<bool> flags;
    for (const Word& word : *words) flags.push_back(word.isHighlighted);
    return flags;
}

}  // namespace

TEST(WordExtensionsTest, CanUnlockWordNeedsAnUnfoundEntryOfExactlyThatText) {
    const WordArray words = Words({u"кот", u"дом", u"сад"});
    (*words)[1].isUnlocked = true;
    struct Case {
        const char16_t* text;
        bool expected;
        const char* why;
    };
    // The whole text must match, letter case included: with "кот" in the list, both "ко" and
    // "кота" are refused.
    for (const Case& c : {
             Case{u"кот", true, "not found yet"},
             Case{u"дом", false, "already found"},
             Case{u"Кот", false, "other letter case"},
             Case{u"ко", false, "a prefix"},
             Case{u"кота", false, "longer"},
             Case{u"", false, "empty"},
             Case{u"лес", false, "not a word of the level"},
         }) {
        EXPECT_EQ(WordExtensions::CanUnlockWord(words, c.text), c.expected) << c.why;
    }
    EXPECT_FALSE(WordExtensions::CanUnlockWord(Words({}), u"кот"));
}

TEST(WordExtensionsTest, UnlockingATextMarksEveryEntryOfIt) {
    // Entries 0 and 2 share a text, while entry 3 differs only in its capital letter and must stay
    // available after the others are found.
    const WordArray words = Words({u"кот", u"дом", u"кот", u"Кот"});
    WordExtensions::UnlockWord(words, u"кот");
    EXPECT_EQ(Unlocked(words), (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(WordExtensions::CanUnlockWord(words, u"кот"));
    EXPECT_TRUE(WordExtensions::CanUnlockWord(words, u"Кот"));

    WordExtensions::UnlockWord(words, u"лес");
    EXPECT_EQ(Unlocked(words), (std::vector<bool>{true, false, true, false})) << "a miss changes nothing";
    const WordArray empty = Words({});
    WordExtensions::UnlockWord(empty, u"кот");
    EXPECT_TRUE(empty->empty());
}

TEST(WordExtensionsTest, UnlockingAPositionMarksThatEntryOnly) {
    const WordArray words = Words({u"кот", u"дом", u"кот"});
    WordExtensions::UnlockWord(words, 2);
    EXPECT_EQ(Unlocked(words), (std::vector<bool>{false, false, true}));
    WordExtensions::UnlockWord(words, 2);
    EXPECT_EQ(Unlocked(words), (std::vector<bool>{false, false, true})) << "found stays found";
    // Three entries make 0 to 2 the valid positions: 3 is the first past the end and -1 covers the
    // negative side.
    for (int position : {-1, 3, 100})
        EXPECT_THROW(WordExtensions::UnlockWord(words, position), std::out_of_range);
    EXPECT_THROW(WordExtensions::UnlockWord(Words({}), 0), std::out_of_range);
}

TEST(WordExtensionsTest, HighlightingMarksEveryEntryOfTheText) {
    const WordArray words = Words({u"кот", u"дом", u"кот", u"Кот"});
    WordExtensions::HighlightWord(words, u"кот");
    EXPECT_EQ(Highlighted(words), (std::vector<bool>{true, false, true, false}));
    // Highlighting and finding are separate flags; a marked word still has to be found.
    EXPECT_EQ(Unlocked(words), (std::vector<bool>{false, false, false, false}));
    WordExtensions::HighlightWord(words, u"лес");
    EXPECT_EQ(Highlighted(words), (std::vector<bool>{true, false, true, false}));
}

TEST(WordExtensionsTest, EveryOperationRefusesANullArray) {
    // Holds no vector at all, unlike Words({}), where a text lookup is merely a miss.
    const WordArray null;
    EXPECT_THROW(WordExtensions::CanUnlockWord(null, u"кот"), std::invalid_argument);
    EXPECT_THROW(WordExtensions::UnlockWord(null, u"кот"), std::invalid_argument);
    EXPECT_THROW(WordExtensions::UnlockWord(null, 0), std::invalid_argument);
    EXPECT_THROW(WordExtensions::HighlightWord(null, u"кот"), std::invalid_argument);
}

TEST(WordJsonTest, KeysInOrderWithNullsForAbsentArrays) {
    EXPECT_EQ(WordText(Word{.word = u"кот"}),
              R"({"word":"кот","indexes":null,"isUnlocked":false,"isHighlighted":false,"hidden":false,)"
              R"("hiddenLetters":null})");
    const Word full{.word = u"дом",
                    .indexes = std::vector<engine::Vector2Int>{{0, 2}, {1, 2}, {2, 2}},
                    .isUnlocked = true,
                    .isHighlighted = true,
                    .hidden = true,
                    .hiddenLetters = std::vector<int>{2, 0, 1}};
    // The letter order 2, 0, 1 is deliberately unsorted, so sorting on the way out or back would
    // fail the comparison.
    const std::string text = WordText(full);
    EXPECT_EQ(text,
              R"({"word":"дом","indexes":[{"x":0,"y":2},{"x":1,"y":2},{"x":2,"y":2}],"isUnlocked":true,)"
              R"("isHighlighted":true,"hidden":true,"hiddenLetters":[2,0,1]})");
    EXPECT_EQ(WordFromJson(engine::json::Parse(text)), full);
    // Absent arrays are written as null, so a present but empty one has to keep its own form to
    // survive the round trip.
    const Word empty{.indexes = std::vector<engine::Vector2Int>{}, .hiddenLetters = std::vector<int>{}};
    EXPECT_EQ(WordFromJson(engine::json::Parse(WordText(empty))), empty) << "an empty array is not null";
}

TEST(WordJsonTest, MissingKeysLeaveDefaultsAndBadValuesThrow) {
    // The unknown key "extra" is skipped, and the fields not named keep their defaults.
    EXPECT_EQ(WordFromJson(engine::json::Parse(R"({"isUnlocked":true,"extra":[1]})")),
              Word{.isUnlocked = true});
    // Each text is well-formed JSON of the wrong shape: null is no word, a cell must be an object
    // rather than a pair, and 0.5 is not rounded to an index.
    for (const char* text : {
             "[]",
             R"({"word":null})",
             R"({"word":5})",
             R"({"indexes":[[0,1]]})",
             R"({"isUnlocked":"true"})",
             R"({"hiddenLetters":[0.5]})",
         }) {
        EXPECT_THROW(WordFromJson(engine::json::Parse(text)), engine::JsonReadError) << text;
    }
}
