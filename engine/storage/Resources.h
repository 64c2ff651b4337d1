#pragma once
// Built-in text resources: texts compiled into the program, looked up by name.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // The text of the built-in resource, or nothing when there is none of that name.
    static std::optional<std::string> LoadText(std::string_view name);

    // Registers (or replaces) a resource; the embedded resources and tests use it.
    static void Register(std::string name, std::string text);
    static void Unregister(std::string_view name);
};

// A static registration made by the generated table of embedded resources.
struct BuiltInResourceRegistration {
    BuiltInResourceRegistration(const char* name, const char* data, std::size_t size);
};

}  // namespace engine
