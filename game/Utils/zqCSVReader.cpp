/*
 * Splits CSV text into rows in one pass, handing each finished row to the callback before reading
 * on. The current item, row and quote state carry over between characters; the file loader only
 * supplies the text.
 */
#include "Utils/zqCSVReader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

void zqCSVReader::LoadFromString(std::string_view file_contents, const ReadLineDelegate& line_reader) {
    std::string item;
    std::vector<std::string> row;
    bool quoted = false;
    int rowIndex = 0;

    const auto endItem = [&](bool endsRow) {
        row.push_back(std::move(item));
        item.clear();
        quoted = false;
        if (!endsRow) return;
        line_reader(rowIndex, row);
        ++rowIndex;
        row.clear();
    };

    const std::size_t length = file_contents.size();
    for (std::size_t i = 0; i < length; ++i) {
        const char c = file_contents[i];
        const bool last = i + 1 == length;
        if (c == '\r') continue;
        if (c == '"') {
            if (!quoted) {
                quoted = true;
            } else if (last) {
                // A closing quote at the very end has no line break after it, so it ends the row
                // itself.
                endItem(true);
            } else if (file_contents[i + 1] == '"') {
                // Inside quotes, "a""b" gives a"b: one quote is kept and the index skips the
                // second.
                item += '"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        if ((c == ',' || c == '\n') && !quoted) {
            // A comma that is the text's last character also ends the row.
            endItem(c == '\n' || last);
            continue;
        }
        item += c;
    }
}

void zqCSVReader::LoadFromFile(const std::string& file_name, const ReadLineDelegate& line_reader) {
    std::ifstream in(file_name, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read CSV file " + file_name);
    std::ostringstream text;
    text << in.rdbuf();
    LoadFromString(text.str(), line_reader);
}
