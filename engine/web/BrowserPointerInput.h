#pragma once
// The canvas's touches and the mouse as pointers. Each finger is a pointer of its own (the lowest
// id free when it comes down), the mouse is a pointer while its primary button is held; positions
// are the canvas's pixels (its drawing buffer, so CSS pixels times the device pixel ratio), origin
// at the lower left. The browser's events are queued as they come and taken by the frame's sample,
// so a tap between two frames still gives a frame of Began and one of Ended. Touches are not
// passed on as the browser's own gestures (no scrolling, zooming or compatibility mouse events).
// Where the game draws into a surface of another size covering the canvas (an AR session's view),
// SetSurfaceSize makes the positions that surface's pixels.
//
//   engine::BrowserPointerInput pointer("#canvas");
//   world.GetService<engine::UiEventSystem>().SetPointerInput(&pointer);
#include "engine/input/PointerInput.h"
#include "engine/input/QueuedPointerInput.h"

#include <glm/vec2.hpp>

#include <array>
#include <string>

namespace engine {

class BrowserPointerInput final : public PointerInput {
public:
    static constexpr int kMaxFingers = 10;

    explicit BrowserPointerInput(std::string canvasSelector); // listens from now on
    ~BrowserPointerInput() override;                          // and stops listening
    BrowserPointerInput(const BrowserPointerInput&) = delete;
    BrowserPointerInput& operator=(const BrowserPointerInput&) = delete;

    void SetSurfaceSize(glm::ivec2 pixels) { surface_ = pixels; } // (0, 0): the canvas's own
    void Sample() override;
    int GetPointerCount() const override { return events_.GetPointerCount(); }
    const Pointer& GetPointer(int index) const override { return events_.GetPointer(index); }

    // For the event callbacks: a finger or the mouse (identifier -1) at CSS pixels in the canvas.
    enum class Change { Down, Move, Up, Cancel };
    void OnPointer(int identifier, Change change, double cssX, double cssY);

private:
    glm::vec2 ToPixels(double cssX, double cssY) const;
    int Slot(int identifier, bool claim); // pointer id of a browser identifier; -1 when unknown

    std::string canvas_;
    glm::ivec2 surface_{0};
    QueuedPointerInput events_;
    std::array<int, kMaxFingers + 1> identifiers_{}; // per pointer id: the browser's identifier
    std::array<bool, kMaxFingers + 1> used_{};
};

} // namespace engine
