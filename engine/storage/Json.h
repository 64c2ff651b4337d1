#pragma once
// JSON forms of the stored records on nlohmann::ordered_json (members keep the order they were
// written in). Every Write* has a Read* that takes back what it wrote; the readers throw
// JsonReadError for a value of the wrong type or form, so one catch covers a damaged document.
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

// Throws JsonReadError for text that is not JSON.
Json Parse(std::string_view text);
// Compact: no spaces, no line breaks; text outside ASCII as it is.
std::string Dump(const Json& value);

inline Json WriteBool(bool value) {
    return value;
}
bool ReadBool(const Json& value);
inline Json WriteInt(int value) {
    return value;
}
// A JSON integer within the range of int.
int ReadInt(const Json& value);

// The shortest decimal that reads back as the same float, with ".0" on whole numbers. Values that
// are no number (NaN, infinities) are written as the strings "NaN", "Infinity", "-Infinity".
Json WriteFloat(float value);
// Integers, floats and the three strings above.
float ReadFloat(const Json& value);

// A JSON string as it stands (UTF-8).
const std::string& ReadString(const Json& value);

Json WriteText(std::u16string_view text);
std::u16string ReadText(const Json& value);

// A string of exactly one UTF-16 unit.
Json WriteChar(char16_t letter);
char16_t ReadChar(const Json& value);

// ISO 8601 with seconds, up to seven fraction digits (only as many as needed) and the kind's zone:
// "+hh:mm"/"-hh:mm" for Local, "Z" for Utc, nothing for Unspecified.
std::string FormatDateTime(const DateTime& value);
// A text with an offset becomes the same instant in local time (Local); "Z" gives Utc; no zone
// gives Unspecified. Throws JsonReadError for any other text.
DateTime ParseDateTime(std::string_view text);
Json WriteDateTime(const DateTime& value);
DateTime ReadDateTime(const Json& value);

// {"x": column, "y": row}
Json WriteCell(Vector2Int cell);
Vector2Int ReadCell(const Json& value);

// Throws JsonReadError unless the value is an object.
const Json& RequireObject(const Json& value);

// Sets target from the member of that key when the object has it; a missing key leaves target as it is.
template <class T, class Read>
void ReadMember(const Json& object, std::string_view key, T& target, Read read) {
    if (const auto it = RequireObject(object).find(key); it != object.end()) target = read(*it);
}

template <class Container, class Write>
Json WriteArray(const Container& items, Write write) {
    Json array = Json::array();
    for (const auto& item : items) array.push_back(write(item));
    return array;
}

template <class T, class Read>
std::vector<T> ReadArray(const Json& value, Read read) {
    if (!value.is_array()) throw JsonReadError("expected an array, found " + std::string(value.type_name()));
    std::vector<T> items;
    items.reserve(value.size());
    for (const auto& item : value) items.push_back(read(item));
    return items;
}

// An absent optional or a null pointer is written as null.
template <class Nullable, class Write>
Json WriteNullable(const Nullable& value, Write write) {
    return value ? Json(write(*value)) : Json(nullptr);
}
template <class Nullable, class Write>
Json WriteNullableArray(const Nullable& items, Write write) {
    return items ? WriteArray(*items, write) : Json(nullptr);
}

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

// An array of rows, each an array of that row's entries.
template <class T, class Write>
Json WriteArray2D(const Array2D<T>& grid, Write write) {
    Json rows = Json::array();
    for (int row = 0; row < grid.rows(); ++row) {
        Json entries = Json::array();
        for (int column = 0; column < grid.columns(); ++column) entries.push_back(write(grid(row, column)));
        rows.push_back(std::move(entries));
    }
    return rows;
}

// Rows of unequal length throw; null reads as an empty grid.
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

}  // namespace json
}  // namespace engine
