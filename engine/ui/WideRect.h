#pragma once
// A second placement of a UI element for wide screens: while its root canvas is wide
// (Canvas::IsWide), the element's RectTransform takes these anchors, pivot, size and position;
// otherwise the ones it was made with (kept when the element is first enabled). New controls get
// their landscape place by adding one next to their rect:
//
//   auto* wide = entity->AddComponent<engine::WideRect>();
//   wide->anchorMin = wide->anchorMax = wide->pivot = {1.0f, 0.5f};  // right edge, middle
//   wide->sizeDelta = {860.0f, 400.0f};
//   wide->anchoredPosition = {-40.0f, 0.0f};
//
// Does not: change a layout group's cells (WideGrid does), or animate between the two places.
#include "engine/ui/ShapeSwitch.h"

#include <glm/vec2.hpp>

namespace engine {

template <class T>
class TypeBuilder;

class WideRect final : public ShapeSwitch {
public:
    static void Reflect(TypeBuilder<WideRect>& t); // its stored fields (WideRect.cpp)
    // The wide placement, as a RectTransform's fields.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 anchoredPosition{0.0f};

protected:
    void OnCreate() override; // keeps the narrow placement
    void ApplyShape(bool wide) override;

private:
    struct Placement {
        glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, sizeDelta{100.0f}, anchoredPosition{0.0f};
    };
    Placement narrow_;
    bool kept_ = false;
};

} // namespace engine
