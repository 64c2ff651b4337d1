#pragma once
// A small character-by-character CSV reader: quoted items may hold commas, line breaks and
// doubled quotes; carriage returns are dropped everywhere.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class zqCSVReader {
public:
    // Called once per complete row. The row list is the same object at every call and is emptied
    // after the call returns: copy what you keep.
    using ReadLineDelegate = std::function<void(int line_index, std::vector<std::string>& line)>;

    // Reads UTF-8 text. Only ASCII units are special, so the bytes of other letters pass through
    // untouched. An item or row that has not ended when the text ends is dropped.
    static void LoadFromString(std::string_view file_contents, const ReadLineDelegate& line_reader);
    // Reads the whole file at that path and hands it to LoadFromString; throws when it cannot be read.
    static void LoadFromFile(const std::string& file_name, const ReadLineDelegate& line_reader);
};
