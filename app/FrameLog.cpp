/*
 * Writes one line of text per frame. Begin stamps the start and clears the shown time, Shown may
 * stamp it, and End measures the length and flushes the line, so the calls must come in that
 * order.
 */
#include "FrameLog.h"

#include <stdexcept>

namespace {
double Milliseconds(FrameLog::Clock::time_point time) {
    return std::chrono::duration<double, std::milli>(time.time_since_epoch()).count();
}
}  // namespace

FrameLog::FrameLog(const std::filesystem::path& file) : out_(file, std::ios::trunc) {
    if (!out_) throw std::runtime_error("Cannot write the frame log " + file.string());
    out_.setf(std::ios::fixed);
    out_.precision(3);
    out_ << "# frame start_ms length_ms shown_ms\n";
}

void FrameLog::End() {
    const auto end = Clock::now();
    // The post-increment numbers frames from 0.
    out_ << frame_++ << ' ' << Milliseconds(start_) << ' ' << Milliseconds(end) - Milliseconds(start_) << ' ';
    if (shown_)
        out_ << Milliseconds(*shown_);
    else
        out_ << '-';
    // Flushed every frame so a run that is killed still leaves its frames.
    out_ << '\n' << std::flush;
}
