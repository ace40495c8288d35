/*
 * Window points are scaled to the framebuffer and flipped vertically.
 */
#include "engine/input/WindowPixels.h"

namespace engine {

void WindowPixels::SetWindowSize(glm::vec2 windowSize, glm::ivec2 framebufferSize) {
    // Sizes stay above zero, so ToPixels can divide by them.
    if (windowSize.x > 0.0f && windowSize.y > 0.0f && framebufferSize.x > 0 && framebufferSize.y > 0) {
        windowSize_ = windowSize;
        framebufferSize_ = glm::vec2(framebufferSize);
    }
}

glm::vec2 WindowPixels::ToPixels(glm::vec2 windowPoint) const {
    const glm::vec2 scale = framebufferSize_ / windowSize_;
    // A 100x50 window on 200x100 pixels maps (10, 5) to (20, 90).
    return {windowPoint.x * scale.x, framebufferSize_.y - windowPoint.y * scale.y};
}

} // namespace engine
