#pragma once
// An asynchronous task: a coroutine that starts at once, runs on the main loop, and can be
// awaited by other tasks. Continuations resume on the main loop (the routine phase of a frame).
//
//   engine::Task<int> CountAsync() { co_await engine::Yield(); co_return 3; }
//   engine::Task<> UseAsync() { int n = co_await CountAsync(); ... }
//   UseAsync().Forget();          // fire and forget: an error is logged as unobserved
//
// A task nobody awaits reports its error to the log as an unobserved task error.
#include "engine/async/TaskState.h"

#include <memory>
#include <utility>

namespace engine {

template <class T = void>
class Task;

namespace task_detail {
template <class T>
struct PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->Fail(std::current_exception()); }
    ~PromiseBase() {
        if (!state->IsDone())
            state->Abandon(); // the frame went without finishing (its world ended)
    }
};
template <class T>
struct Promise : PromiseBase<T> {
    Task<T> get_return_object();
    void return_value(T value) { this->state->SetResult(std::move(value)); }
};
template <>
struct Promise<void> : PromiseBase<void> {
    Task<void> get_return_object();
    void return_void() { this->state->SetResult(); }
};
} // namespace task_detail

template <class T>
class Task {
public:
    using promise_type = task_detail::Promise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    bool IsDone() const { return state_ && state_->IsDone(); }
    bool IsFaulted() const { return state_ && state_->IsFaulted(); }
    bool IsCanceled() const { return state_ && state_->IsCanceled(); }
    const std::shared_ptr<TaskState<T>>& State() const { return state_; }
    void Forget() { state_.reset(); } // nobody will wait: an error will be reported as unobserved

    // The result of a finished task; rethrows its error (which counts as observing it).
    decltype(auto) Result() const {
        state_->RethrowIfFaulted();
        if constexpr (!std::is_void_v<T>)
            return state_->Value();
    }

    struct Awaiter {
        std::shared_ptr<TaskState<T>> state;
        bool await_ready() const { return state->IsDone(); }
        void await_suspend(coro::coroutine_handle<> h) const { state->AddContinuation(h); }
        T await_resume() const {
            state->RethrowIfFaulted();
            if constexpr (!std::is_void_v<T>)
                return state->Value();
        }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<TaskState<T>> state_;
};

template <class T>
Task<T> task_detail::Promise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> task_detail::Promise<void>::get_return_object() { return Task<void>(this->state); }

// A task finished by code rather than by a coroutine (engine operations, headless loaders).
// Copies finish the same task. When the last copy goes without finishing it, the task can never
// finish: the coroutines waiting for it are destroyed rather than left waiting forever.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : owner_(std::make_shared<Owner>()) {}

    Task<T> GetTask() const { return Task<T>(owner_->state); }
    template <class... V>
    void SetResult(V&&... value) { owner_->state->SetResult(std::forward<V>(value)...); }
    void SetException(std::exception_ptr error) { owner_->state->Fail(std::move(error)); }
    bool IsDone() const { return owner_->state->IsDone(); }

private:
    struct Owner {
        std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
        Owner() = default;
        Owner(const Owner&) = delete;
        Owner& operator=(const Owner&) = delete;
        ~Owner() {
            if (!state->IsDone())
                state->Abandon();
        }
    };
    std::shared_ptr<Owner> owner_;
};

} // namespace engine
