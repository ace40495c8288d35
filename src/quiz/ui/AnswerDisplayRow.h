#pragma once
// One row of answer boxes: shows as many of its boxes as a word has letters, at most as many as
// its grid has columns, and aligns them in the row.
//
//   const auto& shown = row->SetDisplayRow(5);   // every box reset; the first five shown, in order
//   row->ChangeAnchor(true);                     // aligned by anchorIfDual (two-word answers)
//
// The row's entity carries a Quillon::CentredGridLayout (fetched on creation) set to a fixed
// column count: that count is maxLettersPerRow. Hidden boxes take no part in its layout.
//
// Stored fields (scene files): anchorIfDual (alignment by name, "MiddleCenter" by default),
// answerBoxUnits (AnswerBoxUnit components of the same scene, in row order). Entry points:
// ChangeAnchor(bool), ToggleVisibility(bool).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Alignment.h"
#include "src/quiz/layout/CentredGridLayout.h"
#include "src/quiz/ui/AnswerBoxUnit.h"

#include <vector>

class AnswerDisplayRow : public engine::Component {
public:
    using BoxList = std::vector<engine::Handle<AnswerBoxUnit>>;

    engine::Alignment anchorIfDual = engine::Alignment::MiddleCenter; // alignment in a two-row answer
    BoxList answerBoxUnits;                                           // every box of the row, in order
    engine::Handle<Quillon::CentredGridLayout> gridLayout;            // on the row's entity, from creation
    BoxList activeBoxUnits;                                           // the boxes shown for the current word

    AnswerDisplayRow();

    int maxLettersPerRow() const; // the grid's constraint count (0 without a grid)

    // Resets every box, shows the first noOfBoxes (clamped to 0 ... maxLettersPerRow) and hides
    // the rest; returns activeBoxUnits, the same list refilled by every call.
    const BoxList& SetDisplayRow(int noOfBoxes);
    void ChangeAnchor(bool isForDualMode); // anchorIfDual when true, middle-centre when false
    void ToggleVisibility(bool isVisible); // the row's entity active or not

    static void Reflect(engine::TypeBuilder<AnswerDisplayRow>& t);

protected:
    void OnCreate() override;

private:
    Quillon::CentredGridLayout* Grid() const;
};
