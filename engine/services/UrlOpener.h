#pragma once
// Opens a web address with the system, as the phone opens a store page: the desktop's URL opener
// is started with the address as its one argument, never through a shell. A machine without an
// opener only logs what it would have opened.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
public:
    // The program asked to open addresses.
    static constexpr const char* OpenerProgram = "xdg-open";

    // Returns whether the address went to an opener. Only http and https addresses are opened;
    // anything else is refused and logged.
    static bool OpenURL(std::string_view url);

    // Replaces the system's opener for this runtime (tests); an empty function gives it back.
    static void OverrideOpener(std::function<void(std::string_view)> opener);
};

}  // namespace engine
