#pragma once
// Touches and the mouse as pointers: each has an id, a position in screen pixels (origin at the
// lower left, y upwards), the movement since the last frame and a phase. A pointer exists while
// it is down: Began in its first frame, then Moved or Stationary, then Ended (or Canceled) in its
// last. The device behind it is sampled once per frame, in the input phase, by the UI event
// system; everyone else reads the sampled state (UiEventSystem::GetPointerInput()).
//
// Implementations: the desktop and web front-ends' (mouse as pointer 0, touches by finger) and
// QueuedPointerInput, which tests drive.
#include <glm/vec2.hpp>

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

const char* PointerPhaseName(PointerPhase phase); // "Began", "Moved", ...

struct Pointer {
    int id = 0;
    glm::vec2 position{0.0f}; // pixels
    glm::vec2 delta{0.0f};    // pixels moved since the last frame
    PointerPhase phase = PointerPhase::Began;
};

class PointerInput {
public:
    virtual ~PointerInput() = default;

    virtual void Sample() = 0;                              // takes the device's state for a new frame
    virtual int GetPointerCount() const = 0;                // pointers of this frame
    virtual const Pointer& GetPointer(int index) const = 0; // in the order they came down

    const Pointer* FindPointer(int id) const; // nullptr when that pointer is not down this frame
};

} // namespace engine
