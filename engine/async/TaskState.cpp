/*
 * Holds the outcome of a task and whoever waits for it. Coroutines and callbacks queue up until
 * the task completes, with or without an error, or is abandoned. Completion runs the callbacks and
 * passes the coroutines to the main loop; abandoning drops the callbacks and destroys the
 * coroutines.
 */
#include "engine/async/TaskState.h"

#include "engine/async/CancellationToken.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Log.h"

#include <memory>

namespace engine {

TaskStateBase::~TaskStateBase() {
    if (error_ && !observed_ && !IsCanceled())
        Log::Error("Unobserved task error: " + ErrorMessage());
    for (auto h : continuations_)
        h.destroy();
}

bool TaskStateBase::IsCanceled() const {
    if (!error_)
        return false;
    // An exception_ptr doesn't reveal its type, so the error is rethrown and caught to classify
    // it.
    try {
        std::rethrow_exception(error_);
    } catch (const OperationCanceledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string TaskStateBase::ErrorMessage() const {
    if (!error_)
        return {};
    try {
        std::rethrow_exception(error_);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

void TaskStateBase::AddContinuation(coro::coroutine_handle<> h) {
    if (done_)
        TaskScheduler::PostToMainLoop(h);
    else
        continuations_.push_back(h);
}

void TaskStateBase::AddCallback(std::function<void()> f) {
    if (done_)
        f();
    else
        callbacks_.push_back(std::move(f));
}

void TaskStateBase::RethrowIfFaulted() {
    // Marks the error as seen, which keeps the destructor from logging it.
    observed_ = true;
    if (error_)
        std::rethrow_exception(error_);
}

void TaskStateBase::Fail(std::exception_ptr error) {
    // The first outcome stands; a later error is dropped.
    if (done_)
        return;
    error_ = std::move(error);
    Complete();
}

void TaskStateBase::Complete() {
    done_ = true;
    // Both lists move into locals before anything runs, because callbacks, and coroutines resumed
    // at once when there is no world, may reach this state again.
    auto continuations = std::move(continuations_);
    continuations_.clear();
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& f : callbacks)
        f();
    for (auto h : continuations)
        TaskScheduler::PostToMainLoop(h);
}

void TaskStateBase::Abandon() {
    if (done_)
        return;
    auto continuations = std::move(continuations_);
    continuations_.clear();
    callbacks_.clear();
    for (auto h : continuations)
        h.destroy();
}

} // namespace engine
