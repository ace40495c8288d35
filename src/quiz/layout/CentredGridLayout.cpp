#include "src/quiz/layout/CentredGridLayout.h"

#include "engine/ui/RectTransform.h"

namespace Quillon {

CentredGridLayout::LastLine CentredGridLayout::ComputeLastLine(const GridCounts& c) const {
    LastLine line;
    const int n = c.childCount;
    if (n <= 0)
        return line;
    const int perLine = c.cellsPerMainAxis;
    const int remainder = n % perLine;
    line.length = remainder > 0 ? remainder : perLine;
    line.first = n - line.length;
    line.offset = c.startOffset;
    const glm::vec2 cell = GetCellSize();
    const glm::vec2 spacing = GetSpacing();
    const auto count = static_cast<float>(line.length);
    if (GetStartAxis() == Axis::Horizontal)
        line.offset.x = GetStartOffset(0, count * cell.x + (count - 1.0f) * spacing.x);
    else
        line.offset.y = GetStartOffset(1, count * cell.y + (count - 1.0f) * spacing.y);
    return line;
}

glm::vec2 CentredGridLayout::GetBlockOffset(int index, const GridCounts& counts) const {
    const LastLine line = ComputeLastLine(counts);
    return index >= line.first ? line.offset : counts.startOffset;
}

void CentredGridLayout::ArrangeCellsAlongAxis(int axis) {
    if (axis == 0) {
        GridLayoutGroup::SetCellsAlongAxis(0); // sizes and anchors only, as the standard grid
        return;
    }
    const GridCounts c = ComputeGridCounts();
    const LastLine line = ComputeLastLine(c);
    const bool horizontal = GetStartAxis() == Axis::Horizontal;
    const glm::vec2 cell = GetCellSize();
    const glm::vec2 step = cell + GetSpacing();
    const auto& children = GetRectChildren();
    for (int i = 0; i < c.childCount; ++i) {
        const bool inLastLine = i >= line.first;
        int column = horizontal ? i % c.cellsPerMainAxis : i / c.cellsPerMainAxis;
        int row = horizontal ? i / c.cellsPerMainAxis : i % c.cellsPerMainAxis;
        // Mirrored from the start corner. Along the start axis the last line is mirrored within
        // its own length, the extent its offset was computed for: mirrored within the full line
        // instead, a short last line would run past its block and out of the container.
        const int linesX = horizontal && inLastLine ? line.length : c.actualCellCountX;
        const int linesY = !horizontal && inLastLine ? line.length : c.actualCellCountY;
        if (c.cornerX == 1)
            column = linesX - 1 - column;
        if (c.cornerY == 1)
            row = linesY - 1 - row;
        const glm::vec2 offset = inLastLine ? line.offset : c.startOffset;
        engine::RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, offset.x + step.x * static_cast<float>(column), cell.x);
        SetChildAlongAxis(child, 1, offset.y + step.y * static_cast<float>(row), cell.y);
    }
}

void CentredGridLayout::Reflect(engine::TypeBuilder<CentredGridLayout>& t) {
    t.Base<engine::GridLayoutGroup>();
}

} // namespace Quillon
