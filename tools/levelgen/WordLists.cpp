/*
 * Turns the word list files into themes and checks them in two stages. While a file is read,
 * Reader supplies its meaningful lines, ReadEntry and ReadWord turn each into an entry, and the
 * first bad line throws with its file and line number. CheckThemes and CheckSpelling then work on
 * finished themes, where a clash between lists can be seen. An entry carries its word twice: as
 * written, for the dictionary, and in lower case, for every comparison between words.
 */
#include "WordLists.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "Dictionary.h"
#include "engine/text/Utf.h"

namespace {

constexpr std::string_view ThemeKey = "theme:";
constexpr std::size_t MinWordLength = 3;
constexpr std::size_t MaxWordLength = 12;

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::u16string Reversed(std::u16string_view text) {
    return std::u16string(text.rbegin(), text.rend());
}

// Plain Russian lower-case letters only: no "ё", so the grid reads cleanly.
bool IsRussianWord(std::u16string_view word) {
    // The letters from "а" to "я" are contiguous in Unicode and "ё" lies after "я", so the range
    // alone refuses it. An empty word passes here and is caught by the length check in ReadWord.
    return std::ranges::all_of(word, [](char16_t c) { return c >= u'а' && c <= u'я'; });
}

// Walks one list file line by line and remembers where it stands, so that an error can point at
// the line. Blank lines and comments are skipped but still counted, which keeps the numbers equal
// to those an editor shows.
class Reader {
public:
    // The folder and the file, since the Quiz and the theme lists share file names.
    explicit Reader(const std::filesystem::path& file)
        : source_((file.parent_path().filename() / file.filename()).string()), in_(file) {
        if (!in_) throw std::runtime_error(source_ + ": cannot be read");
    }

    // The next line that is neither blank nor a comment, trimmed; false at the end of the file.
    bool Next(std::string& line) {
        std::string raw;
        while (std::getline(in_, raw)) {
            ++lineNumber_;
            // The carriage return goes first, because Trim strips only spaces and tabs and would
            // leave it on the end of the last word or question.
            line = Trim(raw.ends_with('\r') ? std::string_view(raw).substr(0, raw.size() - 1) : raw);
            if (!line.empty() && !line.starts_with('#')) return true;
        }
        return false;
    }

    // Reports the line read last, so a problem has to be raised before Next is called again. Being
    // noreturn, it also lets callers go on without a return after it.
    [[noreturn]] void Fail(const std::string& message) const {
        throw std::runtime_error(source_ + ":" + std::to_string(lineNumber_) + ": " + message);
    }

    const std::string& source() const { return source_; }
    int lineNumber() const { return lineNumber_; }

private:
    std::string source_;
    std::ifstream in_;
    int lineNumber_ = 0;
};

// A name starts with a capital: the dictionary checks it as written, the grid shows it lower-cased.
void DropCapital(std::u16string& word) {
    // Only the first letter is lowered: "Москва" becomes "москва", while "МОСКВА" keeps its other
    // capitals and is refused by IsRussianWord. A leading "Ё" lies outside the range and is
    // refused too.
    if (!word.empty() && word[0] >= u'А' && word[0] <= u'Я') word[0] += u'а' - u'А';
}

std::u16string ReadWord(const Reader& reader, const std::string& text, ListKind kind) {
    std::u16string word;
    try {
        word = engine::ToUtf16(text);
    } catch (const std::invalid_argument& error) {
        reader.Fail(error.what());
    }
    // Must come before the letter check, which accepts no capitals. In a plain word list a capital
    // is therefore an error.
    if (kind == ListKind::Questions) DropCapital(word);
    if (!IsRussianWord(word))
        reader.Fail("\"" + text + "\" is not a word of Russian lower-case letters without ё" +
                    (kind == ListKind::Questions ? " (a name may start with a capital)" : ""));
    if (word.size() < MinWordLength || word.size() > MaxWordLength)
        reader.Fail("\"" + text + "\" must have " + std::to_string(MinWordLength) + " to " +
                    std::to_string(MaxWordLength) + " letters");
    // Read both ways at the same cells, a palindrome would be located from its far end.
    if (word == Reversed(word)) reader.Fail("\"" + text + "\" reads the same backwards");
    return word;
}

WordEntry ReadEntry(const Reader& reader, const std::string& line, ListKind kind) {
    const auto bar = line.find('|');
    if (kind == ListKind::Questions && bar == std::string::npos) reader.Fail("expected \"word | question\"");
    WordEntry entry;
    // In a plain list the whole line is the word, so a "|" in it fails the letter check. In a
    // question list only the first bar separates, and later ones stay in the question.
    entry.written = kind == ListKind::Words ? line : Trim(std::string_view(line).substr(0, bar));
    entry.word = ReadWord(reader, entry.written, kind);
    entry.line = reader.lineNumber();
    if (kind == ListKind::Words) return entry;
    entry.question = Trim(std::string_view(line).substr(bar + 1));
    if (entry.question.empty()) reader.Fail("the question is empty");
    return entry;
}

}  // namespace

// The order of the arguments does not matter, as the shorter text is sought in the longer one,
// forwards and backwards. "кот" reads inside "восток", because its reverse "ток" ends that word.
bool ReadsInside(std::u16string_view a, std::u16string_view b) {
    const auto& shorter = a.size() <= b.size() ? a : b;
    const auto& longer = a.size() <= b.size() ? b : a;
    return longer.find(shorter) != std::u16string_view::npos ||
           longer.find(Reversed(shorter)) != std::u16string_view::npos;
}

Theme ReadTheme(const std::filesystem::path& file, ListKind kind) {
    Reader reader(file);
    Theme theme;
    theme.source = reader.source();
    std::string line;
    // Comments and blank lines may stand before the header, since Next passes over them.
    if (!reader.Next(line) || !line.starts_with(ThemeKey))
        reader.Fail("the file must start with \"theme: <name>\"");
    theme.name = Trim(std::string_view(line).substr(ThemeKey.size()));
    if (theme.name.empty()) reader.Fail("the theme name is empty");

    std::set<std::u16string> seen;
    while (reader.Next(line)) {
        WordEntry entry = ReadEntry(reader, line, kind);
        // Compared in lower case, so in a question list "Роза" and "роза" count as the same word
        // even when their questions differ.
        if (!seen.insert(entry.word).second) reader.Fail("\"" + line + "\" is listed twice");
        theme.entries.push_back(std::move(entry));
    }
    return theme;
}

std::vector<Theme> ReadThemes(const std::filesystem::path& folder, ListKind kind) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    // A directory is iterated in no specified order; sorting makes the order of the themes the
    // same on every run. Names compare as text, so "10.txt" comes before "2.txt".
    std::ranges::sort(files);
    if (files.empty()) throw std::runtime_error(folder.string() + ": no word lists");

    std::vector<Theme> themes;
    for (const auto& file : files) themes.push_back(ReadTheme(file, kind));
    return themes;
}

std::vector<std::u16string> ReadBlocklist(const std::filesystem::path& file) {
    Reader reader(file);
    std::vector<std::u16string> words;
    std::string line;
    while (reader.Next(line)) words.push_back(engine::ToUtf16(line));
    return words;
}

void CheckThemes(const std::vector<Theme>& themes, const std::vector<std::u16string>& blocklist) {
    std::map<std::u16string, std::string> owner;
    for (const Theme& theme : themes) {
        for (const WordEntry& entry : theme.entries) {
            const std::string word = engine::ToUtf8(entry.word);
            // ReadsInside would also match a short word lying within a longer blocked one. The
            // size test keeps only the case where the blocked word lies within the entry.
            for (const auto& blocked : blocklist)
                if (entry.word.size() >= blocked.size() && ReadsInside(entry.word, blocked))
                    throw std::runtime_error(theme.source + ": \"" + word + "\" contains a blocked word");
            // On a repeat, emplace leaves the first owner in place, so the message can name both
            // lists. ReadTheme has already refused repeats within one list.
            const auto [place, added] = owner.emplace(entry.word, theme.source);
            if (!added)
                throw std::runtime_error(theme.source + ": \"" + word + "\" is also listed in " +
                                         place->second);
        }
    }
}

void CheckSpelling(const std::vector<Theme>& themes, Dictionary& dictionary) {
    // Refused words are gathered and thrown together, so one run shows all of them; the other
    // checks here stop at the first.
    std::string refused;
    for (const Theme& theme : themes)
        for (const WordEntry& entry : theme.entries)
            if (!dictionary.KnowsPlainForm(entry.written))
                refused +=
                    "\n  " + theme.source + ":" + std::to_string(entry.line) + ": \"" + entry.written + "\"";
    if (!refused.empty())
        throw std::runtime_error(
            "words the dictionary does not know in their plain form (nominative singular):" + refused);
}
