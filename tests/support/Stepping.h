#pragma once
// Steps a runtime until a condition holds; loads finish on worker threads, so it yields a little
// between frames. Returns whether the condition came true within the frame budget.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Runtime.h"

inline bool StepUntil(engine::Runtime& runtime, const std::function<bool()>& condition, int maxFrames = 2000,
                      double dt = 1.0 / 64) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        runtime.Step(dt);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return condition();
}

inline void StepFor(engine::Runtime& runtime, double seconds, double dt = 1.0 / 64) {
    const int frames = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < frames; ++i) runtime.Step(dt);
}
