/*
 * Swaps a grid's cell size, spacing and constraint count between the wide values held here and the
 * narrow ones copied from the grid at creation, which therefore has to exist first.
 */
#include "engine/ui/WideGrid.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/GridLayoutGroup.h"

namespace engine {

void WideGrid::OnCreate() {
    if (const GridLayoutGroup* grid = GetEntity().GetComponent<GridLayoutGroup>()) {
        narrowCellSize_ = grid->GetCellSize();
        narrowSpacing_ = grid->GetSpacing();
        narrowCount_ = grid->GetConstraintCount();
        kept_ = true;
        return;
    }
    Log::Error("WideGrid on '" + GetEntity().GetName() + "' has no grid layout before it on its entity: it changes nothing",
               this);
}

void WideGrid::ApplyShape(bool wide) {
    GridLayoutGroup* grid = GetEntity().GetComponent<GridLayoutGroup>();
    // Without kept_, a grid added after this component would be given the narrow members'
    // defaults, 100 by 100 cells and a count of 1, in place of its own values.
    if (!grid || !kept_)
        return;
    grid->SetCellSize(wide ? cellSize : narrowCellSize_); // each setter marks the grid for a rebuild
    grid->SetSpacing(wide ? spacing : narrowSpacing_);
    grid->SetConstraintCount(wide ? constraintCount : narrowCount_);
}

void WideGrid::Reflect(TypeBuilder<WideGrid>& t) {
    t.Field("cellSize", &WideGrid::cellSize);
    t.Field("spacing", &WideGrid::spacing);
    t.Field("constraintCount", &WideGrid::constraintCount, 1, 1000);
}

} // namespace engine
