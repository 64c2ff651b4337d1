/*
 * Turns the time points left by Begin and Shown into one text line per End call, numbered from 0.
 * Begin must come first in each frame, as it sets the start and clears the previous frame's
 * showing time.
 */
#include "FrameLog.h"

#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace {
double Milliseconds(FrameLog::Clock::time_point time) {
    return std::chrono::duration<double, std::milli>(time.time_since_epoch()).count();
}
}  // namespace

FrameLog::FrameLog(const std::filesystem::path& file) : file_(file), out_(file, engine::OutputFile::Mode::Replace) {
    if (!out_.Write("# frame start_ms length_ms shown_ms\n"))
        throw std::runtime_error("Cannot write the frame log " + file.string() + ": " + out_.error());
}

void FrameLog::End() {
    const auto end = Clock::now();
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(3);
    line << frame_++ << ' ' << Milliseconds(start_) << ' ' << Milliseconds(end) - Milliseconds(start_) << ' ';
    if (shown_)
        line << Milliseconds(*shown_);
    else
        line << '-';
    line << '\n';
    // Written every frame so a run that is killed still leaves its frames.
    if (out_.Write(line.str()) || std::exchange(failed_, true)) return;
    // Reached only on the first failed write: exchange gives back the old false once, and later
    // failures return above.
    engine::Log::Error("Cannot write the frame log " + file_.string() + ": " + out_.error());
}
