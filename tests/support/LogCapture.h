/*
 * Registers a log sink for the object's lifetime and stores each message it receives, so that a
 * test can search the text by substring afterwards.
 */
#pragma once
// Collects the engine log while a test runs.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
public:
    LogCapture() {
        // The sink captures this, so the object has to stay at one address until the destructor
        // removes the sink; that is why copying is deleted.
        id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            lines.emplace_back(text);
            levels.push_back(level);
        });
    }
    ~LogCapture() { engine::Log::RemoveSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view fragment) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    }
    // Counts lines, not occurrences: a line holding the fragment twice adds 1.
    int Count(std::string_view fragment) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        }));
    }

    // Filled in step with levels: lines[i] and levels[i] belong to the same message.
    std::vector<std::string> lines;
    std::vector<engine::LogLevel> levels;

private:
    int id_ = 0;
};
