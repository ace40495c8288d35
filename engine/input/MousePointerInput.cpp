/*
 * Turns window cursor and button events into queued events for one pointer, dropping moves while
 * the button is up.
 */
#include "engine/input/MousePointerInput.h"

namespace engine {

void MousePointerInput::OnCursor(glm::vec2 windowPoint) {
    cursor_ = windowPoint;
    if (down_)
        events_.Move(kPointerId, ToPixels(cursor_));
}

void MousePointerInput::OnButton(bool down) {
    // A repeated report of the same state must not queue a second press or release.
    if (down == down_)
        return;
    down_ = down;
    if (down)
        events_.Press(kPointerId, ToPixels(cursor_));
    else
        events_.Release(kPointerId, ToPixels(cursor_));
}

void MousePointerInput::Cancel() {
    if (!down_)
        return;
    down_ = false;
    events_.Cancel(kPointerId);
}

void MousePointerInput::Sample() {
    events_.Sample();
}

} // namespace engine
