#pragma once
#include <functional>

#include "engine/core/Routine.h"

class Utils {
public:
    // A step sequence for the caller to run on one of its components: waits `time` seconds of game
    // time, then calls onComplete once. It ends unseen with its component (destroyed or deactivated).
    static engine::Routine Delay(float time, std::function<void()> onComplete);
};
