#pragma once
// The grid of the answer rows and the letter panel: the platform's standard grid, except that a
// last line holding fewer cells than the lines before it is aligned on its own, as if it were the
// whole grid. With a centred alignment a partial last row sits centred under the full rows.
//
//   auto* grid = panel->AddComponent<Quillon::CentredGridLayout>();
//   grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
//   grid->SetConstraintCount(7);
//   grid->SetChildAlignment(engine::Alignment::MiddleCenter);   // 10 children: rows of 7 and 3,
//                                                               // the 3 centred beneath the 7
//
// Sizes (minimum, preferred) and the horizontal pass are the standard grid's. The vertical pass
// places the children: everything but the last line exactly as the standard grid does; the last
// line gets the offset of a block of its own length along the start axis, and when the start
// corner mirrors that axis (right or bottom) its cells are mirrored within that shorter block,
// so that they stay inside it. Stored fields: those of GridLayoutGroup, none of its own.
// One walk over the children per pass; nothing is allocated.
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/GridLayoutGroup.h"

namespace Quillon {

class CentredGridLayout : public engine::GridLayoutGroup {
public:
    void ArrangeCellsAlongAxis(int axis); // 0: sizes the children; 1: places them

    static void Reflect(engine::TypeBuilder<CentredGridLayout>& t);

protected:
    void SetCellsAlongAxis(int axis) override { ArrangeCellsAlongAxis(axis); }
    // The last line's own offset for the children of a partial last line, else the block's.
    glm::vec2 GetBlockOffset(int index, const GridCounts& counts) const override;

private:
    struct LastLine {
        int first = 0;  // position of its first child
        int length = 0; // children in it
        glm::vec2 offset{0.0f};
    };
    LastLine ComputeLastLine(const GridCounts& counts) const;
};

} // namespace Quillon
