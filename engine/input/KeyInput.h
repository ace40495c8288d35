#pragma once
// A keyboard as the frame loop sees it: sampled once a frame, in the input phase (by the world's
// Keyboard service), and read as that frame's state. A key that came down in a frame reads as
// held and went-down during that frame; one that came up reads as went-up.
//
// Implementations: the desktop front-end's, and QueuedKeyInput, which tests and scripts drive.
#include "engine/input/Key.h"

namespace engine {

class KeyInput {
public:
    virtual ~KeyInput() = default;

    virtual void Sample() = 0;                // takes the device's state for a new frame
    virtual bool IsHeld(Key key) const = 0;   // down during this frame
    virtual bool WentDown(Key key) const = 0; // came down in this frame
    virtual bool WentUp(Key key) const = 0;   // came up in this frame
};

} // namespace engine
