#pragma once
// The mouse as the first touch: pointer 0 of a PointerInput, down while the primary button
// is. A front-end reports the window's events as they come, in window coordinates (origin at the
// upper left, y downwards, as windowing systems give them), and each frame's sample turns them
// into that frame's pointer in screen pixels (origin at the lower left, y upwards): Began when the
// button went down, Moved with the movement since the last frame or Stationary while it is held,
// Ended when it came up. A click made between two frames still gives a frame of each.
//
//   mouse.SetWindowSize({540, 960}, {1080, 1920});   // a window on a screen of two pixels a point
//   mouse.OnCursor({270.0f, 100.0f});
//   mouse.OnButton(true);
//   mouse.Sample();                                  // pointer 0 Began at (540, 1720)
#include "engine/input/PointerInput.h"
#include "engine/input/QueuedPointerInput.h"
#include "engine/input/WindowPixels.h"

#include <glm/vec2.hpp>

namespace engine {

class MousePointerInput final : public PointerInput {
public:
    static constexpr int kPointerId = 0;

    // The window's size in its own coordinates and its framebuffer's in pixels (they differ on
    // screens with more than one pixel a point).
    void SetWindowSize(glm::vec2 windowSize, glm::ivec2 framebufferSize) { window_.SetWindowSize(windowSize, framebufferSize); }
    glm::vec2 ToPixels(glm::vec2 windowPoint) const { return window_.ToPixels(windowPoint); } // to screen pixels

    void OnCursor(glm::vec2 windowPoint); // the cursor moved
    void OnButton(bool down);             // the primary button, where the cursor is
    void Cancel();                        // the press is abandoned (the window lost the focus)
    bool IsButtonDown() const { return down_; }

    void Sample() override;
    int GetPointerCount() const override { return events_.GetPointerCount(); }
    const Pointer& GetPointer(int index) const override { return events_.GetPointer(index); }

private:
    QueuedPointerInput events_; // the same per-frame queue that tests and scripts fill
    WindowPixels window_;
    glm::vec2 cursor_{0.0f}; // window coordinates
    bool down_ = false;
};

} // namespace engine
