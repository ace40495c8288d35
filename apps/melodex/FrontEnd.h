#pragma once
// What the game is shown on and played with: a desktop window (DesktopWindow) or nothing at all
// (HeadlessFrontEnd). The host asks it, once a frame, for the events, the screen's size and the
// device's pointer and keys, and has it show the frame drawn.
#include <glm/vec2.hpp>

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
};
