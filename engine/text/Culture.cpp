#include "engine/text/Culture.h"

#include "engine/text/Utf.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uloc.h>
#include <unicode/unorm2.h>
#include <unicode/unum.h>
#include <unicode/usearch.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

constexpr char32_t kBmpEnd = 0x10000;

std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::unique_ptr<Culture>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<Culture>, std::less<>> cache;
    return cache;
}

std::atomic<const Culture*> current{nullptr};

std::string NormalizedName(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return {};
    return std::string(name);
}

void Check(UErrorCode status, std::string_view what, const std::string& culture) {
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string(what) + " failed for culture \"" + culture +
                                 "\": " + u_errorName(status));
    }
}

template <class Map>
std::u16string MapCodePoints(std::u16string_view text, Map map) {
    std::u16string result;
    result.reserve(text.size());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(text.data(), i, length, c);
        // An unpaired surrogate stays as it is.
        AppendUtf16(result, U_IS_SURROGATE(c) ? static_cast<char32_t>(c) : map(static_cast<char32_t>(c)));
    }
    return result;
}

// The collator's contractions and prefix-context mappings, each as its code points.
std::vector<std::u32string> ReadContractions(const UCollator* collator, const std::string& culture) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<USet, decltype(&uset_close)> set(uset_openEmpty(), &uset_close);
    ucol_getContractionsAndExpansions(collator, set.get(), nullptr, true, &status);
    Check(status, "Reading contractions", culture);
    std::vector<std::u32string> contractions;
    const int32_t count = uset_getItemCount(set.get());
    for (int32_t item = 0; item < count; ++item) {
        UChar32 first, last;
        char16_t text[64];
        const int32_t length = uset_getItem(set.get(), item, &first, &last, text, 64, &status);
        Check(status, "Reading a contraction", culture);
        std::u32string contraction;
        for (int32_t i = 0; i < length;) {
            UChar32 c;
            U16_NEXT(text, i, length, c);
            contraction.push_back(static_cast<char32_t>(c));
        }
        if (!contraction.empty()) contractions.push_back(std::move(contraction));
    }
    return contractions;
}

std::vector<int32_t> CollationElements(UCollationElements* elements, char16_t c) {
    UErrorCode status = U_ZERO_ERROR;
    ucol_setText(elements, &c, 1, &status);
    std::vector<int32_t> result;
    for (int32_t element; U_SUCCESS(status) && (element = ucol_next(elements, &status)) != UCOL_NULLORDER;) {
        result.push_back(element);
    }
    if (U_FAILURE(status)) result.clear();
    return result;
}

bool IsContinuation(int32_t element) {
    return (element & 0xC0) == 0xC0;
}
bool HasPrimary(int32_t element) {
    return (static_cast<uint32_t>(element) >> 16) != 0;
}

// Exactly one primary weight (with its continuation) comes first, followed only by secondary or
// tertiary weights, as for a letter with its accents. A text of such characters splits back into
// its characters at every element with a primary weight.
bool IsOneLetter(const std::vector<int32_t>& elements) {
    if (elements.empty() || !HasPrimary(elements[0]) || IsContinuation(elements[0])) return false;
    return std::none_of(elements.begin() + 1, elements.end(),
                        [](int32_t element) { return HasPrimary(element) && !IsContinuation(element); });
}

char32_t FirstOfDecomposition(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    char16_t buffer[32];
    const int32_t length = unorm2_getDecomposition(nfd, static_cast<UChar32>(c), buffer, 32, &status);
    if (U_FAILURE(status) || length <= 0) return c;
    UChar32 first;
    int32_t i = 0;
    U16_NEXT(buffer, i, length, first);
    return static_cast<char32_t>(first);
}

// A hash of the character's sort key. Two characters whose hashes meet by chance are taken as
// collating equal, which only costs the second one the ordinal shortcut.
std::uint64_t SortKeyHash(const UCollator* collator, char16_t c) {
    std::uint8_t small[64];
    std::vector<std::uint8_t> large;
    std::uint8_t* key = small;
    int32_t size = ucol_getSortKey(collator, &c, 1, small, static_cast<int32_t>(sizeof small));
    if (size > static_cast<int32_t>(sizeof small)) {
        large.resize(static_cast<std::size_t>(size));
        key = large.data();
        size = ucol_getSortKey(collator, &c, 1, key, size);
    }
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (int32_t i = 0; i < size; ++i) hash = (hash ^ key[i]) * 1099511628211ull;
    return hash;
}

// Takes out of the set enough characters of every contraction that it can no longer match in a
// text made only of characters of the set (one with a character outside cannot match there
// already): its non-alphanumeric characters if it has any, so that "l" survives "l·", else all.
void RemoveContractions(const std::vector<std::u32string>& contractions, std::bitset<kBmpEnd>& set) {
    const std::bitset<kBmpEnd> before = set;
    auto inSet = [&](char32_t c) { return c < kBmpEnd && before[c]; };
    auto alphanumeric = [](char32_t c) { return u_isalnum(static_cast<UChar32>(c)) != 0; };
    for (const auto& contraction : contractions) {
        if (!std::all_of(contraction.begin(), contraction.end(), inSet)) continue;
        const bool allAlphanumeric = std::all_of(contraction.begin(), contraction.end(), alphanumeric);
        for (char32_t c : contraction) {
            if (allAlphanumeric || !alphanumeric(c)) set.reset(c);
        }
    }
}

bool IsDash(std::u16string_view sign) {
    return sign.size() == 1 &&
           std::u16string_view(u"\u2012\u207B\u208B\u2212\u2796\uFE63\uFF0D").find(sign[0]) !=
               std::u16string_view::npos;
}

bool IsWhite(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

}  // namespace

void Culture::CollatorCloser::operator()(UCollator* collator) const {
    ucol_close(collator);
}

const Culture& Culture::Current() {
    if (const Culture* culture = current.load(std::memory_order_acquire)) return *culture;
    SetCurrent(NameFromEnvironment());
    return *current.load(std::memory_order_acquire);
}

void Culture::SetCurrent(std::string_view name) {
    std::string normalized = NormalizedName(name);
    std::lock_guard lock(CacheMutex());
    auto& cache = Cache();
    auto found = cache.find(normalized);
    if (found == cache.end()) {
        std::unique_ptr<Culture> culture(new Culture(normalized));
        found = cache.emplace(std::move(normalized), std::move(culture)).first;
    }
    current.store(found->second.get(), std::memory_order_release);
}

std::string Culture::NameFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

Culture::Culture(std::string name) : name_(std::move(name)) {
    UErrorCode status = U_ZERO_ERROR;
    char language[ULOC_LANG_CAPACITY] = {};
    uloc_getLanguage(name_.c_str(), language, ULOC_LANG_CAPACITY, &status);
    Check(status, "Reading the language", name_);
    turkic_ = std::string_view(language) == "tr" || std::string_view(language) == "az";
    collator_.reset(ucol_open(name_.c_str(), &status));
    Check(status, "Opening the collator", name_);
    ReadNumberSigns();
}

Culture::~Culture() {
    if (background_.valid()) background_.wait();
}

void Culture::StudyNow() const {
    std::call_once(studyOnce_, [this] {
        StudyCollation(study_);
        studied_.store(true, std::memory_order_release);
    });
}

void Culture::StudyInBackground() const {
    std::call_once(backgroundOnce_, [this] { background_ = std::async(std::launch::async, [this] { StudyNow(); }); });
}

// Finds the characters for the two shortcuts of IsPrefix. Both need a starter (canonical
// reordering never moves a mark across its start) that collates as one letter.
// - Ordinal: also a grapheme of its own beside any neighbour, no contraction left that could match
//   among such characters, and no other one collating equal. A text of them collates as the
//   sequence of its characters, so collation equality is code-unit equality.
// - Leading: also starts no contraction, nor does the first character of its decomposition. At the
//   start of a text its first element is its own whatever follows; as it has a primary weight, a
//   text starting with it has no ignorable lead-in, so a match must start with that element.
void Culture::StudyCollation(Study& study) const {
    const std::vector<std::u32string> contractions = ReadContractions(collator_.get(), name_);
    std::bitset<kBmpEnd> startsContraction;
    for (const auto& contraction : contractions) {
        if (contraction[0] < kBmpEnd) startsContraction.set(contraction[0]);
    }
    auto startsNoContraction = [&](char32_t c) { return c < kBmpEnd && !startsContraction[c]; };

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollationElements, decltype(&ucol_closeElements)> iterator(
        ucol_openElements(collator_.get(), u"", 0, &status), &ucol_closeElements);
    Check(status, "Opening collation elements", name_);
    // Of characters that collate equal (the digits of every script do) only the first may be
    // ordinal, or the ordinal test would tell them apart.
    std::unordered_set<std::uint64_t> keys;
    keys.reserve(kBmpEnd);
    study.leading.assign(kBmpEnd, 0);
    for (char32_t c = 0; c < kBmpEnd; ++c) {
        if (U_IS_SURROGATE(c) ||
            u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LEAD_CANONICAL_COMBINING_CLASS) != 0) {
            continue;
        }
        const auto unit = static_cast<char16_t>(c);
        const std::vector<int32_t> elements = CollationElements(iterator.get(), unit);
        if (!IsOneLetter(elements)) continue;
        if (startsNoContraction(c) && startsNoContraction(FirstOfDecomposition(c))) {
            study.leading[c] = static_cast<uint32_t>(elements[0]);
        }
        if (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK) == U_GCB_OTHER &&
            keys.insert(SortKeyHash(collator_.get(), unit)).second) {
            study.ordinal.set(c);
        }
    }
    RemoveContractions(contractions, study.ordinal);
}

void Culture::ReadNumberSigns() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UNumberFormat, decltype(&unum_close)> format(
        unum_open(UNUM_DECIMAL, nullptr, 0, name_.c_str(), nullptr, &status), &unum_close);
    Check(status, "Opening the number format", name_);
    auto symbol = [&](UNumberFormatSymbol which) {
        char16_t buffer[16];
        const int32_t length = unum_getSymbol(format.get(), which, buffer, 16, &status);
        Check(status, "Reading a number sign", name_);
        return std::u16string(buffer, static_cast<std::size_t>(length));
    };
    plusSign_ = symbol(UNUM_PLUS_SIGN_SYMBOL);
    minusSign_ = symbol(UNUM_MINUS_SIGN_SYMBOL);
    hyphenIsMinus_ = IsDash(minusSign_);
}

char32_t Culture::LowerCodePoint(char32_t c) const {
    if (turkic_ && c == U'I') return U'\u0131';
    if (turkic_ && c == U'\u0130') return U'i';
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

char32_t Culture::UpperCodePoint(char32_t c) const {
    if (turkic_ && c == U'i') return U'\u0130';
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

char16_t Culture::ToLower(char16_t c) const {
    if (U_IS_SURROGATE(c)) return c;
    const char32_t mapped = LowerCodePoint(c);
    return mapped < kBmpEnd ? static_cast<char16_t>(mapped) : c;
}

char16_t Culture::ToUpper(char16_t c) const {
    if (U_IS_SURROGATE(c)) return c;
    const char32_t mapped = UpperCodePoint(c);
    return mapped < kBmpEnd ? static_cast<char16_t>(mapped) : c;
}

std::u16string Culture::ToLower(std::u16string_view text) const {
    return MapCodePoints(text, [this](char32_t c) { return LowerCodePoint(c); });
}

std::u16string Culture::ToUpper(std::u16string_view text) const {
    return MapCodePoints(text, [this](char32_t c) { return UpperCodePoint(c); });
}

bool Culture::IsPrefixByCollation(std::u16string_view source, std::u16string_view prefix) const {
    if (IsIgnorable(prefix)) return true;
    if (source.empty()) return false;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UStringSearch, decltype(&usearch_close)> search(
        usearch_openFromCollator(prefix.data(), static_cast<int32_t>(prefix.size()), source.data(),
                                 static_cast<int32_t>(source.size()), collator_.get(), nullptr, &status),
        &usearch_close);
    Check(status, "Opening a collation search", name_);
    const int32_t start = usearch_first(search.get(), &status);
    Check(status, "A collation search", name_);
    if (start == USEARCH_DONE) return false;
    return IsIgnorable(source.substr(0, static_cast<std::size_t>(start)));
}

bool Culture::IsIgnorable(std::u16string_view text) const {
    if (text.empty()) return true;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollationElements, decltype(&ucol_closeElements)> elements(
        ucol_openElements(collator_.get(), text.data(), static_cast<int32_t>(text.size()), &status),
        &ucol_closeElements);
    Check(status, "Opening collation elements", name_);
    int32_t element;
    while ((element = ucol_next(elements.get(), &status)) != UCOL_NULLORDER) {
        if (element != 0) return false;
    }
    Check(status, "Reading collation elements", name_);
    return true;
}

std::optional<int> Culture::ParseInt(std::u16string_view text) const {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!plusSign_.empty() && text.starts_with(plusSign_)) {
        text.remove_prefix(plusSign_.size());
    } else if (!minusSign_.empty() && text.starts_with(minusSign_)) {
        text.remove_prefix(minusSign_.size());
        negative = true;
    } else if (hyphenIsMinus_ && text.starts_with(u'-')) {
        text.remove_prefix(1);
        negative = true;
    }
    if (text.empty()) return std::nullopt;
    const long long limit =
        negative ? -static_cast<long long>(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    long long value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > limit) return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace engine
