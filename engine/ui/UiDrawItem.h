#pragma once
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Graphic;

// One graphic as the renderer draws it: where, and in which colour (its own colour times its
// control's tint, with the alpha of its canvas groups).
struct UiDrawItem {
    Graphic* graphic = nullptr;
    Rect screenRect; // pixels, origin at the lower left
    glm::vec4 color{1.0f};
    glm::vec2 scale{1.0f}; // screen pixels per unit of the graphic's rect (canvas and transform scales)
};

} // namespace engine
