/*
 * Runs coroutines by polling. A co_await records in the promise what is being waited for, and a
 * later Tick resumes the body once WaitIsOver agrees. A parent ticks the child it awaits, and
 * errors travel through the promise until they are rethrown at the await or out of Tick.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

using Promise = Routine::promise_type;

Promise::Suspend Promise::await_transform(WaitForSeconds w) {
    wait = Wait::GameTime;
    // The deadline is fixed when the wait begins, in game time; the realtime overload uses the
    // other clock.
    until = Time::timeAsDouble() + w.seconds;
    suspendFrame = Time::frameCount();
    return {};
}

Promise::Suspend Promise::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::RealTime;
    until = Time::realtimeSinceStartupAsDouble() + w.seconds;
    suspendFrame = Time::frameCount();
    return {};
}

Promise::Suspend Promise::await_transform(NextFrame) {
    wait = Wait::Frame;
    suspendFrame = Time::frameCount();
    return {};
}

Promise::Suspend Promise::await_transform(WaitUntil w) {
    wait = Wait::Until;
    condition = std::move(w.condition);
    suspendFrame = Time::frameCount();
    return {};
}

// Returning false continues the parent at once. As this function is noexcept, a child's exception
// is stored for await_resume to throw inside the parent's body.
bool Promise::ChildAwaiter::await_suspend(Handle) noexcept {
    parent.wait = Wait::Child;
    parent.child = &child;
    try {
        // A child that finishes at once lets the parent go on without suspending.
        return !child.Tick();
    } catch (...) {
        parent.error = std::current_exception();
        return false;
    }
}

void Promise::ChildAwaiter::await_resume() const {
    parent.child = nullptr;
    // The exchange empties the slot, so a parent that catches the error does not have it reported
    // again by Resume.
    if (parent.error) std::rethrow_exception(std::exchange(parent.error, nullptr));
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // Leaves the source empty, so only one Routine destroys the coroutine frame.
        handle_ = std::exchange(other.handle_, {});
        started_ = std::exchange(other.started_, false);
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::WaitIsOver() {
    auto& p = handle_.promise();
    // Handled before the frame test, because a child wait sets no suspendFrame of its own.
    if (p.wait == Promise::Wait::Child) {
        try {
            return p.child->Tick();
        } catch (...) {
            p.error = std::current_exception();
            return true;
        }
    }
    // A wait begun in frame 10 ends in frame 11 at the earliest, even for zero seconds.
    if (Time::frameCount() <= p.suspendFrame) return false;
    switch (p.wait) {
        case Promise::Wait::GameTime: return Time::timeAsDouble() >= p.until;
        case Promise::Wait::RealTime: return Time::realtimeSinceStartupAsDouble() >= p.until;
        case Promise::Wait::Until: return p.condition();
        default: return true;
    }
}

void Routine::Resume() {
    handle_.resume();
    // Rethrows to the caller of Tick, which for a child is its parent's await or WaitIsOver.
    if (auto error = std::exchange(handle_.promise().error, nullptr); error && handle_.done())
        std::rethrow_exception(error);
}

bool Routine::Tick() {
    if (done()) return true;
    if (!started_) {
        started_ = true;
        Resume();
    } else if (WaitIsOver()) {
        Resume();
    }
    return handle_.done();
}

}  // namespace engine
