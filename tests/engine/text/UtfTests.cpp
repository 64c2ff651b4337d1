#include "engine/text/Utf.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

struct RoundTrip {
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf, ConvertsBothWays) {
    const RoundTrip cases[] = {
        {"", u""},
        {"level", u"level"},
        {"привет, ёж й", u"привет, ёж й"},
        {"\xE2\x82\xAC", u"\u20AC"},                           // three bytes
        {"\xF0\x9F\x98\x80", u"\U0001F600"},                   // a surrogate pair
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // an embedded NUL is data
        {"\xEF\xBF\xBF", u"\uFFFF"},                           // a noncharacter is still well formed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(engine::ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

// The conversion must throw std::invalid_argument whose message names the offending offset.
template <class Text, class Convert>
void ExpectRejected(const Text& text, Convert convert, const std::string& where) {
    try {
        convert(text);
        ADD_FAILURE() << "accepted " << where;
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(where), std::string::npos) << error.what();
    }
}

TEST(Utf, RejectsIllFormedUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"ab\xD0", "byte 2"},            // truncated two-byte sequence
        {"\x80", "byte 0"},              // lone continuation byte
        {"a\xC0\xAF", "byte 1"},         // overlong '/'
        {"\xED\xA0\x80", "byte 0"},      // an encoded surrogate
        {"\xF4\x90\x80\x80", "byte 0"},  // beyond U+10FFFF
        {"\xD0\xBF\xE2\x82", "byte 2"},  // truncated three-byte sequence after a good letter
        {"\xFF", "byte 0"},
    };
    for (const auto& [text, where] : cases) ExpectRejected(text, engine::ToUtf16, where);
}

TEST(Utf, RejectsUnpairedSurrogates) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"ab\xD83D", "unit 2"},      // lead at the end
        {u"\xDE00x", "unit 0"},       // trail without lead
        {u"a\xD83Dx", "unit 1"},      // lead followed by a non-trail
        {u"\xDE00\xD83D", "unit 0"},  // the pair in the wrong order
    };
    for (const auto& [text, where] : cases) ExpectRejected(text, engine::ToUtf8, where);
}

}  // namespace
