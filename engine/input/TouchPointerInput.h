#pragma once
// The fingers on a touch screen as pointers: a front-end (the browser's touch events) reports
// each finger by the platform's identifier, in window coordinates, as the events come; each
// frame's sample turns them into that frame's pointers in screen pixels, in the order the fingers
// came down, with the same phases as the mouse (Began, Moved with this frame's movement,
// Stationary, Ended, Canceled). Pointer ids are the smallest free from 0, so the first finger is
// pointer 0 as the mouse is, and a second finger down at the same time is pointer 1 (a pinch).
//
//   touches.SetWindowSize({390, 844}, {1170, 2532});
//   touches.OnTouchStart(17, {195.0f, 600.0f});
//   touches.OnTouchMove(17, {200.0f, 590.0f});
//   touches.Sample();                              // pointer 0 Began at (585, 732)
#include "engine/input/PointerInput.h"
#include "engine/input/QueuedPointerInput.h"
#include "engine/input/WindowPixels.h"

#include <cstdint>
#include <vector>

namespace engine {

class TouchPointerInput final : public PointerInput {
public:
    void SetWindowSize(glm::vec2 windowSize, glm::ivec2 framebufferSize) {
        window_.SetWindowSize(windowSize, framebufferSize);
    }

    // A finger by the platform's identifier; events of a finger that is not down are ignored.
    void OnTouchStart(int64_t identifier, glm::vec2 windowPoint);
    void OnTouchMove(int64_t identifier, glm::vec2 windowPoint);
    void OnTouchEnd(int64_t identifier, glm::vec2 windowPoint);
    void OnTouchCancel(int64_t identifier); // the platform took the touch (a system gesture)
    int GetFingerCount() const { return static_cast<int>(fingers_.size()); }

    void Sample() override;
    int GetPointerCount() const override { return events_.GetPointerCount(); }
    const Pointer& GetPointer(int index) const override { return events_.GetPointer(index); }

private:
    struct Finger {
        int64_t identifier;
        int pointerId;
    };
    Finger* Find(int64_t identifier);
    int FreePointerId() const;
    void Lift(int64_t identifier);

    QueuedPointerInput events_; // the per-frame queue that the mouse and tests use too
    WindowPixels window_;
    std::vector<Finger> fingers_;
    std::vector<int> liftedSinceSample_; // their ids still end in the coming frame: not reused before
};

} // namespace engine
