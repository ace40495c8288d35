#pragma once
// The standard grid: every child gets the cell size, and children fill the grid cell by cell from
// a start corner along a start axis. The number of columns (or rows) comes from a constraint or,
// when flexible, from how many cells fit in the container. Positions are measured from the
// container's upper-left corner, x rightwards and y downwards; the block of used cells sits in
// the free space by the child alignment.
//
// The vertical step places the children in three parts a subclass can reuse or change:
//   ComputeGridCounts()    columns, rows, cells per line, the used counts, the block's extent and
//                          its start offset
//   GetBlockOffset(i, c)   where the block that child i belongs to starts (the whole grid here;
//                          a grid that aligns a partial last line on its own returns that line's)
//   PlaceCell(i, offset, c)  column and row of child i (mirrored from the start corner) and its
//                          placement along both axes
//
//   auto* grid = panel->AddComponent<engine::GridLayoutGroup>();
//   grid->SetCellSize({120.0f, 120.0f});
//   grid->SetSpacing({12.0f, 12.0f});
//   grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
//   grid->SetConstraintCount(7);
//   grid->SetChildAlignment(engine::Alignment::MiddleCenter);
#include "engine/ui/LayoutGroup.h"

#include <glm/vec2.hpp>

namespace engine {

template <class T>
class TypeBuilder;

class GridLayoutGroup : public LayoutGroup {
public:
    static void Reflect(TypeBuilder<GridLayoutGroup>& t); // its stored fields and entry points (GridLayoutGroup.cpp)
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    // The counts of one placement.
    struct GridCounts {
        int childCount = 0;
        int cellCountX = 1;            // columns the container holds (or the constraint gives)
        int cellCountY = 1;            // rows
        int cellsPerMainAxis = 1;      // cells in one line along the start axis
        int actualCellCountX = 1;      // columns in use
        int actualCellCountY = 1;      // rows in use
        int cornerX = 0;               // 1: the first child is on the right
        int cornerY = 0;               // 1: the first child is at the bottom
        glm::vec2 requiredSpace{0.0f}; // extent of the block of used cells
        glm::vec2 startOffset{0.0f};   // where that block starts
    };

    Corner GetStartCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner);
    Axis GetStartAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis);
    glm::vec2 GetCellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size);
    glm::vec2 GetSpacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing);
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint constraint);
    // At least 1, also when stored data held less (a grid of no columns has no layout).
    int GetConstraintCount() const { return constraintCount_ > 1 ? constraintCount_ : 1; }
    void SetConstraintCount(int count); // at least 1

    // Sizes: the minimum and preferred width and height of the grid for its children.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // Steps: the horizontal one anchors every child to the upper-left corner and gives it the cell
    // size; the vertical one places them.
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

protected:
    virtual void SetCellsAlongAxis(int axis);
    GridCounts ComputeGridCounts() const;
    virtual glm::vec2 GetBlockOffset(int index, const GridCounts& counts) const;
    void PlaceCell(int index, glm::vec2 blockOffset, const GridCounts& counts);

private:
    friend class UiReflection; // declares the stored fields for scene files
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    glm::vec2 cellSize_{100.0f};
    glm::vec2 spacing_{0.0f};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

} // namespace engine
