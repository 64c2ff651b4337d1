#pragma once
// Timed step sequences: C++ coroutines that a component runs, resumed by the engine after the
// frame's update when what they wait for is over.
//
//   engine::Routine Blink() { co_await engine::WaitForSeconds{0.5f}; ... }
//   StartCoroutine(Blink());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

// Waits in scaled game time.
struct WaitForSeconds {
    float seconds;
};
// Waits in real time since start-up.
struct WaitForSecondsRealtime {
    float seconds;
};
// Waits until the next frame.
struct NextFrame {};
// Waits until the condition holds; checked once a frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        enum class Wait { Frame, GameTime, RealTime, Until, Child };
        Wait wait = Wait::Frame;
        double until = 0;
        int suspendFrame = 0;
        std::function<bool()> condition;
        Routine* child = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(WaitForSeconds w);
        Suspend await_transform(WaitForSecondsRealtime w);
        Suspend await_transform(NextFrame);
        Suspend await_transform(WaitUntil w);

        struct ChildAwaiter {
            Routine& child;
            promise_type& parent;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(Handle) noexcept;
            void await_resume() const;
        };
        ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{child, *this}; }
        ChildAwaiter await_transform(Routine& child) { return ChildAwaiter{child, *this}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Starts the routine, or resumes it when its wait is over. Returns true once it has finished
    // (also when it failed; the failure is rethrown to the caller).
    bool Tick();

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    bool WaitIsOver();
    void Resume();

    Handle handle_;
    bool started_ = false;
};

}  // namespace engine
