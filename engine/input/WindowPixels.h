#pragma once
// A window's coordinates (origin at the upper left, y downwards, in the windowing system's units)
// turned into screen pixels (origin at the lower left, y upwards, framebuffer pixels): what every
// front-end device that reports window points needs (the mouse, touches).
#include <glm/vec2.hpp>

namespace engine {

class WindowPixels {
public:
    // The window's size in its own coordinates and its framebuffer's in pixels (they differ on
    // screens with more than one pixel a point). A size of zero (a minimised window) keeps the last.
    void SetWindowSize(glm::vec2 windowSize, glm::ivec2 framebufferSize);
    glm::vec2 ToPixels(glm::vec2 windowPoint) const;

private:
    glm::vec2 windowSize_{1.0f};
    glm::vec2 framebufferSize_{1.0f};
};

} // namespace engine
