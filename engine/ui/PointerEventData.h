#pragma once
#include "engine/core/Handle.h"

#include <glm/vec2.hpp>

namespace engine {

class Entity;

// What a pointer handler is told: which pointer, where it is and where it came down.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};      // screen pixels, origin at the lower left
    glm::vec2 delta{0.0f};         // pixels moved since the last frame
    glm::vec2 pressPosition{0.0f}; // where it came down
    Handle<Entity> hit;            // the entity of the front-most graphic under it, if any
    Handle<Entity> pressed;        // the entity that took the press, if any
};

} // namespace engine
