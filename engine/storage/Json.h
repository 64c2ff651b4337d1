#pragma once
// JSON forms of the stored records. Reading goes through nlohmann::ordered_json; the Read* functions
// throw JsonReadError for a value of the wrong type or form, so one catch covers a damaged document.
// Writing goes straight into compact text through Writer: the save document is written every 2 s,
// and building a tree of it first costs several times as much as the text itself.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Array2D.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"

namespace engine {

using Json = nlohmann::ordered_json;

class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json {

// Throws JsonReadError for text that is not JSON, or nested deeper than 128 levels.
Json Parse(std::string_view text);
// Compact: no spaces, no line breaks; text outside ASCII as it is.
std::string Dump(const Json& value);

bool ReadBool(const Json& value);
// A JSON integer within the range of int.
int ReadInt(const Json& value);
// Integers, floats and the strings "NaN", "Infinity" and "-Infinity", rounded once to float.
float ReadFloat(const Json& value);
// A JSON string as it stands (UTF-8).
const std::string& ReadString(const Json& value);
std::u16string ReadText(const Json& value);
// A string of exactly one UTF-16 unit.
char16_t ReadChar(const Json& value);

// ISO 8601 with seconds, up to seven fraction digits (only as many as needed) and the kind's zone:
// "+hh:mm"/"-hh:mm" for Local, "Z" for Utc, nothing for Unspecified.
std::string FormatDateTime(const DateTime& value);
// A text with an offset becomes the same instant in local time (Local); "Z" gives Utc; no zone
// gives Unspecified. Throws JsonReadError for any other text.
DateTime ParseDateTime(std::string_view text);
DateTime ReadDateTime(const Json& value);

// {"x": column, "y": row}; a missing coordinate is 0.
Vector2Int ReadCell(const Json& value);

// Throws JsonReadError unless the value is an object.
const Json& RequireObject(const Json& value);

// Sets target from the member of that key when the object has it; a missing key leaves target as it is.
template <class T, class Read>
void ReadMember(const Json& object, std::string_view key, T& target, Read read) {
    if (const auto it = RequireObject(object).find(key); it != object.end()) target = read(*it);
}

template <class T, class Read>
std::vector<T> ReadArray(const Json& value, Read read) {
    if (!value.is_array()) throw JsonReadError("expected an array, found " + std::string(value.type_name()));
    std::vector<T> items;
    items.reserve(value.size());
    for (const auto& item : value) items.push_back(read(item));
    return items;
}

// Null gives no value.
template <class T, class Read>
std::optional<T> ReadOptional(const Json& value, Read read) {
    if (value.is_null()) return std::nullopt;
    return read(value);
}
template <class T, class Read>
std::optional<std::vector<T>> ReadOptionalArray(const Json& value, Read read) {
    if (value.is_null()) return std::nullopt;
    return ReadArray<T>(value, read);
}
template <class T, class Read>
std::shared_ptr<std::vector<T>> ReadSharedArray(const Json& value, Read read) {
    if (value.is_null()) return nullptr;
    return std::make_shared<std::vector<T>>(ReadArray<T>(value, read));
}

// An array of rows, each an array of that row's entries. Rows of unequal length throw; null reads as
// an empty grid.
template <class T, class Read>
Array2D<T> ReadArray2D(const Json& value, Read read) {
    if (value.is_null()) return {};
    const auto rows =
        ReadArray<std::vector<T>>(value, [&](const Json& row) { return ReadArray<T>(row, read); });
    const int columns = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    Array2D<T> grid(static_cast<int>(rows.size()), columns);
    for (int row = 0; row < grid.rows(); ++row) {
        if (static_cast<int>(rows[row].size()) != columns)
            throw JsonReadError("rows of a two-dimensional array differ in length");
        for (int column = 0; column < columns; ++column) grid(row, column) = rows[row][column];
    }
    return grid;
}

// Compact JSON text, value by value; the commas between members and entries come by themselves.
// Strings are escaped as Dump escapes them.
class Writer {
public:
    // The member's key, a name that needs no escaping; its value is what is written next.
    Writer& Key(std::string_view key);
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();

    void Null();
    void Bool(bool value);
    void Int(int value);
    // The shortest decimal that reads back as the same float, with ".0" on whole numbers. Values
    // that are no number are written as the strings "NaN", "Infinity" and "-Infinity".
    void Float(float value);
    // UTF-8 text.
    void String(std::string_view utf8);
    void Text(std::u16string_view text);
    // A string of the one character.
    void Char(char16_t letter);
    void Date(const DateTime& value);
    void Cell(Vector2Int cell);

    // write(item) for every item, inside an array.
    template <class Items, class Write>
    void Array(const Items& items, Write write) {
        BeginArray();
        for (const auto& item : items) write(item);
        EndArray();
    }
    // An absent optional or a null pointer is written as null.
    template <class Nullable, class Write>
    void NullableArray(const Nullable& items, Write write) {
        if (items)
            Array(*items, write);
        else
            Null();
    }
    template <class T, class Write>
    void Array2D(const engine::Array2D<T>& grid, Write write) {
        BeginArray();
        for (int row = 0; row < grid.rows(); ++row) {
            BeginArray();
            for (int column = 0; column < grid.columns(); ++column) write(grid(row, column));
            EndArray();
        }
        EndArray();
    }

    const std::string& text() const { return text_; }
    std::string Take() { return std::move(text_); }

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);

    std::string text_;
    bool needsComma_ = false;
};

}  // namespace json
}  // namespace engine
