#include "engine/async/TaskScheduler.h"

#include "engine/core/World.h"

namespace engine {

TaskScheduler::TaskScheduler(World& world) : WorldService(world) { world.Subscribe(FramePhase::Routines, this); }

TaskScheduler::~TaskScheduler() {
    // Frames that never resumed: destroying them abandons the tasks they were running, which in
    // turn destroys the frames that were waiting for those.
    while (!queue_.empty()) {
        Item item = queue_.back();
        queue_.pop_back();
        item.handle.destroy();
    }
}

void TaskScheduler::Post(coro::coroutine_handle<> h, int64_t notBeforeFrame) { queue_.push_back(Item{h, notBeforeFrame}); }

void TaskScheduler::PostToMainLoop(coro::coroutine_handle<> h, int64_t notBeforeFrame) {
    if (World* world = World::Current())
        world->GetService<TaskScheduler>().Post(h, notBeforeFrame);
    else
        h.resume();
}

void TaskScheduler::RunPhase(FramePhase) {
    // Continuations posted while draining run in the same phase when they are due.
    const int64_t frame = GetWorld().GetTime().frameCount;
    for (int guard = 0; guard < 1000 && !queue_.empty(); ++guard) {
        std::swap(queue_, running_);
        bool resumedAny = false;
        for (std::size_t i = 0; i < running_.size(); ++i) {
            Item item = running_[i];
            if (item.notBeforeFrame > frame) {
                queue_.push_back(item);
                continue;
            }
            resumedAny = true;
            item.handle.resume();
        }
        running_.clear();
        if (!resumedAny)
            break;
    }
}

} // namespace engine
