#pragma once
// Numbered placeholders in the style of the game's texts: Format("Уровень {0}", 5).
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
std::string FormatWith(std::string_view pattern, const std::vector<std::string>& arguments);

template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<T, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
inline std::string ToText(bool value) { return value ? "True" : "False"; }
}  // namespace detail

// Replaces "{0}", "{1}", ... by the arguments; "{{" and "}}" stand for braces. A placeholder
// without an argument is kept as it is.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return detail::FormatWith(pattern, {detail::ToText(args)...});
}

}  // namespace engine
