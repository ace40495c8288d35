#pragma once
// What a task can wait for besides other tasks: a frame, a number of frames, several tasks.
//
//   co_await engine::Yield();            // resumes in the next frame's routine phase
//   co_await engine::DelayFrames(3);
//   co_await engine::WhenAll(tasks);     // all finished; the first error is rethrown
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

#include <vector>

namespace engine {

struct FrameDelay {
    int frames = 1;
    CancellationToken token;
    bool await_ready() const;
    void await_suspend(coro::coroutine_handle<> h) const;
    void await_resume() const { token.ThrowIfCancellationRequested(); }
};

inline FrameDelay Yield(CancellationToken token = {}) { return FrameDelay{1, std::move(token)}; }
inline FrameDelay DelayFrames(int frames, CancellationToken token = {}) { return FrameDelay{frames, std::move(token)}; }

// Finishes when every task has finished; fails with the first error met, in list order.
Task<> WhenAll(std::vector<Task<>> tasks);

} // namespace engine
