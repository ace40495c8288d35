#include "engine/input/MousePointerInput.h"

#include <glm/common.hpp>

namespace engine {

void MousePointerInput::SetWindowSize(glm::vec2 windowSize, glm::ivec2 framebufferSize) {
    // A minimised window reports a size of zero: keep the last usable one.
    if (windowSize.x > 0.0f && windowSize.y > 0.0f && framebufferSize.x > 0 && framebufferSize.y > 0) {
        windowSize_ = windowSize;
        framebufferSize_ = glm::vec2(framebufferSize);
    }
}

glm::vec2 MousePointerInput::ToPixels(glm::vec2 windowPoint) const {
    const glm::vec2 scale = framebufferSize_ / windowSize_;
    return {windowPoint.x * scale.x, framebufferSize_.y - windowPoint.y * scale.y};
}

void MousePointerInput::OnCursor(glm::vec2 windowPoint) {
    cursor_ = windowPoint;
    if (down_)
        events_.Move(kPointerId, ToPixels(cursor_));
}

void MousePointerInput::OnButton(bool down) {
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
