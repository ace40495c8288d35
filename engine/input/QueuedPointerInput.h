#pragma once
// Pointers from a queue of events: front-ends queue what the device reported (the mouse, see
// MousePointerInput), tests and scripts queue what they play. Queue presses, moves and releases, and each
// frame's sampling turns them into that frame's pointers. A pointer changes phase at most once a frame, so a
// press and a release queued together give Began in one frame and Ended in the next (a tap); moves queued in
// the same frame add up into one Moved. A pointer with nothing queued is Stationary.
//
//   engine::QueuedPointerInput pointer;
//   world.GetService<engine::UiEventSystem>().SetPointerInput(&pointer);
//   pointer.Tap(0, {540.0f, 960.0f});
//   driver.StepFrames(2);                    // press, then release: the button's onClick runs
#include "engine/input/PointerInput.h"

#include <vector>

namespace engine {

class QueuedPointerInput final : public PointerInput {
public:
    QueuedPointerInput();

    void Press(int id, glm::vec2 position); // ignored while that pointer is down
    void Move(int id, glm::vec2 position);
    void Release(int id);                     // where it is
    void Release(int id, glm::vec2 position); // moves there first (in the same frame)
    void Cancel(int id);
    void Tap(int id, glm::vec2 position) { Press(id, position), Release(id); }
    bool HasQueuedEvents() const { return !queue_.empty(); }

    void Sample() override;
    int GetPointerCount() const override { return static_cast<int>(pointers_.size()); }
    const Pointer& GetPointer(int index) const override { return pointers_[static_cast<std::size_t>(index)]; }

private:
    enum class Kind { Press, Move, Release, Cancel };
    struct Event {
        Kind kind;
        int id;
        glm::vec2 position;
    };
    Pointer* Find(int id);

    std::vector<Event> queue_;
    std::vector<Event> deferred_;
    std::vector<Pointer> pointers_;
    std::vector<int> changed_; // ids that changed phase in the sample being taken
};

} // namespace engine
