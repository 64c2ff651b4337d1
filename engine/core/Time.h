#pragma once
// The engine's clocks. The engine never reads a clock itself: the app's loop (or a test) hands it
// each frame's time and the local date and time.

#include "engine/core/DateTime.h"

namespace engine {

class Time {
public:
    // Scaled game time: the sum of frame times since start-up.
    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble();
    // This frame's game time step.
    static float deltaTime();
    // This frame's step of real time.
    static float unscaledDeltaTime();
    // Real time since start-up; it also runs while the game is paused.
    static float realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
    static double realtimeSinceStartupAsDouble();
    // Frames stepped so far; 1 during the first frame.
    static int frameCount();
    // Nothing in the game changes it; it is here for the clocks' arithmetic.
    static float timeScale();
    // The local date and time as the app (or a test) last handed it in.
    static DateTime Now();
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
