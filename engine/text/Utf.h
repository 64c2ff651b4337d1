#pragma once
// Conversions between the UTF-8 of files and the UTF-16 that the game's texts are held in.
#include <string>
#include <string_view>

namespace engine {

// Throws std::invalid_argument naming the byte offset of the first ill-formed sequence.
std::u16string ToUtf16(std::string_view utf8);

// Throws std::invalid_argument naming the unit offset of the first unpaired surrogate.
std::string ToUtf8(std::u16string_view utf16);

// Appends a code point as one unit, or as a surrogate pair beyond the first plane.
void AppendUtf16(std::u16string& text, char32_t c);

}  // namespace engine
