#pragma once
// What the UI toolkit needs to know about a component's type (is it a graphic, a layout element,
// a tap handler...), worked out once per dynamic type and remembered, so that the walks made for
// every tap, every drawn frame and every layout pass skip the components of other kinds without
// a failing dynamic_cast each (those search the whole class hierarchy). Main loop only; no
// allocation.
#include <cstdint>

namespace engine {

class Component;
class Entity;
class Canvas;
class RectTransform;

class ComponentKinds {
public:
    enum Kind : uint32_t {
        RectTransformKind = 1u << 0,
        CanvasKind = 1u << 1,
        CanvasGroupKind = 1u << 2,
        HitTesterKind = 1u << 3,
        GraphicKind = 1u << 4,
        SelectableKind = 1u << 5,
        LayoutElementKind = 1u << 6,
        LayoutControllerKind = 1u << 7,
        LayoutSelfControllerKind = 1u << 8,
        LayoutGroupKind = 1u << 9, // the ILayoutGroup role
        LayoutGroupClassKind = 1u << 10,
        PointerClickKind = 1u << 11,
        PointerDownKind = 1u << 12,
        PointerUpKind = 1u << 13,
        PointerEnterKind = 1u << 14,
        PointerExitKind = 1u << 15,
        BeginDragKind = 1u << 16,
        DragKind = 1u << 17,
        EndDragKind = 1u << 18,
    };

    static uint32_t Of(const Component& component);
    static bool Is(const Component& component, uint32_t kind) { return (Of(component) & kind) != 0; }
    // The first RectTransform of an entity that is not destroyed, or nullptr.
    static RectTransform* FindRect(const Entity& entity);
    static Canvas* FindCanvas(const Entity& entity); // likewise, the first Canvas
};

} // namespace engine
