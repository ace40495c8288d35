/*
 * Fits a fixed set of boxes to a word by resetting them all and showing the leading ones. The row
 * creates no boxes: answerBoxUnits supplies them, and each SetDisplayRow call rebuilds
 * activeBoxUnits from it. Capacity and alignment both go through Grid(), so a row without a grid
 * has capacity 0 and ignores ChangeAnchor.
 */
#include "src/quiz/ui/AnswerDisplayRow.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/UiEnumNames.h"

#include <algorithm>

namespace {
constexpr std::size_t kBoxRoom = 12;
} // namespace

AnswerDisplayRow::AnswerDisplayRow() {
    // Clearing a vector keeps its capacity, so refills of up to 12 boxes need no new allocation.
    activeBoxUnits.reserve(kBoxRoom);
}

void AnswerDisplayRow::OnCreate() {
    gridLayout = GetEntity().GetComponent<Quillon::CentredGridLayout>();
    if (!gridLayout)
        engine::Log::Error("AnswerDisplayRow '" + GetEntity().GetName() +
                               "' has no Quillon.CentredGridLayout on its entity: it shows no boxes",
                           this);
}

Quillon::CentredGridLayout* AnswerDisplayRow::Grid() const {
    // A row whose entity starts inactive is set up before it is first shown, so before its
    // creation step has fetched the grid.
    if (Quillon::CentredGridLayout* grid = gridLayout.Get())
        return grid;
    // The result is not stored, so this lookup repeats on each call until OnCreate has set
    // gridLayout.
    return GetEntity().GetComponent<Quillon::CentredGridLayout>();
}

int AnswerDisplayRow::maxLettersPerRow() const {
    const Quillon::CentredGridLayout* grid = Grid();
    return grid ? grid->GetConstraintCount() : 0;
}

const AnswerDisplayRow::BoxList& AnswerDisplayRow::SetDisplayRow(int noOfBoxes) {
    activeBoxUnits.clear();
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With seven columns, 9 becomes 7 and -1 becomes 0.
    const int shown = std::clamp(noOfBoxes, 0, std::max(0, maxLettersPerRow()));
    int position = 0;
    for (const auto& handle : answerBoxUnits) {
        AnswerBoxUnit* box = handle.Get();
        // An empty handle still uses up its position: with three to show and the second handle
        // empty, only the first and third boxes appear.
        const bool visible = position++ < shown;
        if (!box)
            continue;
        box->ResetState();
        box->ToggleVisibility(visible);
        if (visible)
            activeBoxUnits.push_back(handle);
    }
    return activeBoxUnits;
}

void AnswerDisplayRow::ChangeAnchor(bool isForDualMode) {
    if (Quillon::CentredGridLayout* grid = Grid())
        grid->SetChildAlignment(isForDualMode ? anchorIfDual : engine::Alignment::MiddleCenter);
}

void AnswerDisplayRow::ToggleVisibility(bool isVisible) {
    GetEntity().SetActive(isVisible);
}

void AnswerDisplayRow::Reflect(engine::TypeBuilder<AnswerDisplayRow>& t) {
    t.Field("anchorIfDual", &AnswerDisplayRow::anchorIfDual);
    t.Field("answerBoxUnits", &AnswerDisplayRow::answerBoxUnits);
    t.EntryPoint("ChangeAnchor", &AnswerDisplayRow::ChangeAnchor);
    t.EntryPoint("ToggleVisibility", &AnswerDisplayRow::ToggleVisibility);
}
