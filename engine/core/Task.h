#pragma once
// Asynchronous tasks on the main thread: eager coroutines whose continuations and delays resume
// in the engine's per-frame update. Nobody has to await a task; a failure nobody observed goes to
// the log.
//
//   engine::Task<int> Load() { co_await engine::Delay(500); co_return 42; }
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

enum class Clock { Game, Real };

namespace detail {

struct TaskStateBase {
    bool done = false;
    bool observed = false;
    std::exception_ptr error;
    std::coroutine_handle<> continuation;
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    ~TaskStateBase();
    void Finish();
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// Keeps track of live task frames so the runtime can free the ones still waiting when it ends.
void RegisterTaskFrame(void* address);
void UnregisterTaskFrame(void* address);

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        state->error = std::current_exception();
        state->Finish();
    }
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type;

    Task() = default;

    bool IsCompleted() const { return state_ && state_->done; }
    bool IsFaulted() const { return state_ && state_->done && state_->error; }

    // The result of a finished task; rethrows its failure.
    decltype(auto) Result() const {
        if (!IsCompleted()) throw std::logic_error("The task has not finished");
        state_->observed = true;
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
    }

    // Lets the task run on without anyone waiting for it.
    void Forget() {}

    bool await_ready() const noexcept { return state_->done; }
    void await_suspend(std::coroutine_handle<> awaiting) { state_->continuation = awaiting; }
    T await_resume() {
        state_->observed = true;
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) return std::move(*state_->value);
    }

private:
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
struct Task<T>::promise_type : detail::TaskPromiseBase<T> {
    promise_type() { detail::RegisterTaskFrame(std::coroutine_handle<promise_type>::from_promise(*this).address()); }
    ~promise_type() { detail::UnregisterTaskFrame(std::coroutine_handle<promise_type>::from_promise(*this).address()); }
    Task get_return_object() { return Task(this->state); }
    template <class U>
    void return_value(U&& value) {
        this->state->value.emplace(std::forward<U>(value));
        this->state->Finish();
    }
};

template <>
struct Task<void>::promise_type : detail::TaskPromiseBase<void> {
    promise_type() { detail::RegisterTaskFrame(std::coroutine_handle<promise_type>::from_promise(*this).address()); }
    ~promise_type() { detail::UnregisterTaskFrame(std::coroutine_handle<promise_type>::from_promise(*this).address()); }
    Task get_return_object() { return Task(this->state); }
    void return_void() { this->state->Finish(); }
};

// Resumes after the given milliseconds of game time (or real time), never within the same frame.
struct Delay {
    explicit Delay(int milliseconds, Clock clock = Clock::Game) : seconds(milliseconds / 1000.0), clock(clock) {}
    double seconds;
    Clock clock;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) const;
    void await_resume() const noexcept {}
};

// Resumes at the next frame.
struct Yield {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
