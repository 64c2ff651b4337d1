/*
 * Parses JSON text into a tree, takes typed values out of it, and writes JSON directly into a
 * string. Parse limits the depth and turns the library's exceptions into JsonReadError, which the
 * readers also throw for a value of the wrong type or range. Floats and dates have conversions of
 * their own, matched between reader and writer. Writer tracks separators with one flag,
 * needsComma_, and does not check nesting, so callers must pair each Begin with its End and put a
 * Key before each member's value.
 */
#include "engine/storage/Json.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/text/Utf.h"

namespace engine::json {
namespace {

// Names only the type found, so a large tree is not written out into the message.
[[noreturn]] void Fail(const std::string& what, const Json& value) {
    throw JsonReadError(what + ", found " + value.type_name());
}

// Far deeper than any document of the game. Copying or writing out a tree recurses once per level,
// so a damaged file nested a million deep would run out of stack.
constexpr int MaxDepth = 128;

// Counts brackets without building anything. It does not judge the syntax: a stray closing bracket
// merely lowers the depth, and the parser refuses the text later.
bool NestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 128th open level still passes; the 129th is refused.
            if (++depth > MaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Reads a run of exactly `count` digits at `pos`, advancing it; -1 when they are not there.
int Digits(std::string_view text, std::size_t& pos, std::size_t count) {
    // pos never runs past the end, so this subtraction cannot wrap.
    if (text.size() - pos < count) return -1;
    int number = 0;
    for (std::size_t end = pos + count; pos < end; ++pos) {
        if (text[pos] < '0' || text[pos] > '9') return -1;
        number = number * 10 + (text[pos] - '0');
    }
    return number;
}

// Moves pos only on a match, so an optional character, such as the point before a fraction, can be
// tried without losing the place.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// The fraction of a second after the point, 1 to 7 digits, in ticks.
std::int64_t FractionTicks(std::string_view text, std::size_t& pos, bool& ok) {
    std::int64_t ticks = 0;
    std::size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Digits past the seventh only make the text invalid; counting them in would overflow.
        if (++digits <= 7) ticks = ticks * 10 + (text[pos] - '0');
        ++pos;
    }
    if (digits == 0 || digits > 7) ok = false;
    // Scales to seven digits: ".5" is read as 5 and multiplied by ten six times, giving 5000000
    // ticks, half a second.
    for (; digits < 7; ++digits) ticks *= 10;
    return ticks;
}

struct Zone {
    DateTimeKind kind = DateTimeKind::Unspecified;
    std::int64_t offsetSeconds = 0;
};

Zone ReadZone(std::string_view text, std::size_t& pos, bool& ok) {
    // Text that ends here names no zone, which is valid and leaves the kind unspecified.
    if (pos == text.size()) return {};
    if (Expect(text, pos, 'Z')) return {DateTimeKind::Utc, 0};
    const char sign = text[pos];
    if (sign != '+' && sign != '-') {
        ok = false;
        return {};
    }
    ++pos;
    const int hours = Digits(text, pos, 2);
    const bool colon = Expect(text, pos, ':');
    const int minutes = Digits(text, pos, 2);
    if (!colon || hours < 0 || hours > 23 || minutes < 0 || minutes > 59) ok = false;
    // For "-05:30" this is (5 * 60 + 30) * 60 = 19800, returned as -19800. After a failed read the
    // number means nothing, but ok is false by then and the caller throws.
    const std::int64_t offset = (hours * 60 + minutes) * 60;
    return {DateTimeKind::Local, sign == '-' ? -offset : offset};
}

// Rounding the parsed double to float would round twice and miss the float of the text for some
// values (7.038531e-26 is one); the double's shortest text is the text that was read, and that text
// rounds to float once.
float NearestFloat(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    float nearest = 0;
    if (std::from_chars(text, end, nearest).ec == std::errc()) return nearest;
    // Out of float's range: beyond its largest value is infinity, below its smallest is zero.
    const float sign = std::signbit(value) ? -1.0f : 1.0f;
    // from_chars reports both cases with the same error, so the size of the value tells them
    // apart: 1e300 becomes infinity, -1e-60 becomes negative zero.
    return std::abs(value) > 1 ? sign * INFINITY : sign * 0.0f;
}

}  // namespace

Json Parse(std::string_view text) {
    if (NestsTooDeep(text)) throw JsonReadError("nested deeper than " + std::to_string(MaxDepth) + " levels");
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        // Not only syntax: a number beyond the range of double (1e400) is another kind of error.
        throw JsonReadError(error.what());
    }
}

std::string Dump(const Json& value) {
    return value.dump();
}

bool ReadBool(const Json& value) {
    if (!value.is_boolean()) Fail("expected true or false", value);
    return value.get<bool>();
}

int ReadInt(const Json& value) {
    // Asked first because is_number_integer is also true for unsigned values, and one above the
    // range of int64 would turn negative there. 3000000000 fails the test below and falls through
    // to the throw, as does a number with a fraction.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
    }
    throw JsonReadError("expected an integer within the range of int, found " + value.dump());
}

float ReadFloat(const Json& value) {
    if (value.is_number()) return NearestFloat(value.get<double>());
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // These three spellings are the ones Writer::Float uses for values that JSON numbers
        // cannot express.
        if (text == "NaN") return NAN;
        if (text == "Infinity") return INFINITY;
        if (text == "-Infinity") return -INFINITY;
    }
    Fail("expected a number", value);
}

const std::string& ReadString(const Json& value) {
    if (!value.is_string()) Fail("expected a string", value);
    // The reference points into the given value, so it is good only as long as that value lives
    // unchanged.
    return value.get_ref<const std::string&>();
}

std::u16string ReadText(const Json& value) {
    return ToUtf16(ReadString(value));
}

char16_t ReadChar(const Json& value) {
    const auto text = ReadText(value);
    // Counts UTF-16 units, so a character outside the basic plane, such as an emoji, takes two and
    // is refused.
    if (text.size() != 1) throw JsonReadError("expected a string of one character, found " + value.dump());
    return text.front();
}

std::string FormatDateTime(const DateTime& value) {
    std::int64_t offset = value.Kind() == DateTimeKind::Local ? value.UtcOffsetSeconds() : 0;
    DateTime shown = value;
    // The remainder has the sign of the offset. For +02:30:17, 9017 seconds, extra is 17 and whole
    // 9000, so the wall time moves back 17 seconds and the text ends in "+02:30".
    if (const std::int64_t extra = offset % 60; extra != 0) {
        // An offset with seconds (local mean time, as in Moscow before 1880) has no +hh:mm form:
        // the wall time is given at the whole-minute offset next to it, so the text names the same
        // instant and a document read and written again does not drift. Toward zero, unless that
        // leaves the calendar.
        std::int64_t whole = offset - extra;
        const std::int64_t towardZero = value.Ticks() - extra * DateTime::TicksPerSecond;
        // At the very start of the calendar those 17 seconds cannot be taken off; whole becomes
        // 9060 instead and the wall time moves forward 43 seconds.
        if (towardZero < 0 || towardZero > DateTime::MaxTicks) whole += extra > 0 ? 60 : -60;
        shown = DateTime(value.Ticks() - (offset - whole) * DateTime::TicksPerSecond, DateTimeKind::Local);
        offset = whole;
    }
    char text[48];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", shown.Year(),
                               shown.Month(), shown.Day(), shown.Hour(), shown.Minute(), shown.Second());
    if (auto fraction = shown.TickOfSecond(); fraction != 0) {
        int digits = 7;
        // Trailing zeros go, and the width keeps the leading ones: 50000 ticks become 5 with three
        // digits left, printed as ".005".
        for (; fraction % 10 == 0; fraction /= 10) --digits;
        length += std::snprintf(text + length, sizeof text - length, ".%0*lld", digits,
                                static_cast<long long>(fraction));
    }
    if (value.Kind() == DateTimeKind::Utc) {
        text[length++] = 'Z';
    } else if (value.Kind() == DateTimeKind::Local) {
        // Split without its sign, which is printed separately; otherwise -330 minutes would give a
        // negative remainder as well.
        const auto minutes = static_cast<int>(std::llabs(offset) / 60);
        length += std::snprintf(text + length, sizeof text - length, "%c%02d:%02d", offset < 0 ? '-' : '+',
                                minutes / 60, minutes % 60);
    }
    return std::string(text, length);
}

DateTime ParseDateTime(std::string_view text) {
    std::size_t pos = 0;
    const int year = Digits(text, pos, 4);
    bool ok = Expect(text, pos, '-');
    const int month = Digits(text, pos, 2);
    // Expect stands before && so that it runs, and moves pos, whatever happened earlier. Failed
    // digit groups are gathered in one test further down.
    ok = Expect(text, pos, '-') && ok;
    const int day = Digits(text, pos, 2);
    ok = Expect(text, pos, 'T') && ok;
    const int hour = Digits(text, pos, 2);
    ok = Expect(text, pos, ':') && ok;
    const int minute = Digits(text, pos, 2);
    ok = Expect(text, pos, ':') && ok;
    const int second = Digits(text, pos, 2);
    ok = ok && year >= 0 && month >= 0 && day >= 0 && hour >= 0 && minute >= 0 && second >= 0;
    const std::int64_t fraction = ok && Expect(text, pos, '.') ? FractionTicks(text, pos, ok) : 0;
    const Zone zone = ok ? ReadZone(text, pos, ok) : Zone{};
    // The whole text must be used up, so anything after the zone is refused too.
    if (!ok || pos != text.size()) throw JsonReadError("not a date and time: \"" + std::string(text) + "\"");
    try {
        const DateTime fields(year, month, day, hour, minute, second);
        const std::int64_t ticks = fields.Ticks() + fraction;
        // UTC and unspecified times keep the fields as written.
        if (zone.kind != DateTimeKind::Local) return DateTime(ticks, zone.kind);
        // Taking off the offset gives universal time: 12:00:00+02:00 is passed on as 10:00:00. The
        // written offset itself is not handed over.
        return DateTime::LocalFromUniversalTicks(ticks - zone.offsetSeconds * DateTime::TicksPerSecond);
    } catch (const std::out_of_range&) {
        throw JsonReadError("date and time out of range: \"" + std::string(text) + "\"");
    }
}

DateTime ReadDateTime(const Json& value) {
    return ParseDateTime(ReadString(value));
}

Vector2Int ReadCell(const Json& value) {
    Vector2Int cell;
    ReadMember(value, "x", cell.x, ReadInt);
    ReadMember(value, "y", cell.y, ReadInt);
    return cell;
}

// Gives the same value back, so the check can stand inside a larger expression.
const Json& RequireObject(const Json& value) {
    if (!value.is_object()) Fail("expected an object", value);
    return value;
}

Writer& Writer::Key(std::string_view key) {
    if (needsComma_) text_ += ',';
    text_ += '"';
    // Copied without the escaping that String does, so a key must contain no quote, backslash or
    // control character.
    text_ += key;
    text_ += "\":";
    // The value that follows the colon must not put a comma before itself.
    needsComma_ = false;
    return *this;
}

// In [1,2] the opening bracket clears the flag, so 1 gets no comma but sets the flag, and 2 is
// preceded by one.
void Writer::BeforeValue() {
    if (needsComma_) text_ += ',';
    needsComma_ = true;
}

void Writer::Open(char bracket) {
    BeforeValue();
    text_ += bracket;
    needsComma_ = false;
}

void Writer::Close(char bracket) {
    text_ += bracket;
    // A closed object or array is itself a finished value, so whatever follows it needs a comma,
    // even if it was empty.
    needsComma_ = true;
}

void Writer::BeginObject() {
    Open('{');
}
void Writer::EndObject() {
    Close('}');
}
void Writer::BeginArray() {
    Open('[');
}
void Writer::EndArray() {
    Close(']');
}

void Writer::Null() {
    BeforeValue();
    text_ += "null";
}

void Writer::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
}

void Writer::Int(int value) {
    BeforeValue();
    char digits[16];
    text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void Writer::Float(float value) {
    // Both returns come before BeforeValue because String calls it too; a second call would add a
    // stray comma.
    if (std::isnan(value)) return String("NaN");
    if (std::isinf(value)) return String(value > 0 ? "Infinity" : "-Infinity");
    BeforeValue();
    char digits[32];
    const std::string_view number(digits, std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    text_ += number;
    // A whole number such as 3 is written "3.0", so that it is parsed as a floating-point number
    // again; "1e+20" already is one.
    if (number.find_first_of(".e") == std::string_view::npos) text_ += ".0";
}

void Writer::String(std::string_view utf8) {
    BeforeValue();
    text_ += '"';
    std::size_t plain = 0;  // start of the run not yet copied
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Without the cast, bytes of multi-byte characters could be negative where char is signed,
        // and would be escaped as control characters.
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Plain runs are copied in one piece: for a"b the quote first flushes "a", then its escape
        // is added, and "b" follows after the loop.
        text_.append(utf8, plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"':
                text_ += "\\\"";
                break;
            case '\\':
                text_ += "\\\\";
                break;
            case '\b':
                text_ += "\\b";
                break;
            case '\f':
                text_ += "\\f";
                break;
            case '\n':
                text_ += "\\n";
                break;
            case '\r':
                text_ += "\\r";
                break;
            case '\t':
                text_ += "\\t";
                break;
            default: {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                text_ += escape;
            }
        }
    }
    text_.append(utf8, plain);
    text_ += '"';
}

void Writer::Text(std::u16string_view text) {
    String(ToUtf8(text));
}

void Writer::Char(char16_t letter) {
    Text(std::u16string_view(&letter, 1));
}

void Writer::Date(const DateTime& value) {
    String(FormatDateTime(value));
}

void Writer::Cell(Vector2Int cell) {
    BeginObject();
    Key("x").Int(cell.x);
    Key("y").Int(cell.y);
    EndObject();
}

}  // namespace engine::json
