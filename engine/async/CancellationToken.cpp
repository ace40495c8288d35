/*
 * Shares one cancelled flag and callback list between a source and its tokens.
 */
#include "engine/async/CancellationToken.h"

namespace engine {

void CancellationToken::Register(std::function<void()> f) const {
    if (!state_ || !f)
        return;
    if (state_->cancelled)
        f();
    else
        state_->callbacks.push_back(std::move(f));
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<CancellationToken::State>()) {}

void CancellationTokenSource::Cancel() {
    if (state_->cancelled)
        return;
    // Set before the callbacks run: one that calls Cancel again returns at once, and one that
    // registers another runs it immediately.
    state_->cancelled = true;
    auto callbacks = std::move(state_->callbacks);
    for (auto& f : callbacks)
        f();
}

} // namespace engine
