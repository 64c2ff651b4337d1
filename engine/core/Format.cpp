/*
 * Fills numbered placeholders in one left-to-right pass over the pattern and copies all other text
 * through. Argument text goes straight to the output and is not scanned again, so braces inside an
 * argument stay literal.
 */
#include "engine/core/Format.h"

namespace engine::detail {

std::string FormatWith(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not the first
        // argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = pattern.find('}', i);
            if (close != std::string_view::npos) {
                const auto digits = pattern.substr(i + 1, close - i - 1);
                std::size_t index = 0;
                bool numeric = !digits.empty();
                for (char d : digits) {
                    if (d < '0' || d > '9') numeric = false;
                    // A non-digit makes this value meaningless, but numeric is then false and the
                    // index goes unused.
                    index = index * 10 + static_cast<std::size_t>(d - '0');
                }
                if (numeric && index < arguments.size()) {
                    out += arguments[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace engine::detail
