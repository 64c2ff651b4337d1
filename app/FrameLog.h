#pragma once
// The window's frame times written to a file, one line a frame, for measuring the frame budget
// from outside: when the frame started and how long it ran, both in milliseconds of the system's
// monotonic clock, and when it was shown, or "-" when nothing new was shown.
#include <chrono>
#include <filesystem>
#include <optional>

#include "engine/storage/Files.h"

class FrameLog {
public:
    using Clock = std::chrono::steady_clock;

    // Throws std::runtime_error when the file cannot be written.
    explicit FrameLog(const std::filesystem::path& file);

    void Begin() { start_ = Clock::now(); shown_.reset(); }
    void Shown() { shown_ = Clock::now(); }
    void End();

private:
    std::filesystem::path file_;
    engine::OutputFile out_;
    bool failed_ = false;
    int frame_ = 0;
    Clock::time_point start_;
    std::optional<Clock::time_point> shown_;
};
