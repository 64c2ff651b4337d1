/*
 * Reads the argument list once from left to right into an AppOptions. A chain of comparisons picks
 * the option, and those with a value pull the next argument through a lambda that moves the loop's
 * index. Bad input throws std::invalid_argument, which main prints together with UsageText; a
 * repeated option keeps its last value.
 */
#include "Options.h"

#include <charconv>
#include <stdexcept>

const char* const UsageText =
    "Usage: fendra [options]\n"
    "  --headless         run without a window and without sound\n"
    "  --frames N         stop after N frames\n"
    "  --screenshot FILE  write the last frame as a PNG file\n"
    "  --input FILE       play a script of input (JSON lines, see the README); headless, the\n"
    "                     game stops when the script ends\n"
    "  --frame-log FILE   write every frame's start, length and showing time (ms of the\n"
    "                     monotonic clock) to FILE, one line a frame\n"
    "  --data-dir DIR     keep preferences and logs in DIR (one running game per folder)\n"
    "  --assets-dir DIR   read the levels from DIR\n"
    "  --seed N           seed the random draws\n"
    "  --ads SETTINGS     the stand-in ad network, e.g. latency=0.5,fill=0.8,showFailure=0.1\n"
    "  --help             show this text\n";

namespace {

template <class T>
T ParseNumber(const std::string& option, const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses leftovers: "12x" parses as 12 but stops at the x. Empty text, a
    // leading space or plus sign, and a number too large for T come back as an error.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(option + " expects a number, not \"" + text + "\"");
    return value;
}

}  // namespace

AppOptions ParseOptions(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Holds i by reference: for "--frames 5" at index 0 it moves i to 1, and the loop goes on
        // at 2. The next argument is taken even if it looks like an option.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(option + " needs a value");
            return arguments[++i];
        };
        // An empty folder name would quietly mean the default folder.
        const auto folder = [&]() -> const std::string& {
            const std::string& name = value();
            if (name.empty()) throw std::invalid_argument(option + " needs a folder, not an empty name");
            return name;
        };
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--frames") {
            const int frames = ParseNumber<int>(option, value());
            // The frame loop compares its count before the first frame, so 0 would end the run
            // with nothing drawn.
            if (frames < 1) throw std::invalid_argument("--frames expects at least 1");
            options.frames = frames;
        } else if (option == "--screenshot") {
            options.screenshot = value();
        } else if (option == "--input") {
            options.input = value();
        } else if (option == "--frame-log") {
            options.frameLog = value();
        } else if (option == "--data-dir") {
            options.dataDir = folder();
        } else if (option == "--assets-dir") {
            options.assetsDir = folder();
        } else if (option == "--seed") {
            options.seed = ParseNumber<std::uint64_t>(option, value());
            // Tells "--seed 0" from no seed, as both leave 0 in seed; without the flag Run draws a
            // random one.
            options.seedGiven = true;
        } else if (option == "--ads") {
            options.ads = value();
        } else if (option == "--help" || option == "-h") {
            // Parsing goes on, so a bad option after this one still throws.
            options.help = true;
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    return options;
}
