#pragma once
// Cooperative cancellation: a source hands out tokens; code that takes a token checks it and
// ends with an OperationCanceledError once cancellation was asked for.
//
//   engine::CancellationTokenSource cts;
//   auto task = LoadIconAsync(path, cts.Token());
//   cts.Cancel();                       // the load ends with OperationCanceledError
#include "engine/core/Errors.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct OperationCanceledError : Error {
    OperationCanceledError() : Error(ErrorCode::InvalidOperation, "The operation was canceled.") {}
};

class CancellationToken {
public:
    CancellationToken() = default; // a token that is never cancelled

    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    bool CanBeCanceled() const { return state_ != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested())
            throw OperationCanceledError();
    }
    // Runs f when cancellation is asked for (at once if it already was).
    void Register(std::function<void()> f) const;

private:
    friend class CancellationTokenSource;
    struct State {
        bool cancelled = false;
        std::vector<std::function<void()>> callbacks;
    };
    explicit CancellationToken(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationToken Token() const { return CancellationToken(state_); }
    void Cancel(); // runs the registered callbacks once
    bool IsCancellationRequested() const { return state_->cancelled; }

private:
    std::shared_ptr<CancellationToken::State> state_;
};

} // namespace engine
