#pragma once
// The engine log: every line goes to the installed sinks (stderr, the log file, a test's capture).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // How a line of that level begins where it is written out ("warning: ", "error: ", nothing).
    static const char* Prefix(LogLevel level);

    // Adds a sink and returns its id; a sink sees every line written after it was added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace engine
