/*
 * Reported events pile up in queue_ in order, and Sample applies them to pointers_, holding back
 * whatever would give one pointer a second phase change in the frame. Held-back events pass
 * through deferred_ and become the queue of the next Sample. Nothing touches the pointers between
 * samples, so readers see one steady frame.
 */
#include "engine/input/QueuedPointerInput.h"

#include <algorithm>

namespace engine {

QueuedPointerInput::QueuedPointerInput() {
    queue_.reserve(16);
    deferred_.reserve(16);
    pointers_.reserve(10);
    changed_.reserve(10);
}

void QueuedPointerInput::Press(int id, glm::vec2 position) {
    queue_.push_back({Kind::Press, id, position});
}
void QueuedPointerInput::Move(int id, glm::vec2 position) {
    queue_.push_back({Kind::Move, id, position});
}
void QueuedPointerInput::Release(int id) {
    queue_.push_back({Kind::Release, id, {}});
}
// The move goes in first so that the ended pointer lies at the new position and keeps the last
// movement in its delta.
void QueuedPointerInput::Release(int id, glm::vec2 position) {
    Move(id, position);
    queue_.push_back({Kind::Release, id, position});
}
void QueuedPointerInput::Cancel(int id) {
    queue_.push_back({Kind::Cancel, id, {}});
}

Pointer* QueuedPointerInput::Find(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id)
            return &p;
    return nullptr;
}

void QueuedPointerInput::Sample() {
    // Pointers that ended last frame are gone; the rest stand still unless told otherwise.
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                   [](const Pointer& p) {
                                       return p.phase == PointerPhase::Ended ||
                                              p.phase == PointerPhase::Canceled;
                                   }),
                    pointers_.end());
    for (Pointer& p : pointers_) {
        p.phase = PointerPhase::Stationary;
        p.delta = glm::vec2(0.0f);
    }
    changed_.clear();
    deferred_.clear();
    for (const Event& e : queue_) {
        // A pointer that came down this frame does nothing else until the next one; one that
        // moved may still move or lift; one that lifted is done.
        const bool waiting =
            std::any_of(deferred_.begin(), deferred_.end(), [&](const Event& d) { return d.id == e.id; });
        const bool changed = std::find(changed_.begin(), changed_.end(), e.id) != changed_.end();
        Pointer* p = Find(e.id);
        const bool moved = p && p->phase == PointerPhase::Moved;
        // Once one event of an id is held back, its later ones must follow or they would overtake
        // it. Press, Release, Press queued together for one id take three samples: Began, Ended,
        // Began.
        if (waiting || (changed && (e.kind == Kind::Press || !moved))) {
            deferred_.push_back(e);
            continue;
        }
        switch (e.kind) {
        case Kind::Press:
            if (p)
                continue; // already down
            pointers_.push_back({e.id, e.position, glm::vec2(0.0f), PointerPhase::Began});
            break;
        case Kind::Move:
            if (!p)
                continue;
            // The position is still where the previous event left it, so the differences add up:
            // from x 10, moves to 12 and 15 give 2 + 3 = 5.
            p->delta += e.position - p->position;
            p->position = e.position;
            p->phase = PointerPhase::Moved;
            break;
        case Kind::Release:
        case Kind::Cancel:
            if (!p)
                continue;
            p->phase = e.kind == Kind::Release ? PointerPhase::Ended : PointerPhase::Canceled;
            break;
        }
        // Ignored events never get here, so a stray move before a press doesn't delay that press.
        if (!changed)
            changed_.push_back(e.id);
    }
    std::swap(queue_, deferred_);
    deferred_.clear();
}

} // namespace engine
