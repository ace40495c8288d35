#pragma once
// Second cells for a grid on wide screens: while its root canvas is wide (Canvas::IsWide), the
// GridLayoutGroup on the same entity (or a subclass of it) takes this cell size, spacing and
// constraint count; otherwise the ones it was made with (kept when first enabled). A row of
// buttons becomes a column by a count of 1 and a WideRect that makes the container tall:
//
//   auto* wide = bar->AddComponent<engine::WideGrid>();
//   wide->cellSize = {300.0f, 120.0f};
//   wide->constraintCount = 1;
//
// Does not: change the grid's constraint kind, corner, axis or alignment.
#include "engine/ui/ShapeSwitch.h"

#include <glm/vec2.hpp>

namespace engine {

template <class T>
class TypeBuilder;

class WideGrid final : public ShapeSwitch {
public:
    static void Reflect(TypeBuilder<WideGrid>& t); // its stored fields (WideGrid.cpp)
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    int constraintCount = 1; // 1 ... 1000

protected:
    void OnCreate() override; // keeps the narrow cells
    void ApplyShape(bool wide) override;

private:
    glm::vec2 narrowCellSize_{100.0f};
    glm::vec2 narrowSpacing_{0.0f};
    int narrowCount_ = 1;
    bool kept_ = false;
};

} // namespace engine
