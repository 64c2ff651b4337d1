/*
 * Converts whole strings between UTF-8 and UTF-16, one code point at a time, with ICU's macros,
 * which advance the index themselves. The first ill-formed input throws, so a caller never
 * receives a partial result.
 */
#include "engine/text/Utf.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <stdexcept>

namespace engine {

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string result;
    result.reserve(utf8.size());
    const auto length = static_cast<int32_t>(utf8.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(utf8.data(), i, length, c);
        // U8_NEXT reports an ill-formed sequence as a negative value and has already moved i,
        // hence the saved start.
        if (c < 0) throw std::invalid_argument("invalid UTF-8 at byte " + std::to_string(start));
        AppendUtf16(result, static_cast<char32_t>(c));
    }
    return result;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string result;
    result.reserve(utf16.size());
    const auto length = static_cast<int32_t>(utf16.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U16_NEXT(utf16.data(), i, length, c);
        // A proper pair has been joined by now, so a surrogate here stands alone.
        if (U_IS_SURROGATE(c))
            throw std::invalid_argument("unpaired UTF-16 surrogate at unit " + std::to_string(start));
        char bytes[U8_MAX_LENGTH];
        int32_t size = 0;
        U8_APPEND_UNSAFE(bytes, size, c);
        result.append(bytes, static_cast<std::size_t>(size));
    }
    return result;
}

void AppendUtf16(std::u16string& text, char32_t c) {
    if (U_IS_BMP(c)) {
        text.push_back(static_cast<char16_t>(c));
    } else {
        // U+1F600, for instance, becomes D83D followed by DE00.
        text.push_back(static_cast<char16_t>(U16_LEAD(c)));
        text.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    }
}

}  // namespace engine
