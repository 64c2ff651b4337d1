/*
 * Checks how zqCSVReader splits text into rows and items, corner cases included. Read gathers the
 * rows that LoadFromString hands to its callback, and a table of texts with their expected rows
 * runs through it as one parameterised test. Two further tests cover what the table can't show:
 * the list object the callback receives, and a file that does not exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utils/zqCSVReader.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Copies each row, since the reader hands over one list that it empties between rows. The index
// check demands rows numbered from 0 without gaps.
Rows Read(std::string_view text) {
    Rows rows;
    int expectedIndex = 0;
    zqCSVReader::LoadFromString(text, [&](int index, std::vector<std::string>& line) {
        EXPECT_EQ(index, expectedIndex++);
        rows.push_back(line);
    });
    return rows;
}

struct CsvCase {
    const char* name;
    std::string text;
    Rows rows;
};

// GoogleTest finds this function by its argument type and prints the case's name instead of the
// struct's bytes.
void PrintTo(const CsvCase& c, std::ostream* out) { *out << c.name; }

class CsvCases : public ::testing::TestWithParam<CsvCase> {};

}  // namespace

TEST_P(CsvCases, GivesTheRows) { EXPECT_EQ(Read(GetParam().text), GetParam().rows); }

INSTANTIATE_TEST_SUITE_P(
    zqCSVReader, CsvCases,
    ::testing::Values(
        CsvCase{"PlainRows", "1,Вопрос,ответ\n2,Другой,слово\n", {{"1", "Вопрос", "ответ"}, {"2", "Другой", "слово"}}},
        CsvCase{"QuotedCommaAndLineBreak", "1,\"Кто, где\nи когда\",ответ\n", {{"1", "Кто, где\nи когда", "ответ"}}},
        CsvCase{"DoubledQuote", "1,\"Он сказал \"\"да\"\"\",x\n", {{"1", "Он сказал \"да\"", "x"}}},
        CsvCase{"QuoteInTheMiddleOfAnItem", "ab\"c,d\"e\n", {{"abc,de"}}},
        CsvCase{"CarriageReturnsDropped", "1,a,b\r\n2,c,d\r\n", {{"1", "a", "b"}, {"2", "c", "d"}}},
        CsvCase{"EmptyLineIsOneEmptyItem", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        CsvCase{"LastRowWithoutLineBreakIsDropped", "a,b\nc,d", {{"a", "b"}}},
        CsvCase{"CommaAsLastUnitEndsTheRow", "a,b,", {{"a", "b"}}},
        CsvCase{"ClosingQuoteAsLastUnitEndsTheRow", "a,\"b\"", {{"a", "b"}}},
        CsvCase{"UnterminatedQuoteSwallowsTheRest", "a\n\"b,c\nd,e\n", {{"a"}}},
        CsvCase{"EmptyItemsKept", ",,\n", {{"", "", ""}}},
        CsvCase{"EmptyText", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(zqCSVReaderTest, CallbackGetsTheSameListObjectEmptiedBetweenRows) {
    std::vector<const std::vector<std::string>*> seen;
    std::vector<std::size_t> sizes;
    zqCSVReader::LoadFromString("a,b\nc\n", [&](int, std::vector<std::string>& line) {
        // The address is kept only to compare it; the items behind it change with the next row.
        seen.push_back(&line);
        sizes.push_back(line.size());
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 1}));
}

TEST(zqCSVReaderTest, MissingFileThrows) {
    EXPECT_THROW(zqCSVReader::LoadFromFile("/nonexistent/questions.csv", [](int, std::vector<std::string>&) {}),
                 std::runtime_error);
}
