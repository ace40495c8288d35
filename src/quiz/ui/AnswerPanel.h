#pragma once
// The answer area: one box per character of the instrument's name, over one row (one word) or two
// (two words), in answer order; hands out the next empty box for each picked letter, rebuilds the
// typed answer from the boxes, colours them all, and remembers where a letter was taken back so
// that the next letter fills that gap first.
//
//   panel->Initialize("Bass Drum");                  // 4 + 4 boxes, numbered 1 ... 8
//   AnswerBoxUnit* box = panel->GetNextBoxToFillWith(u'B');
//   box->SetLetter(u'B');
//   std::string typed = panel->GetConstructedAnswer(); // "B"
//   panel->ReturnToSelection(box);                   // after the box was emptied
//
// Characters are UTF-16 code units, as the judging counts them. Stored fields (scene files):
// firstAnswerDisplayRow, secondAnswerDisplayRow (AnswerDisplayRow components of the same scene).
// Entry points: Initialize(text), ClearAnswer.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/quiz/ui/AnswerBoxUnit.h"
#include "src/quiz/ui/AnswerDisplayRow.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

class AnswerPanel : public engine::Component {
public:
    engine::Handle<AnswerDisplayRow> firstAnswerDisplayRow;             // the first word's row
    engine::Handle<AnswerDisplayRow> secondAnswerDisplayRow;            // the second word's row
    std::vector<engine::Handle<AnswerBoxUnit>> answerBoxUnitsAvailable; // the answer's boxes, in order
    int currentIndex = 0; // where the search for the next empty box starts; every box before it is occupied

    bool areAllBoxesOccupied() const; // also true without boxes

    // Lays out the boxes for a name: words split at every space (words after the second get no
    // boxes); every box of the rows used is reset, and numbered from 1 in answer order.
    void Initialize(const std::string& instrumentName);
    std::string GetConstructedAnswer() const; // the letters of the occupied boxes, in order, as UTF-8
    // The next empty box from currentIndex on (currentIndex then points just after it); nullptr
    // when none is left there. The letter is not used: the caller puts it into the box.
    AnswerBoxUnit* GetNextBoxToFillWith(char16_t letter);
    void ColorAnswerBoxes(glm::vec4 color);                     // every box's background, in order
    void ReturnToSelection(engine::Handle<AnswerBoxUnit> unit); // unit was emptied; others are ignored
    // Takes every placed letter back: invokes onClicked of each occupied box, in order (no sound,
    // interactability not consulted), so that the callbacks placed with the letters run.
    void ClearAnswer();

    static void Reflect(engine::TypeBuilder<AnswerPanel>& t);
};
