/*
 * Touches become queued pointer events: each platform identifier is paired with a small pointer id
 * while its finger is down, and points are converted to pixels as they are reported. Sample then
 * lets events_ build the frame and frees the ids of lifted fingers.
 */
#include "engine/input/TouchPointerInput.h"

#include <algorithm>

namespace engine {

TouchPointerInput::Finger* TouchPointerInput::Find(int64_t identifier) {
    for (Finger& f : fingers_)
        if (f.identifier == identifier)
            return &f;
    return nullptr;
}

// With ids 0 and 2 down and 1 just lifted, the answer is 3. Reusing 1 would make the new press
// wait behind the old finger's release.
int TouchPointerInput::FreePointerId() const {
    for (int id = 0;; ++id) {
        const bool used =
            std::any_of(fingers_.begin(), fingers_.end(),
                        [id](const Finger& f) { return f.pointerId == id; }) ||
            std::find(liftedSinceSample_.begin(), liftedSinceSample_.end(), id) != liftedSinceSample_.end();
        if (!used)
            return id;
    }
}

void TouchPointerInput::OnTouchStart(int64_t identifier, glm::vec2 windowPoint) {
    if (Find(identifier))
        return;
    const int id = FreePointerId();
    fingers_.push_back({identifier, id});
    events_.Press(id, window_.ToPixels(windowPoint));
}

void TouchPointerInput::OnTouchMove(int64_t identifier, glm::vec2 windowPoint) {
    if (const Finger* f = Find(identifier))
        events_.Move(f->pointerId, window_.ToPixels(windowPoint));
}

void TouchPointerInput::OnTouchEnd(int64_t identifier, glm::vec2 windowPoint) {
    if (const Finger* f = Find(identifier)) {
        // The id must be read before Lift, which erases the entry f points to.
        events_.Release(f->pointerId, window_.ToPixels(windowPoint));
        Lift(identifier);
    }
}

void TouchPointerInput::OnTouchCancel(int64_t identifier) {
    if (const Finger* f = Find(identifier)) {
        events_.Cancel(f->pointerId);
        Lift(identifier);
    }
}

// The identifier must belong to a finger that is down, since the search result is used unchecked;
// both callers look it up first.
void TouchPointerInput::Lift(int64_t identifier) {
    const auto it = std::find_if(fingers_.begin(), fingers_.end(),
                                 [identifier](const Finger& f) { return f.identifier == identifier; });
    liftedSinceSample_.push_back(it->pointerId);
    fingers_.erase(it);
}

void TouchPointerInput::Sample() {
    events_.Sample();
    liftedSinceSample_.clear();
}

} // namespace engine
