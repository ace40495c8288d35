#pragma once
#include "engine/async/Coroutine.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The shared state of one asynchronous task: done or not, its error, and who waits for it.
// A task whose error nobody observed reports it to the log as an unobserved task error when its
// last reference goes.
class TaskStateBase {
public:
    TaskStateBase() = default;
    virtual ~TaskStateBase();
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    bool IsDone() const { return done_; }
    bool IsFaulted() const { return done_ && error_ != nullptr; }
    bool IsCanceled() const;
    std::exception_ptr Error() const { return error_; }
    std::string ErrorMessage() const; // the error's text, empty without one

    void AddContinuation(coro::coroutine_handle<> h); // resumed on the main loop once done
    void AddCallback(std::function<void()> f);       // called at once when done (or now if it is)
    void MarkObserved() { observed_ = true; }
    void RethrowIfFaulted(); // observes the error

    void Fail(std::exception_ptr error);
    void Abandon(); // the task can never finish: destroy the coroutine frames waiting for it

protected:
    void Complete();

private:
    bool done_ = false;
    bool observed_ = false;
    std::exception_ptr error_;
    std::vector<coro::coroutine_handle<>> continuations_;
    std::vector<std::function<void()>> callbacks_;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    void SetResult(T value) {
        if (IsDone())
            return;
        value_.emplace_back(std::move(value));
        Complete();
    }
    const T& Value() const { return value_.front(); }

private:
    std::vector<T> value_; // holds one value once done (T need not be default-constructible)
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    void SetResult() {
        if (!IsDone())
            Complete();
    }
};

} // namespace engine
