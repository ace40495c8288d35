#pragma once
// Resumes task continuations on the main loop: in the routine phase of the current world's frames.
// Without a world (tools, plain unit tests) continuations run at once.
#include "engine/async/Coroutine.h"
#include "engine/core/WorldService.h"

#include <cstdint>
#include <vector>

namespace engine {

class TaskScheduler final : public WorldService {
public:
    explicit TaskScheduler(World& world);
    ~TaskScheduler() override; // destroys the coroutine frames still waiting

    // Resumes h in the routine phase of frame `notBeforeFrame` or later (0: as soon as possible).
    void Post(coro::coroutine_handle<> h, int64_t notBeforeFrame = 0);
    int PendingCount() const { return static_cast<int>(queue_.size()); }
    void RunPhase(FramePhase phase) override;

    // Posts to the current world's scheduler, or resumes at once when there is no world.
    static void PostToMainLoop(coro::coroutine_handle<> h, int64_t notBeforeFrame = 0);

private:
    struct Item {
        coro::coroutine_handle<> handle;
        int64_t notBeforeFrame;
    };
    std::vector<Item> queue_, running_;
};

} // namespace engine
