/*
 * Pins down the exact JSON text the writer makes and what the readers accept. Values go out
 * through json::Writer and come back in two steps: Parse turns text into a Json value, then a Read
 * function turns that into a typed one, and either step throws JsonReadError on input it refuses.
 * Many tests go both ways, so a change to the written form has to be matched on the reading side.
 * Local dates depend on the process's time zone, which those tests set through TimeZoneOverride
 * before they format or parse.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "engine/core/TimeZoneOverride.h"
#include "engine/storage/Json.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::Json;
using engine::JsonReadError;
namespace json = engine::json;

namespace {

// 2024-06-01T12:00:00Z in microseconds since 1970.
constexpr std::int64_t kJune2024 = 1'717'243'200'000'000;

// What the writer makes of one value.
template <class Write>
std::string Written(Write write) {
    // A fresh writer for every call, so no separator state carries over from one text to the next.
    json::Writer writer;
    write(writer);
    return writer.Take();
}

std::string FloatText(float value) {
    return Written([&](json::Writer& w) { w.Float(value); });
}

float ReadFloatText(const std::string& text) {
    // Goes through Parse, so the number's text is tested along with the conversion to float.
    return json::ReadFloat(json::Parse(text));
}

}  // namespace

TEST(JsonTest, TheWriterSeparatesMembersAndEntries) {
    const std::string text = Written([](json::Writer& w) {
        // No call here writes a comma or a colon. The writer has to work them out: none after an
        // opening bracket, one before each later entry, also when the entry before it was a closed
        // object or array.
        w.BeginObject();
        w.Key("b").Int(1);
        w.Key("a").BeginArray();
        w.Int(-7);
        w.BeginObject();
        w.Key("c").Null();
        w.EndObject();
        w.BeginArray();
        w.EndArray();
        w.Bool(false);
        w.EndArray();
        w.Key("d").BeginObject();
        w.EndObject();
        w.Key("e").Cell({1, 2});
        w.EndObject();
    });
    EXPECT_EQ(text, R"({"b":1,"a":[-7,{"c":null},[],false],"d":{},"e":{"x":1,"y":2}})");
    // Parsing and dumping gives the same text, so b stays before a and no spaces are added.
    EXPECT_EQ(json::Dump(json::Parse(text)), text);
}

TEST(JsonTest, TheWriterEscapesStringsAsDumpDoes) {
    std::string everyControl;
    // Starts at 1; the zero character has its own case below.
    for (char c = 1; c < 0x20; ++c) everyControl += c;
    // The last case gives its length, 14, because a string built from a plain literal would end at
    // the zero character it starts with.
    for (const std::string& text : {
             std::string(""),
             std::string("plain"),
             std::string("\"quoted\" and \\ back\\slash/"),
             everyControl,
             std::string("\x7f\u0434\u0451 \U0001F600 \u2028"),
             std::string("\0in the middle", 14),
         }) {
        // Dump serves as the reference for escaping; the next check shows that the escaped text
        // also reads back to the same bytes.
        EXPECT_EQ(Written([&](json::Writer& w) { w.String(text); }), json::Dump(Json(text)));
        EXPECT_EQ(json::ReadString(json::Parse(Written([&](json::Writer& w) { w.String(text); }))), text);
    }
}

TEST(JsonTest, ParseAndDumpAreCompactAndKeepMemberOrder) {
    const Json value = json::Parse(R"( { "b" : 1, "a" : [ true, null ], "ж" : "ёлка" } )");
    EXPECT_EQ(json::Dump(value), R"({"b":1,"a":[true,null],"ж":"ёлка"})");
    // In turn: no text, an object cut short, a member without a value, a bare word, a brace after
    // the end, and numbers beyond the range of a double, alone and inside an array.
    for (const char* text : {"", "{", "{\"a\":}", "nope", "{\"a\":1}}", "1e400", "[-1e400]"})
        EXPECT_THROW(json::Parse(text), JsonReadError) << text;
    // Nesting: 128 levels are read, deeper is refused; brackets inside strings do not count.
    const auto nested = [](int depth, const std::string& inside) {
        // Even levels are arrays and odd ones objects, closed in reverse order. Depth 2 around 1
        // gives [{"k":1}].
        std::string text;
        for (int i = 0; i < depth; ++i) text += i % 2 ? "{\"k\":" : "[";
        text += inside;
        for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "}" : "]";
        return text;
    };
    // The text inside has brackets and an escaped quote. Counting those brackets, or taking the
    // escaped quote for the end of the string, would push the depth past 128.
    EXPECT_NO_THROW(json::Parse(nested(128, "\"[[[{{{\\\"[[\"")));
    EXPECT_THROW(json::Parse(nested(129, "1")), JsonReadError);
    // A recursive reader could run out of stack at this depth, so the limit has to act before the
    // nesting is followed down.
    EXPECT_THROW(json::Parse(nested(1'000'000, "1")), JsonReadError);
}

TEST(JsonTest, FloatsAreTheShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // A third needs eight digits to read back, while 0.1 needs one. Whole numbers keep a ".0",
    // large and small values use an exponent of at least two digits, and NaN and the infinities
    // become strings because JSON has no numbers for them.
    for (const Case& c : {
             Case{0.0f, "0.0"},
             Case{-1.0f, "-1.0"},
             Case{12.5f, "12.5"},
             Case{0.1f, "0.1"},
             Case{30.0f, "30.0"},
             Case{7.3f, "7.3"},
             Case{-0.0f, "-0.0"},
             Case{1.0f / 3.0f, "0.33333334"},
             Case{16777216.0f, "16777216.0"},
             Case{1e10f, "1e+10"},
             Case{1e-5f, "1e-05"},
             Case{3.4028235e38f, "3.4028235e+38"},
             // Read through a double and then rounded to float, this text would miss its float.
             Case{std::bit_cast<float>(363'742'205u), "7.038531e-26"},
             Case{NAN, "\"NaN\""},
             Case{INFINITY, "\"Infinity\""},
             Case{-INFINITY, "\"-Infinity\""},
         }) {
        EXPECT_EQ(FloatText(c.value), c.text);
        const float back = ReadFloatText(c.text);
        // Bits are compared because == would take -0.0 for 0.0 and would never match NaN with
        // itself.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(c.value)) << c.text;
    }
}

TEST(JsonTest, EveryKindOfFloatReadsBackBitForBit) {
    // With a fixed seed the same 200,000 values come up in every run, so a failure can be
    // repeated.
    std::mt19937 random(20240601);
    for (int i = 0; i < 200'000; ++i) {
        // Random bits reach subnormal and huge values as readily as ordinary ones. The cast is
        // there because the generator's result type may be wider than 32 bits.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // A NaN may carry other bits than the one its text reads back to, so it cannot be compared
        // bit for bit.
        if (std::isnan(value)) continue;
        const std::string text = FloatText(value);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(ReadFloatText(text)), std::bit_cast<std::uint32_t>(value))
            << text;
    }
}

TEST(JsonTest, FloatsReadFromIntegersAndFloatsOnly) {
    EXPECT_EQ(ReadFloatText("3"), 3.0f);
    EXPECT_EQ(ReadFloatText("-2"), -2.0f);
    EXPECT_EQ(ReadFloatText("1e2"), 100.0f);
    // The text fits a double, so Parse takes it, and the step to float gives infinity; 1e400 would
    // already fail in Parse.
    EXPECT_EQ(ReadFloatText("1e300"), INFINITY) << "beyond the range of float";
    EXPECT_EQ(ReadFloatText("-1e300"), -INFINITY);
    EXPECT_EQ(ReadFloatText("1e-300"), 0.0f);
    // The sign survives rounding to zero. It needs signbit because -0.0 equals 0.0.
    EXPECT_TRUE(std::signbit(ReadFloatText("-1e-300")));
    for (const char* text : {"true", "null", "\"3\"", "[1]", "{}"})
        EXPECT_THROW(ReadFloatText(text), JsonReadError) << text;
}

TEST(JsonTest, IntsAndBoolsAreStrict) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Both ends of int are read and the next number beyond each is refused. 18446744073709551615
    // is 2^64 - 1, which would turn into -1 if it were cut to 32 bits. 1.0 is refused although it
    // is whole, because it is written as a float. The minimum is spelled as a subtraction because
    // 2147483648 does not fit an int literal.
    for (const Case& c : {
             Case{"0", 0},
             Case{"-5", -5},
             Case{"2147483647", 2147483647},
             Case{"-2147483648", -2147483647 - 1},
             Case{"2147483648", std::nullopt},
             Case{"-2147483649", std::nullopt},
             Case{"18446744073709551615", std::nullopt},
             Case{"1.0", std::nullopt},
             Case{"\"5\"", std::nullopt},
             Case{"null", std::nullopt},
             Case{"true", std::nullopt},
         }) {
        if (c.value)
            EXPECT_EQ(json::ReadInt(json::Parse(c.text)), *c.value) << c.text;
        else
            EXPECT_THROW(json::ReadInt(json::Parse(c.text)), JsonReadError) << c.text;
    }
    EXPECT_TRUE(json::ReadBool(json::Parse("true")));
    EXPECT_FALSE(json::ReadBool(json::Parse("false")));
    // Numbers do not stand in for bools, not even 0 and 1.
    for (const char* text : {"0", "1", "null", "\"true\""})
        EXPECT_THROW(json::ReadBool(json::Parse(text)), JsonReadError) << text;
}

TEST(JsonTest, TextsAndCharsAreUtf8Strings) {
    // The text goes in as UTF-16 and comes out as UTF-8, with letters beyond ASCII left unescaped.
    EXPECT_EQ(Written([](json::Writer& w) { w.Text(u"ёжик \"в\" тумане\n"); }),
              "\"ёжик \\\"в\\\" тумане\\n\"");
    EXPECT_EQ(json::ReadText(json::Parse("\"ёжик\"")), u"ёжик");
    EXPECT_EQ(Written([](json::Writer& w) { w.Char(u'ж'); }), "\"ж\"");
    EXPECT_EQ(json::ReadChar(json::Parse("\"ж\"")), u'ж');
    EXPECT_EQ(json::ReadChar(json::Parse("\"\\u0451\"")), u'ё');
    // A char is exactly one UTF-16 unit. The emoji is a single character to the eye but takes two
    // units, so it is refused like the empty text and the pair of letters.
    for (const char* text : {"\"\"", "\"аб\"", "\"😀\"", "null", "1"})
        EXPECT_THROW(json::ReadChar(json::Parse(text)), JsonReadError) << text;
    EXPECT_THROW(json::ReadText(json::Parse("null")), JsonReadError);
}

TEST(JsonTest, DateTimesAreWrittenWithTheirKindsZone) {
    // POSIX zone strings count westward, so "MSK-3" is three hours ahead of UTC.
    TimeZoneOverride zone("MSK-3");
    struct Case {
        DateTime value;
        const char* zone;
        const char* text;
    };
    const DateTime noon(2024, 6, 1, 12, 0, 0);
    // The kind picks the ending: nothing for Unspecified, Z for Utc, an offset for Local, even
    // when that offset is zero. A tick is 100 ns, so 5,000,000 ticks give .5 and one tick gives
    // .0000001; trailing zeros are dropped. Values made from Unix time are local: 12:00 UTC is
    // written as 15:00+03:00. In the EST5EDT zone June gets -04:00 and January -05:00.
    for (const Case& c : {
             Case{DateTime(), "MSK-3", "0001-01-01T00:00:00"},
             Case{DateTime(noon.Ticks() + 5'000'000, DateTimeKind::Unspecified), "MSK-3",
                  "2024-06-01T12:00:00.5"},
             Case{DateTime(noon.Ticks(), DateTimeKind::Utc), "MSK-3", "2024-06-01T12:00:00Z"},
             Case{DateTime(noon.Ticks() + 1, DateTimeKind::Utc), "MSK-3", "2024-06-01T12:00:00.0000001Z"},
             Case{DateTime::FromUnixMicroseconds(kJune2024), "MSK-3", "2024-06-01T15:00:00+03:00"},
             Case{DateTime::FromUnixMicroseconds(kJune2024 + 123'456), "MSK-3",
                  "2024-06-01T15:00:00.123456+03:00"},
             Case{DateTime(noon.Ticks() + 1'200'000, DateTimeKind::Local), "MSK-3",
                  "2024-06-01T12:00:00.12+03:00"},
             Case{DateTime(noon.Ticks() + 9'999'999, DateTimeKind::Local), "MSK-3",
                  "2024-06-01T12:00:00.9999999+03:00"},
             Case{DateTime(noon.Ticks(), DateTimeKind::Local), "EST5EDT,M3.2.0,M11.1.0",
                  "2024-06-01T12:00:00-04:00"},
             Case{DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Local), "EST5EDT,M3.2.0,M11.1.0",
                  "2024-01-15T12:00:00-05:00"},
             Case{DateTime(noon.Ticks(), DateTimeKind::Local), "IST-5:30", "2024-06-01T12:00:00+05:30"},
             Case{DateTime(noon.Ticks(), DateTimeKind::Local), "UTC0", "2024-06-01T12:00:00+00:00"},
         }) {
        // Set before formatting, since a local value's offset comes from the zone in force at that
        // moment.
        zone.Set(c.zone);
        EXPECT_EQ(json::FormatDateTime(c.value), c.text);
        EXPECT_EQ(Written([&](json::Writer& w) { w.Date(c.value); }), std::string("\"") + c.text + "\"");
    }
}

TEST(JsonTest, DateTimesReadAsTheSameInstantInLocalTime) {
    TimeZoneOverride zone("MSK-3");
    struct Case {
        const char* text;
        DateTime expected;
    };
    const std::int64_t second = DateTime::TicksPerSecond;
    const std::int64_t noon = DateTime(2024, 6, 1, 12, 0, 0).Ticks();
    // A text with an offset is moved into the zone set above, UTC+3. Noon at +00:00 becomes 15:00.
    // Noon at -02:30 is 14:30 UTC and so 17:30, which is noon plus 5 hours and 1800 seconds. 23:30
    // at -01:00 is 00:30 UTC and lands on 03:30 of the next day. Without an offset the clock time
    // stays as written.
    for (const Case& c : {
             Case{"0001-01-01T00:00:00", DateTime()},
             Case{"2024-06-01T12:00:00", DateTime(noon, DateTimeKind::Unspecified)},
             Case{"2024-06-01T12:00:00.5", DateTime(noon + second / 2, DateTimeKind::Unspecified)},
             Case{"2024-06-01T12:00:00Z", DateTime(noon, DateTimeKind::Utc)},
             Case{"2024-06-01T12:00:00+03:00", DateTime(noon, DateTimeKind::Local)},
             Case{"2024-06-01T12:00:00+00:00", DateTime(noon + 3 * 3600 * second, DateTimeKind::Local)},
             Case{"2024-06-01T12:00:00.0000001-02:30",
                  DateTime(noon + (5 * 3600 + 1800) * second + 1, DateTimeKind::Local)},
             Case{"2024-06-01T23:30:00-01:00", DateTime(2024, 6, 2, 3, 30, 0, DateTimeKind::Local)},
         }) {
        const DateTime read = json::ParseDateTime(c.text);
        EXPECT_EQ(read.Ticks(), c.expected.Ticks()) << c.text;
        // The same ticks mean another instant under another kind, so both have to match.
        EXPECT_EQ(read.Kind(), c.expected.Kind()) << c.text;
    }
    EXPECT_EQ(json::ReadDateTime(json::Parse("\"2024-06-01T12:00:00Z\"")).Kind(), DateTimeKind::Utc);
}

TEST(JsonTest, LocalDateTimesSurviveAWriteAndReadInTheirZone) {
    TimeZoneOverride zone("EST5EDT,M3.2.0,M11.1.0");
    // Counted from 1 June 2024, the days fall on both sides of the clock changes: 200 and 280 are
    // in standard time, the others in summer time. Day 280 is 8 March 2025, one day before the
    // clocks go forward.
    for (std::int64_t days : {0, 30, 100, 150, 200, 280, 310, 365}) {
        const DateTime value = DateTime::FromUnixMicroseconds(kJune2024 + days * 86'400'000'000 + 987'654);
        const DateTime back = json::ParseDateTime(json::FormatDateTime(value));
        EXPECT_EQ(back.Ticks(), value.Ticks()) << json::FormatDateTime(value);
        EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    }
}

TEST(JsonTest, OffsetsWithSecondsKeepTheInstantThroughEveryWriteAndRead) {
    TimeZoneOverride zone("UTC0");
    // Local mean times: Moscow before 1880 (+2:30:17), Dublin before 1916 (-0:25:21). The text
    // carries a whole-minute offset (the only form there is) and the wall time that goes with it.
    for (const char* name : {"LMT-2:30:17", "DMT0:25:21"}) {
        SCOPED_TRACE(name);
        zone.Set(name);
        // The ends of the range are the hard cases. Writing +2:30 for +2:30:17 makes the wall time
        // 17 seconds earlier, which does not fit 5 seconds after the start. Writing -0:25 for
        // -0:25:21 makes it 21 seconds later, which is past MaxTicks for the last value. There
        // another whole minute has to be used for the instant to survive.
        for (const DateTime& value : {DateTime::FromUnixMicroseconds(kJune2024 + 987'654),
                                      DateTime(5 * DateTime::TicksPerSecond, DateTimeKind::Local),
                                      DateTime(DateTime::MaxTicks, DateTimeKind::Local)}) {
            const std::string text = json::FormatDateTime(value);
            const DateTime back = json::ParseDateTime(text);
            EXPECT_EQ(back.Ticks(), value.Ticks()) << text;
            EXPECT_EQ(json::FormatDateTime(back), text) << "written again, the text stays";
        }
    }
}

TEST(JsonTest, BadDateTimeTextsThrow) {
    // Each part has a fixed width, the day must exist (2023 has no 29 February, and there is no
    // year 0), a fraction has one to seven digits, and an offset is sign, two digits, colon, two
    // digits. The very long fraction would overflow an integer if it were added up before its
    // length is checked. 9999-12-31T23:00:00-03:00 is well formed but is 02:00 UTC on the
    // following day, beyond the last year.
    for (const char* text : {
             "",
             "2024-06-01",
             "2024-06-01T12:00",
             "2024-06-01 12:00:00",
             " 2024-06-01T12:00:00",
             "2024-06-01T12:00:00 ",
             "24-06-01T12:00:00",
             "2024-6-01T12:00:00",
             "2024-13-01T00:00:00",
             "2023-02-29T00:00:00",
             "0000-01-01T00:00:00",
             "2024-06-01T24:00:00",
             "2024-06-01T12:60:00",
             "2024-06-01T12:00:00.",
             "2024-06-01T12:00:00.12345678",
             "2024-06-01T12:00:00.99999999999999999999999999999999+03:00",
             "2024-06-01T12:00:00Zjunk",
             "2024-06-01T12:00:00+3:00",
             "2024-06-01T12:00:00+03",
             "2024-06-01T12:00:00+0300",
             "2024-06-01T12:00:00+03:60",
             "2024-06-01T12:00:00z",
             "9999-12-31T23:00:00-03:00",
             "yesterday",
         }) {
        EXPECT_THROW(json::ParseDateTime(text), JsonReadError) << '"' << text << '"';
    }
    EXPECT_THROW(json::ReadDateTime(json::Parse("null")), JsonReadError);
    // A bare number is refused too; a date has to be a string.
    EXPECT_THROW(json::ReadDateTime(json::Parse("638527968000000000")), JsonReadError);
}

TEST(JsonTest, CellsAreObjectsOfColumnAndRow) {
    EXPECT_EQ(Written([](json::Writer& w) { w.Cell({3, 5}); }), R"({"x":3,"y":5})");
    // Members are found by name, so their order in the text does not matter; the next case shows
    // that an unknown one is ignored.
    EXPECT_EQ(json::ReadCell(json::Parse(R"({"y":5,"x":3})")), engine::Vector2Int(3, 5));
    EXPECT_EQ(json::ReadCell(json::Parse(R"({"x":-2,"z":9})")), engine::Vector2Int(-2, 0))
        << "missing y is 0";
    for (const char* text : {"null", "[3,5]", R"({"x":"3"})", R"({"x":1.5})"})
        EXPECT_THROW(json::ReadCell(json::Parse(text)), JsonReadError) << text;
}

TEST(JsonTest, TwoDimensionalArraysAreArraysOfRows) {
    engine::Array2D<int> grid(2, 3);
    // Row times ten plus column makes every value tell its place, so swapped rows and columns
    // would show in the text.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) grid(row, column) = row * 10 + column;
    const auto rows = [](const engine::Array2D<int>& g) {
        return Written([&](json::Writer& w) { w.Array2D(g, [&](int v) { w.Int(v); }); });
    };
    EXPECT_EQ(rows(grid), "[[0,1,2],[10,11,12]]");
    EXPECT_EQ(json::ReadArray2D<int>(json::Parse(rows(grid)), json::ReadInt), grid);
    EXPECT_EQ(rows(engine::Array2D<int>()), "[]");
    // Two rows without columns keep their row count in the text, unlike an array with no rows at
    // all.
    EXPECT_EQ(rows(engine::Array2D<int>(2, 0)), "[[],[]]");
    // Null reads as an empty array instead of throwing.
    EXPECT_TRUE(json::ReadArray2D<int>(json::Parse("null"), json::ReadInt).empty());
    const auto noColumns = json::ReadArray2D<int>(json::Parse("[[],[]]"), json::ReadInt);
    EXPECT_EQ(noColumns.rows(), 2);
    EXPECT_EQ(noColumns.columns(), 0);
    // Rows of unequal length are refused whether the later row is shorter or longer, as are
    // entries that are not rows, an object, and an element its own reader refuses.
    for (const char* text : {"[[1,2],[3]]", "[[1],[2,3]]", "[1,2]", "{}", "[[1,\"2\"]]"})
        EXPECT_THROW(json::ReadArray2D<int>(json::Parse(text), json::ReadInt), JsonReadError) << text;
}

TEST(JsonTest, NullableArraysAndMembers) {
    const std::optional<std::vector<int>> none;
    const std::shared_ptr<std::vector<int>> null;
    // The generic parameter lets the same call take an optional or a shared pointer.
    const auto array = [](const auto& items) {
        return Written([&](json::Writer& w) { w.NullableArray(items, [&](int v) { w.Int(v); }); });
    };
    EXPECT_EQ(array(none), "null");
    EXPECT_EQ(array(null), "null");
    // An array that is there but empty is written as [], apart from null, and the readers below
    // keep the two apart as well.
    EXPECT_EQ(array(std::make_optional(std::vector<int>())), "[]");
    EXPECT_EQ(array(std::make_shared<std::vector<int>>(2, 7)), "[7,7]");
    EXPECT_FALSE(json::ReadOptionalArray<int>(json::Parse("null"), json::ReadInt));
    EXPECT_EQ(json::ReadOptionalArray<int>(json::Parse("[]"), json::ReadInt), std::vector<int>{});
    EXPECT_EQ(json::ReadSharedArray<int>(json::Parse("null"), json::ReadInt), nullptr);
    EXPECT_EQ(*json::ReadSharedArray<int>(json::Parse("[1,2]"), json::ReadInt), (std::vector<int>{1, 2}));

    int target = 42;
    json::ReadMember(json::Parse(R"({"other":1})"), "value", target, json::ReadInt);
    EXPECT_EQ(target, 42) << "a missing key leaves the member alone";
    json::ReadMember(json::Parse(R"({"value":7})"), "value", target, json::ReadInt);
    EXPECT_EQ(target, 7);
    // A missing key is fine, but a value that is not an object at all throws.
    EXPECT_THROW(json::ReadMember(json::Parse("[]"), "value", target, json::ReadInt), JsonReadError);
}
