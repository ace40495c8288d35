/*
 * Makes coroutines wait for a later frame or for a list of tasks. A frame delay posts its handle
 * to the current world's scheduler under a target frame number.
 */
#include "engine/async/TaskWaits.h"

#include "engine/async/TaskScheduler.h"
#include "engine/core/World.h"

namespace engine {

bool FrameDelay::await_ready() const { return frames <= 0 || token.IsCancellationRequested(); }

void FrameDelay::await_suspend(coro::coroutine_handle<> h) const {
    World* world = World::Current();
    // Without a world there is no frame to count, so the coroutine goes on at once.
    if (!world) {
        h.resume();
        return;
    }
    // At frame 10, a delay of 3 is posted for frame 13.
    world->GetService<TaskScheduler>().Post(h, world->GetTime().frameCount + frames);
}

namespace {
Task<> AwaitAll(std::vector<Task<>> tasks) {
    for (const Task<>& t : tasks)
        if (t.IsValid() && !t.IsDone())
            co_await t;
    for (const Task<>& t : tasks)
        if (t.IsValid())
            t.Result(); // the first error in list order; the others count as observed too
}
} // namespace

Task<> WhenAll(std::vector<Task<>> tasks) {
    for (const Task<>& t : tasks)
        if (t.IsValid())
            t.State()->AddCallback([s = t.State()] { s->MarkObserved(); });
    return AwaitAll(std::move(tasks));
}

} // namespace engine
