#pragma once
// What the game is shown on and played with: a desktop window (DesktopWindow), an offscreen
// OpenGL context that nothing shows (OffscreenFrontEnd) or nothing at all (HeadlessFrontEnd).
// The host asks it, once a frame, for the events, the screen's size and the device's pointer and
// keys, and has it show the frame drawn (only when one was: a frame left
// out leaves the screen as it is). Between frames the host waits on it: a window sleeps until
// an event comes or the next frame is due.
#include "WindowIcon.h"

#include <glm/vec2.hpp>

#include <chrono>
#include <vector>

namespace engine {
class KeyInput;
class PointerInput;
} // namespace engine

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    virtual bool PollEvents() = 0;                       // false once the player asked to quit
    virtual glm::ivec2 GetScreenSize() const = 0;        // the drawable area, pixels
    virtual void Present() = 0;                          // shows the frame just drawn
    virtual engine::PointerInput* GetPointerInput() = 0; // nullptr: no pointer device
    virtual engine::KeyInput* GetKeyInput() = 0;         // nullptr: no keyboard
    virtual bool HasGraphics() const = 0;                // a real graphics context is current
    virtual unsigned int GetScreenFramebuffer() const = 0; // the GL framebuffer that is the screen (0: the window's own)
    virtual void SetIcon(const std::vector<WindowIcon>&) {} // the window's icon, at several sizes; no window: nothing

    // Waits, without spinning, until `until` (events that come meanwhile are taken in as they
    // come).
    virtual void WaitUntil(std::chrono::steady_clock::time_point until) = 0;
    virtual bool IsShowing() const = 0; // false while minimised or hidden: nothing to draw on
    virtual bool TakeUncovered() = 0;   // the screen lost its picture since the last call (uncovered, restored)
};
