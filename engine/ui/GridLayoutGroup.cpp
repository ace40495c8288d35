/*
 * Arranges a container's children in equal cells and reports the size such a grid needs. The
 * horizontal calculation collects the children through the base class, and the later steps read
 * that same list, so it must run first. Widths are settled before the vertical calculation, which
 * lets a flexible grid derive its rows from the real width. The horizontal set step only sizes the
 * children; the vertical one computes the counts once and then places each child on both axes.
 */
#include "engine/ui/GridLayoutGroup.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/UiEnumNames.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {
// How many cells of `cell` with `spacing` fit in `length` (after padding); the small epsilon
// keeps an exact fit from losing a cell to rounding. Without a positive step, unbounded.
int CellsThatFit(float length, float cell, float spacing) {
    const float step = cell + spacing;
    if (step <= 0.0f)
        return INT_MAX;
    // A line of k cells has only k - 1 gaps, so one spacing is added to the length first: 340 with
    // cells of 100 and spacing 20 gives 360 / 120 = 3 cells.
    const float fit = std::floor((length + spacing + 0.001f) / step);
    // Written as a negated "less than" so that NaN also takes this branch; the cast below would be
    // undefined for either case.
    if (!(fit < static_cast<float>(INT_MAX)))
        return INT_MAX;
    // A container narrower than one cell still gets one, which keeps later divisions by this count
    // away from zero.
    return std::max(1, static_cast<int>(fit));
}

int CeilToInt(float v) {
    const float c = std::ceil(v);
    return c >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(c);
}
} // namespace

void GridLayoutGroup::SetStartCorner(Corner corner) {
    if (corner != startCorner_) {
        startCorner_ = corner;
        SetDirty();
    }
}

void GridLayoutGroup::SetStartAxis(Axis axis) {
    if (axis != startAxis_) {
        startAxis_ = axis;
        SetDirty();
    }
}

// Like the other setters, marks the layout dirty only on a real change, so assigning the same
// value again queues no rebuild.
void GridLayoutGroup::SetCellSize(glm::vec2 size) {
    if (size != cellSize_) {
        cellSize_ = size;
        SetDirty();
    }
}

void GridLayoutGroup::SetSpacing(glm::vec2 spacing) {
    if (spacing != spacing_) {
        spacing_ = spacing;
        SetDirty();
    }
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
    if (constraint != constraint_) {
        constraint_ = constraint;
        SetDirty();
    }
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // Clamped before the comparison, so passing 0 to a grid that already holds 1 counts as no
    // change.
    count = std::max(1, count);
    if (count != constraintCount_) {
        constraintCount_ = count;
        SetDirty();
    }
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // Refills the child list that the count below and all later steps rely on.
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(GetRectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = GetConstraintCount();
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Columns needed to spread the children over the fixed rows: 7 children in 3 rows need 3.
        // The small subtraction keeps an exact division such as 6 / 3 from being rounded up to an
        // extra column.
        minColumns = preferredColumns =
            CeilToInt(static_cast<float>(n) / static_cast<float>(GetConstraintCount()) - 0.001f);
    } else {
        // A flexible grid can shrink to one column and prefers a roughly square shape: 10 children
        // ask for ceil(3.16) = 4 columns.
        minColumns = 1;
        preferredColumns = CeilToInt(std::sqrt(static_cast<float>(n)));
    }
    const float padding = static_cast<float>(GetPadding().Horizontal());
    const float step = cellSize_.x + spacing_.x;
    // Each column brings a spacing with it, so the one after the last column is taken off: 3
    // columns of 100 with spacing 10 need 320 plus padding.
    SetLayoutInputForAxis(padding + step * static_cast<float>(minColumns) - spacing_.x,
                          padding + step * static_cast<float>(preferredColumns) - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(GetRectChildren().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilToInt(static_cast<float>(n) / static_cast<float>(GetConstraintCount()) - 0.001f);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = GetConstraintCount();
    } else {
        // The container's width is final by now, so the rows follow from the columns that really
        // fit: 7 children in 3 columns need 3 rows.
        const RectTransform* rt = GetRectTransform();
        const float width = rt ? rt->GetSize().x : 0.0f;
        const int columns =
            CellsThatFit(width - static_cast<float>(GetPadding().Horizontal()), cellSize_.x, spacing_.x);
        minRows = CeilToInt(static_cast<float>(n) / static_cast<float>(columns));
    }
    const float space = static_cast<float>(GetPadding().Vertical()) +
                        (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    // Minimum and preferred height are equal, because the number of rows no longer has any freedom
    // once the columns are known.
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

GridLayoutGroup::GridCounts GridLayoutGroup::ComputeGridCounts() const {
    GridCounts c;
    const int n = static_cast<int>(GetRectChildren().size());
    c.childCount = n;
    const RectTransform* rt = GetRectTransform();
    const glm::vec2 size = rt ? rt->GetSize() : glm::vec2(0.0f);

    if (constraint_ == Constraint::FixedColumnCount) {
        c.cellCountX = GetConstraintCount();
        // The row count keeps its default of 1 unless the children overflow one line; then it is
        // an integer division rounded up, so 7 children in 3 columns give 2 + 1 = 3 rows.
        if (n > c.cellCountX)
            c.cellCountY = n / c.cellCountX + (n % c.cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        c.cellCountY = GetConstraintCount();
        if (n > c.cellCountY)
            c.cellCountX = n / c.cellCountY + (n % c.cellCountY > 0 ? 1 : 0);
    } else {
        c.cellCountX =
            CellsThatFit(size.x - static_cast<float>(GetPadding().Horizontal()), cellSize_.x, spacing_.x);
        c.cellCountY =
            CellsThatFit(size.y - static_cast<float>(GetPadding().Vertical()), cellSize_.y, spacing_.y);
    }

    // Relies on the order of the Corner values: odd ones are on the right, the last two at the
    // bottom. LowerLeft is 2, which gives cornerX 0 and cornerY 1.
    c.cornerX = static_cast<int>(startCorner_) % 2;
    c.cornerY = static_cast<int>(startCorner_) / 2;

    // With no children the used counts are 0 and nothing is placed.
    const int upper = std::max(n, 0);
    // The check on hi comes first because std::clamp requires its lower bound not to exceed the
    // upper one.
    auto clampCount = [](int v, int hi) { return hi < 1 ? 0 : std::clamp(v, 1, hi); };
    // The used counts can be smaller than the available ones. With 4 fixed rows and 5 children
    // there are 2 columns; filling horizontally puts 2 in a line, so only ceil(5 / 2) = 3 rows are
    // used.
    if (startAxis_ == Axis::Horizontal) {
        c.cellsPerMainAxis = c.cellCountX;
        c.actualCellCountX = clampCount(c.cellCountX, upper);
        c.actualCellCountY = clampCount(
            c.cellCountY, CeilToInt(static_cast<float>(n) / static_cast<float>(c.cellsPerMainAxis)));
    } else {
        c.cellsPerMainAxis = c.cellCountY;
        c.actualCellCountY = clampCount(c.cellCountY, upper);
        c.actualCellCountX = clampCount(
            c.cellCountX, CeilToInt(static_cast<float>(n) / static_cast<float>(c.cellsPerMainAxis)));
    }

    c.requiredSpace = {static_cast<float>(c.actualCellCountX) * cellSize_.x +
                           static_cast<float>(c.actualCellCountX - 1) * spacing_.x,
                       static_cast<float>(c.actualCellCountY) * cellSize_.y +
                           static_cast<float>(c.actualCellCountY - 1) * spacing_.y};
    // Padding is left out of requiredSpace because GetStartOffset adds it itself.
    c.startOffset = {GetStartOffset(0, c.requiredSpace.x), GetStartOffset(1, c.requiredSpace.y)};
    return c;
}

// Every child shares one block here, so the index is ignored.
glm::vec2 GridLayoutGroup::GetBlockOffset(int, const GridCounts& counts) const {
    return counts.startOffset;
}

// Needs an index below childCount and counts computed from the current child list.
void GridLayoutGroup::PlaceCell(int index, glm::vec2 blockOffset, const GridCounts& c) {
    int column = 0;
    int row = 0;
    if (startAxis_ == Axis::Horizontal) {
        // With 3 cells a line, child 4 lands in column 1 of row 1; a vertical start axis swaps the
        // two results.
        column = index % c.cellsPerMainAxis;
        row = index / c.cellsPerMainAxis;
    } else {
        column = index / c.cellsPerMainAxis;
        row = index % c.cellsPerMainAxis;
    }
    // Mirrors within the used columns, not all that would fit, so the block stays where
    // startOffset put it: with 3 in use, column 0 becomes 2.
    if (c.cornerX == 1)
        column = c.actualCellCountX - 1 - column;
    if (c.cornerY == 1)
        row = c.actualCellCountY - 1 - row;
    RectTransform& child = *GetRectChildren()[static_cast<std::size_t>(index)];
    SetChildAlongAxis(child, 0, blockOffset.x + (cellSize_.x + spacing_.x) * static_cast<float>(column),
                      cellSize_.x);
    SetChildAlongAxis(child, 1, blockOffset.y + (cellSize_.y + spacing_.y) * static_cast<float>(row),
                      cellSize_.y);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = GetRectChildren();
    if (axis == 0) {
        // Only sizes here: positions need the final size of the container, known after every
        // horizontal step of the frame.
        for (RectTransform* child : children) {
            // Both axes are marked as driven already, since the whole cell size is written here
            // and the vertical step sets both positions.
            child->SetDriven(RectTransform::DrivenAnchors | RectTransform::DrivenPositionX |
                             RectTransform::DrivenPositionY | RectTransform::DrivenSizeX |
                             RectTransform::DrivenSizeY);
            child->anchorMin = child->anchorMax = glm::vec2(0.0f, 1.0f);
            child->sizeDelta = cellSize_;
        }
        return;
    }
    // Computed once for the whole pass; the loop then places the children along both axes.
    const GridCounts counts = ComputeGridCounts();
    for (int i = 0; i < counts.childCount; ++i)
        PlaceCell(i, GetBlockOffset(i, counts), counts);
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Base<LayoutGroup>();
    t.Field("startCorner", &GridLayoutGroup::startCorner_);
    t.Field("startAxis", &GridLayoutGroup::startAxis_);
    t.Field("cellSize", &GridLayoutGroup::cellSize_);
    t.Field("spacing", &GridLayoutGroup::spacing_);
    t.Field("constraint", &GridLayoutGroup::constraint_);
    t.Field("constraintCount", &GridLayoutGroup::constraintCount_, 1, 1000);
}

} // namespace engine
