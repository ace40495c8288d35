#pragma once
// Walks the graphics a canvas draws, back to front (hierarchy order, parents before children),
// working out each one's screen rect, final colour and whether pointer events can hit it, in one
// pass with no allocation. Drawing and hit-testing both go through it, so they never disagree.
// Inactive entities, disabled graphics and disabled nested canvases (with what is below them) are
// skipped; nested canvases that override sorting are left to their own walk.
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Canvas;
class Graphic;

class UiTreeWalker {
public:
    struct Entry {
        Graphic* graphic = nullptr;
        const Canvas* canvas = nullptr; // the canvas walked (the graphic's sorting root)
        Rect screenRect;
        glm::vec2 scale{1.0f};    // screen pixels per unit of the graphic's rect
        glm::vec4 color{1.0f};    // final colour, with tint and group alpha
        bool hitTestable = false; // raycast target, groups block, the canvas's hit-tester is on
    };
    class Visitor {
    public:
        virtual void Visit(const Entry& entry) = 0;

    protected:
        ~Visitor() = default;
    };

    static void Walk(const Canvas& sortingRoot, Visitor& visitor);
    // Whether the canvas takes pointer events: the nearest hit-tester at or above it is enabled.
    static bool HitTesterOn(const Canvas& canvas);
};

} // namespace engine
