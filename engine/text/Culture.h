#pragma once
// The player's culture: case mapping, the linguistic prefix test and integer parsing by its rules.
// Nothing else in the game needs a culture; every other comparison is ordinal.
#include <atomic>
#include <bitset>
#include <future>
#include <mutex>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct UCollator;

namespace engine {

class Culture {
public:
    // The culture last chosen by SetCurrent, else the environment's (chosen on first use).
    static const Culture& Current();
    // Chooses by a POSIX locale name ("ru_RU", "tr_TR.UTF-8"); the codeset and modifier are dropped,
    // and "", "C" and "POSIX" mean the root culture. A culture once made is kept for the process,
    // so a reference from Current() stays valid after a later SetCurrent.
    static void SetCurrent(std::string_view name);
    // The first non-empty of LC_ALL, LC_CTYPE and LANG, or "" when none is set.
    static std::string NameFromEnvironment();

    // The chosen name without codeset and modifier; "" for the root culture.
    const std::string& Name() const { return name_; }

    // One-to-one case mapping, so that a text maps as its characters do one by one.
    char16_t ToLower(char16_t c) const;
    std::u16string ToLower(std::u16string_view text) const;
    char16_t ToUpper(char16_t c) const;
    std::u16string ToUpper(std::u16string_view text) const;

    // Whether source begins with something that collates equal to prefix (tertiary strength), at a
    // grapheme boundary, after nothing but ignorable characters. An empty or wholly ignorable
    // prefix begins everything. Inline, as the level's word search calls it for every word at every
    // step; it goes to the collator only when neither shortcut below can decide.
    bool IsPrefix(std::u16string_view source, std::u16string_view prefix) const {
        if (BeginDifferently(source, prefix)) return false;
        if (CollatesOrdinally(prefix) && CollatesOrdinally(source)) return source.starts_with(prefix);
        return IsPrefixByCollation(source, prefix);
    }
    // The same test, always through the collator.
    bool IsPrefixByCollation(std::u16string_view source, std::u16string_view prefix) const;

    // True when every character of text is one whose collation the ordinal test reproduces: it
    // collates on its own (no contraction can reach it, no mark attaches to it), as one letter, and
    // no other such character collates equal to it.
    bool CollatesOrdinally(std::u16string_view text) const {
        const Study& study = Studied();
        // Every char16_t indexes the table, so the unchecked lookup is safe.
        for (char16_t c : text) {
            if (!study.ordinal[c]) return false;
        }
        return true;
    }
    // True when both texts begin with a letter whose first collation element nothing after it can
    // change, and those elements differ, so that neither text can begin the other.
    bool BeginDifferently(std::u16string_view a, std::u16string_view b) const {
        if (a.empty() || b.empty()) return false;
        const Study& study = Studied();
        const uint32_t first = study.leading[a[0]], second = study.leading[b[0]];
        return first != 0 && second != 0 && first != second;
    }

    // Starts the study of the collation that the prefix test's shortcuts need on a worker thread,
    // so the first level read need not wait for it. Without this the first prefix test makes it.
    void StudyInBackground() const;

    // An integer with optional surrounding white space and a leading sign of this culture's;
    // anything else, or a value outside int, gives nullopt.
    std::optional<int> ParseInt(std::u16string_view text) const;

    ~Culture();
    Culture(const Culture&) = delete;
    Culture& operator=(const Culture&) = delete;

private:
    explicit Culture(std::string name);

    // What the shortcuts of the prefix test know of each character.
    struct Study {
        std::bitset<0x10000> ordinal;
        std::vector<uint32_t> leading;  // per character its fixed first collation element, or 0
    };

    // The study, made on first use (the case mapping and number parsing do without it).
    const Study& Studied() const {
        if (!studied_.load(std::memory_order_acquire)) StudyNow();
        return study_;
    }
    void StudyNow() const;
    void StudyCollation(Study& study) const;
    void ReadNumberSigns();
    bool IsIgnorable(std::u16string_view text) const;
    char32_t LowerCodePoint(char32_t c) const;
    char32_t UpperCodePoint(char32_t c) const;

    struct CollatorCloser {
        void operator()(UCollator* collator) const;
    };

    std::string name_;
    bool turkic_ = false;  // dotted and dotless i pair up differently
    std::unique_ptr<UCollator, CollatorCloser> collator_;
    mutable std::once_flag studyOnce_;
    mutable std::atomic<bool> studied_ = false;
    mutable Study study_;
    mutable std::once_flag backgroundOnce_;
    mutable std::future<void> background_;
    std::u16string plusSign_;
    std::u16string minusSign_;
    bool hyphenIsMinus_ = false;  // the minus sign is a dash, so a plain '-' is taken too
};

}  // namespace engine
