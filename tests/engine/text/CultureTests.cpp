/*
 * Checks how a Culture is chosen by name, and how it then maps case, matches prefixes and parses
 * integers. Apart from the environment test, the tests select a culture through Use, which changes
 * the static current culture and leaves it changed, so each test picks what it needs before
 * relying on it. In the prefix tests IsPrefixByCollation gives the reference answer. IsPrefix and
 * the two shortcuts, CollatesOrdinally and BeginDifferently, are held to it, with hand-picked
 * texts first and random ones later.
 */
#include "engine/text/Culture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::Culture;

// The selection stays in force after the call. Tests may hold the returned reference while another
// culture is selected, which relies on the rule that EarlierReferencesSurviveALaterChoice checks.
const Culture& Use(const char* name) {
    Culture::SetCurrent(name);
    return Culture::Current();
}

TEST(CultureChoice, DropsCodesetAndModifierAndMapsPosixToRoot) {
    struct Case {
        const char* given;
        const char* name;
    };
    // The name ends at the first '.' or '@', so "en_US.ISO-8859-1@x" leaves "en_US". What remains
    // of "C.UTF-8" is "C", which must map to the empty root name just as a bare "C" does.
    const Case cases[] = {
        {"ru_RU.UTF-8", "ru_RU"},
        {"tr_TR@euro", "tr_TR"},
        {"en_US.ISO-8859-1@x", "en_US"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
    };
    // Four rows expect the same empty name, so the given string is printed to tell their failures
    // apart.
    for (const auto& c : cases) EXPECT_EQ(Use(c.given).Name(), c.name) << c.given;
}

TEST(CultureChoice, EarlierReferencesSurviveALaterChoice) {
    const Culture& russian = Use("ru_RU");
    Use("tr_TR");
    EXPECT_EQ(russian.Name(), "ru_RU");
    // Turkish rules would give ı here. The dotted i shows that the earlier object kept its own
    // rules when tr_TR was chosen.
    EXPECT_EQ(russian.ToLower(u'I'), u'i');
    // Addresses are compared, not names: choosing a culture again must return the same object
    // rather than an equal copy.
    EXPECT_EQ(&Use("ru_RU"), &russian);
}

// Saves the three locale variables before the test and puts them back afterwards, because setenv
// changes the whole process and would otherwise affect tests that run later.
class EnvironmentCulture : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The text is copied because a later setenv or unsetenv may invalidate the pointer
            // that getenv returned. An unset variable is kept as nullopt, distinct from one set to
            // an empty string, so that it can be unset again.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // SetUp filled saved_ in the order of kVariables, so the same index pairs a name with its
        // old value.
        for (std::size_t i = 0; i < std::size(kVariables); ++i) Set(kVariables[i], saved_[i]);
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            // The final 1 asks for overwriting. With 0, a value left by an earlier row would stay
            // in place.
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(EnvironmentCulture, FollowsPosixOrder) {
    using Value = std::optional<std::string>;
    struct Case {
        Value lcAll, lcCtype, lang;
        const char* expected;
    };
    // LC_ALL goes before LC_CTYPE, and LC_CTYPE before LANG; the first that is set and not empty
    // wins. It comes back with its codeset still attached, as "ru_RU.UTF-8" shows, since trimming
    // belongs to choosing the culture.
    const Case cases[] = {
        {"ru_RU.UTF-8", "tr_TR", "en_US", "ru_RU.UTF-8"},
        {"", "tr_TR.UTF-8", "en_US", "tr_TR.UTF-8"},  // empty counts as unset
        {std::nullopt, std::nullopt, "en_US.UTF-8", "en_US.UTF-8"},
        {std::nullopt, "", "", ""},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        // All three variables are written for each row, and nullopt removes one, so neither the
        // machine's settings nor the previous row can decide the result.
        Set("LC_ALL", c.lcAll);
        Set("LC_CTYPE", c.lcCtype);
        Set("LANG", c.lang);
        EXPECT_EQ(Culture::NameFromEnvironment(), c.expected);
    }
}

TEST(CultureCase, MapsByTheCulturesRules) {
    struct Case {
        const char* culture;
        std::u16string text, lower, upper;
    };
    const Case cases[] = {
        {"ru_RU", u"ПриВЁТ, Йод!", u"привёт, йод!", u"ПРИВЁТ, ЙОД!"},
        {"ru_RU", u"Iıİi", u"iıii", u"IIİI"},
        {"", u"Iıİi", u"iıii", u"IIİI"},
        {"tr_TR", u"Iıİi", u"ııii", u"IIİİ"},
        {"az_AZ", u"Iİ", u"ıi", u"Iİ"},
        {"en_US", u"Straße", u"straße", u"STRAßE"},  // one to one: ß has no single capital
        {"ru_RU", u"\U00010400\U00010428", u"\U00010428\U00010428", u"\U00010400\U00010400"},
        {"ru_RU", u"a\xD801z", u"a\xD801z", u"A\xD801Z"},  // an unpaired surrogate stays
    };
    for (const auto& c : cases) {
        const Culture& culture = Use(c.culture);
        EXPECT_EQ(culture.ToLower(c.text), c.lower) << c.culture;
        EXPECT_EQ(culture.ToUpper(c.text), c.upper) << c.culture;
    }
}

// The level reads grid letters one by one and word texts whole; both must lower-case alike.
TEST(CultureCase, TextMapsAsItsCharactersDo) {
    for (const char* name : {"", "ru_RU", "tr_TR", "en_US"}) {
        const Culture& culture = Use(name);
        // The counter is wider than char16_t because a 16-bit one would wrap from 0xFFFF to 0 and
        // the loop would not end.
        for (char32_t c = 0; c < 0x10000; ++c) {
            // Surrogate halves are not characters by themselves; the table in the test above
            // covers an unpaired one inside a text.
            if (c >= 0xD800 && c <= 0xDFFF) continue;
            const std::u16string one(1, static_cast<char16_t>(c));
            // Compares the overload for a whole text with the one for a single character. ASSERT
            // ends the test at the first mismatch, where EXPECT could print tens of thousands of
            // lines.
            ASSERT_EQ(culture.ToLower(one), std::u16string(1, culture.ToLower(one[0])))
                << name << " U+" << std::hex << static_cast<unsigned>(c);
            ASSERT_EQ(culture.ToUpper(one), std::u16string(1, culture.ToUpper(one[0])))
                << name << " U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}

struct PrefixCase {
    std::u16string source, prefix;
    bool expected;
    const char* why;
};

TEST(CulturePrefix, ComparesLinguistically) {
    const PrefixCase cases[] = {
        {u"кошка", u"", true, "empty prefix"},
        {u"", u"", true, "empty prefix of empty"},
        {u"", u"к", false, "nothing in an empty source"},
        {u"кошка", u"кош", true, "plain prefix"},
        {u"кошка", u"кошка", true, "the whole word"},
        {u"кош", u"кошка", false, "longer than the source"},
        {u"кошка", u"ош", false, "found later, not at the start"},
        {u"кошка", u"Кош", false, "case differs at tertiary strength"},
        {u"ёлка", u"е", false, "ё is not е"},
        {u"елка", u"ё", false, "е is not ё"},
        {u"ёлка", u"е\u0308", true, "decomposed ё"},
        {u"е\u0308лка", u"ёл", true, "precomposed against decomposed"},
        {u"йод", u"и", false, "й is its own letter"},
        {u"йод", u"и\u0306", true, "decomposed й"},
        {u"е\u0301ж", u"е", false, "a mark stays with its letter"},
        {u"ко\u00ADт", u"кот", true, "soft hyphen ignored in the source"},
        {u"кот", u"к\u00ADо", true, "soft hyphen ignored in the prefix"},
        {u"\u00ADкот", u"к", true, "only ignorables before the match"},
        {u"\u200Dкот", u"ко", true, "zero-width joiner ignored"},
        {u"кот", u"\u00AD", true, "a wholly ignorable prefix"},
        {u"", u"\u200D\u00AD", true, "a wholly ignorable prefix of nothing"},
        {u"xкот", u"кот", false, "a letter before the match"},
    };
    for (const char* name : {"ru_RU", ""}) {
        const Culture& culture = Use(name);
        for (const auto& c : cases) {
            // Both routes are compared with the table, not just with each other, so an error they
            // shared would still show.
            EXPECT_EQ(culture.IsPrefix(c.source, c.prefix), c.expected) << name << ": " << c.why;
            EXPECT_EQ(culture.IsPrefixByCollation(c.source, c.prefix), c.expected) << name << ": " << c.why;
        }
    }
}

TEST(CulturePrefix, TurkishDotlessIIsAnotherLetter) {
    const Culture& turkish = Use("tr_TR");
    // The dotted and dotless letters must not match in either direction, while ı still has to
    // match itself.
    EXPECT_FALSE(turkish.IsPrefix(u"ılık", u"i"));
    EXPECT_TRUE(turkish.IsPrefix(u"ılık", u"ıl"));
    EXPECT_FALSE(turkish.IsPrefix(u"ilik", u"ı"));
}

TEST(CulturePrefix, OrdinalShortcutCoversLettersButNotJoiningCharacters) {
    struct Case {
        std::u16string text;
        bool ordinal;
    };
    const Case cases[] = {
        {u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", true},
        {u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", true},
        {u"abcdefghijklmnopqrstuvwxyzLl0123456789", true},
        {u"", true},
        {u"е\u0308", false},     // a combining mark
        {u"а\u00ADб", false},    // soft hyphen, ignorable
        {u"а\u200Dб", false},    // zero-width joiner
        {u"l\u00B7l", false},    // the middle dot contracts with l
        {u"\U0001F600", false},  // surrogates
    };
    for (const char* name : {"ru_RU", "", "tr_TR"}) {
        const Culture& culture = Use(name);
        for (const auto& c : cases) {
            // The loop variable is a reference into the array, so the subtraction gives the row
            // number; looping by value would break that.
            EXPECT_EQ(culture.CollatesOrdinally(c.text), c.ordinal) << name << " case " << (&c - cases);
        }
    }
}

TEST(CulturePrefix, LeadingLetterShortcutDecidesOnlyWhatNoFollowerCanChange) {
    struct Case {
        std::u16string a, b;
        bool differ;
    };
    // True is a firm answer that neither text can be a prefix of the other. False only means that
    // the first characters do not settle it, so "ёж" and "еж" give false even though collation
    // would also refuse them.
    const Case cases[] = {
        {u"кот", u"дом", true},    {u"кот", u"к", false},   // same first letter: the rest decides
        {u"ёж", u"еж", false},                              // ё begins with the element of е
        {u"и\u0306", u"й", false},                          // и starts a contraction with the breve
        {u"\u00ADк", u"д", false},                          // an ignorable first character
        {u"", u"к", false},        {u"Кот", u"кот", true},  // case differs at tertiary strength
    };
    const Culture& culture = Use("ru_RU");
    for (const auto& c : cases) {
        EXPECT_EQ(culture.BeginDifferently(c.a, c.b), c.differ) << "case " << (&c - cases);
        // The verdict must not depend on which text is the source, so the arguments are swapped as
        // well.
        EXPECT_EQ(culture.BeginDifferently(c.b, c.a), c.differ) << "case " << (&c - cases);
    }
}

// Random texts over letters that the shortcuts take and characters that defeat them; wherever a
// shortcut decides, the collator must agree.
TEST(CulturePrefix, ShortcutsAgreeWithCollator) {
    const std::u16string alphabet =
        u"еёийкоЕЁИЙКОaeilIİıLz01\u0661\u0E40\u0E01\u0308\u0306\u0301\u00AD\u200D\u00B7";
    // The fixed seed repeats the same texts on each run with the same standard library. The
    // distribution's algorithm is left to the library, so another one may draw different texts.
    std::mt19937 random(20240611);
    // Returns an index from 0 to bound - 1. The bound must be at least 1, since 0 would wrap to
    // the largest size_t; this is why the prefix is checked for being empty before a position in
    // it is picked.
    auto pick = [&](std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    auto text = [&](std::size_t maxLength) {
        std::u16string result(pick(maxLength + 1), u' ');
        for (auto& c : result) c = alphabet[pick(alphabet.size())];
        return result;
    };
    for (const char* name : {"ru_RU", "", "tr_TR"}) {
        const Culture& culture = Use(name);
        int ordinalTrue = 0, ordinalFalse = 0, differ = 0;
        for (int i = 0; i < 20000; ++i) {
            const std::u16string source = text(6);
            // About half the prefixes are cut from the source, from nothing up to the whole of it,
            // because two independent texts would rarely match.
            std::u16string prefix = pick(2) == 0 ? source.substr(0, pick(source.size() + 1)) : text(4);
            // Half of the non-empty prefixes then get one character redrawn, which turns many true
            // prefixes into near misses.
            if (!prefix.empty() && pick(2) == 0)
                prefix[pick(prefix.size())] = alphabet[pick(alphabet.size())];
            const bool expected = culture.IsPrefixByCollation(source, prefix);
            const std::string where = std::string(name) + " pair " + std::to_string(i);
            ASSERT_EQ(culture.IsPrefix(source, prefix), expected) << where;
            if (culture.BeginDifferently(source, prefix)) {
                ++differ;
                ASSERT_FALSE(expected) << where;
            }
            // Both texts must qualify, since one joining character on either side is enough to
            // make a comparison by units disagree with the collator.
            if (culture.CollatesOrdinally(source) && culture.CollatesOrdinally(prefix)) {
                ASSERT_EQ(source.starts_with(prefix), expected) << where;
                (expected ? ordinalTrue : ordinalFalse)++;
            }
        }
        // The comparisons mean something only if each shortcut decided often, both ways.
        EXPECT_GT(differ, 1000) << name;
        EXPECT_GT(ordinalTrue, 1000) << name;
        EXPECT_GT(ordinalFalse, 1000) << name;
    }
}

// The study the shortcuts need may be running on a worker while the first prefix tests come:
// they wait for it and answer as the collator does.
TEST(CulturePrefix, AStudyUnderWayInTheBackgroundIsWaitedFor) {
    // No other test here selects these two cultures, so an earlier one cannot have completed their
    // study already.
    for (const char* name : {"de_DE", "uk_UA"}) {
        const Culture& culture = Use(name);
        culture.StudyInBackground();
        const std::u16string pairs[][2] = {{u"straße", u"stras"}, {u"ёлка", u"ел"}, {u"кот", u"ко"},
                                           {u"abc", u"b"},        {u"ї", u"і"},     {u"", u"\u00AD"}};
        for (const auto& [source, prefix] : pairs)
            EXPECT_EQ(culture.IsPrefix(source, prefix), culture.IsPrefixByCollation(source, prefix)) << name;
        // Asks for the study again after prefix tests have used it; a repeated request must be
        // accepted.
        culture.StudyInBackground();
    }
}

TEST(CultureNumbers, ParsesIntegersLikeTheCulture) {
    struct Case {
        const char* culture;
        std::u16string text;
        std::optional<int> value;
    };
    // White space may surround the number, but a sign must touch the digits. Values beyond the int
    // range give nullopt rather than a clamped number. The minimum is written as -2147483647 - 1
    // because the literal 2147483648 does not fit an int.
    const Case cases[] = {
        {"ru_RU", u"42", 42},
        {"ru_RU", u" \t-17\r\n", -17},
        {"ru_RU", u"+5", 5},
        {"ru_RU", u"0007", 7},
        {"ru_RU", u"-0", 0},
        {"ru_RU", u"2147483647", 2147483647},
        {"ru_RU", u"-2147483648", -2147483647 - 1},
        {"ru_RU", u"2147483648", std::nullopt},
        {"ru_RU", u"-2147483649", std::nullopt},
        {"ru_RU", u"99999999999999999999", std::nullopt},
        {"ru_RU", u"", std::nullopt},
        {"ru_RU", u"   ", std::nullopt},
        {"ru_RU", u"-", std::nullopt},
        {"ru_RU", u"+-1", std::nullopt},
        {"ru_RU", u"- 5", std::nullopt},
        {"ru_RU", u"5-", std::nullopt},
        {"ru_RU", u"1 2", std::nullopt},
        {"ru_RU", u"1.0", std::nullopt},
        {"ru_RU", u"1,0", std::nullopt},
        {"ru_RU", u"0x1F", std::nullopt},
        {"ru_RU", u"\u0663", std::nullopt},   // digits of another script
        {"ru_RU", u"\u00A05", std::nullopt},  // no-break space is not white space here
        {"sv_SE", u"\u22125", -5},            // the culture's own minus sign
        {"sv_SE", u"-5", -5},                 // and the hyphen it stands for
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Use(c.culture).ParseInt(c.text), c.value) << c.culture << " case " << (&c - cases);
    }
}

}  // namespace
