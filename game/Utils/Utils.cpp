/*
 * Builds a coroutine that waits and then calls an action.
 */
#include "Utils/Utils.h"

#include <stdexcept>

namespace {
engine::Routine DelaySteps(float time, std::function<void()> onComplete) {
    co_await engine::WaitForSeconds{time};
    onComplete();
}
}  // namespace

engine::Routine Utils::Delay(float time, std::function<void()> onComplete) {
    // Checked outside the coroutine, so an empty action throws at the call itself.
    if (!onComplete) throw std::invalid_argument("Utils.Delay needs an action to call");
    return DelaySteps(time, std::move(onComplete));
}
