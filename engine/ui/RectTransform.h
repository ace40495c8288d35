#pragma once
// The placement of a UI element inside its parent's rect: anchors (normalised points of the parent
// rect), a pivot (normalised point of its own rect), a size delta and an anchored position, in
// canvas units with y upwards, as in every mainstream UI toolkit:
//
//   size            = parent size * (anchorMax - anchorMin) + sizeDelta
//   pivot position  = lerp(anchor min point, anchor max point, pivot) + anchoredPosition
//
// The entity's Transform adds to it: its local scale scales the rect about the pivot (a control
// popping in from scale 0 has no hit area until it grows), the scales of the parents multiply,
// and its local position is an extra offset (zero for laid-out UI; position tweens such as
// shakes move it). Rotation is not applied. The parent rect is the nearest ancestor with a
// RectTransform; a root canvas covers the screen.
//
//   auto* rt = entity->AddComponent<engine::RectTransform>();
//   rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};    // upper-left corner of the parent
//   rt->pivot = {0.0f, 1.0f};
//   rt->sizeDelta = {200.0f, 80.0f};
//   rt->anchoredPosition = {20.0f, -20.0f};
//   engine::Rect onScreen = rt->GetScreenRect();     // pixels, origin at the lower left
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

namespace engine {

template <class T>
class TypeBuilder;

class Canvas;

class RectTransform final : public Component {
public:
    static void Reflect(TypeBuilder<RectTransform>& t); // its stored fields and entry points (RectTransform.cpp)
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 anchoredPosition{0.0f};

    // Where a rect lies on the screen.
    struct Frame {
        glm::vec2 origin{0.0f}; // screen position of the pivot, pixels
        glm::vec2 scale{1.0f};  // screen pixels per local unit
        glm::vec2 size{0.0f};   // the rect's size in its own units
        glm::vec2 pivot{0.5f};

        Rect ToScreenRect() const;
    };

    // Properties a layout controller sets, so that editing them by hand is pointless.
    enum Driven : unsigned {
        DrivenAnchors = 1u << 0,
        DrivenPositionX = 1u << 1,
        DrivenPositionY = 1u << 2,
        DrivenSizeX = 1u << 3,
        DrivenSizeY = 1u << 4,
    };

    RectTransform* GetParentRect() const; // nullptr for a root canvas or an element outside any
    Canvas* GetCanvas() const;            // the nearest canvas at or above this entity
    bool IsRootCanvasRect() const;        // this entity holds a canvas with no canvas above

    glm::vec2 GetSize() const; // own units
    Rect GetRect() const;      // own units, relative to the pivot
    Frame GetScreenFrame() const;
    Frame FrameInParent(const Frame& parent) const; // this rect's frame given its parent's
    Rect GetScreenRect() const;                     // pixels, with the canvas scale and transform scales
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    glm::vec2 ScreenToLocalPoint(glm::vec2 screenPoint) const; // own units, relative to the pivot

    // Keeps the anchors and sets sizeDelta so that the size on the axis (0 x, 1 y) is `size`.
    void SetSizeWithCurrentAnchors(int axis, float size);

    void SetDriven(unsigned properties) { driven_ |= properties; }
    void ClearDriven() { driven_ = 0; }
    unsigned GetDriven() const { return driven_; }

protected:
    void OnEnable() override;  // a new or re-shown child: its layout container must rebuild
    void OnDisable() override; // a hidden child: likewise

private:
    unsigned driven_ = 0;
};

} // namespace engine
