/*
 * Turns an instrument's name into letter boxes over one or two rows and keeps them in one flat
 * list, in answer order, that the other methods walk. Initialize comes first: it fills the list
 * and puts currentIndex back to zero. From then on GetNextBoxToFillWith moves currentIndex forward
 * and ReturnToSelection moves it back, so a gap is filled before the boxes after it. The typed
 * answer is not stored anywhere; it is read from the boxes on each request.
 */
#include "src/quiz/ui/AnswerPanel.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Utf16.h"

#include <string_view>

namespace {

// The words of a name, split at every space; empty words between adjacent spaces count.
struct FirstTwoWords {
    std::string_view first;
    std::string_view second;
    int count = 1;
};

// "Bass Drum" has its first space at 4, which gives "Bass", "Drum" and a count of 2. With two
// spaces in a row the second word is empty, yet the count is still 2. The words are views into
// name, so the caller's string must outlive them.
FirstTwoWords SplitAtSpaces(std::string_view name) {
    FirstTwoWords words;
    const std::size_t firstSpace = name.find(' ');
    if (firstSpace == std::string_view::npos) {
        words.first = name;
        return words;
    }
    words.first = name.substr(0, firstSpace);
    const std::string_view rest = name.substr(firstSpace + 1);
    // Without another space find returns npos, and substr then takes all of the rest.
    words.second = rest.substr(0, rest.find(' '));
    words.count = 2;
    return words;
}

void Append(std::vector<engine::Handle<AnswerBoxUnit>>& to, const AnswerDisplayRow::BoxList& boxes) {
    to.insert(to.end(), boxes.begin(), boxes.end());
}

} // namespace

// A handle that resolves to nothing is skipped, so it cannot keep the answer from counting as
// full.
bool AnswerPanel::areAllBoxesOccupied() const {
    for (const auto& handle : answerBoxUnitsAvailable)
        if (const AnswerBoxUnit* box = handle.Get(); box && !box->isOccupied())
            return false;
    return true;
}

void AnswerPanel::Initialize(const std::string& instrumentName) {
    const FirstTwoWords words = SplitAtSpaces(instrumentName);
    // Both resets come before the check for the first row, so a failed layout leaves an empty
    // panel and not the boxes of the previous name.
    currentIndex = 0;
    answerBoxUnitsAvailable.clear();
    AnswerDisplayRow* first = firstAnswerDisplayRow.Get();
    AnswerDisplayRow* second = secondAnswerDisplayRow.Get();
    if (!first) {
        engine::Log::Error("AnswerPanel '" + GetEntity().GetName() + "' has no first answer row: '" +
                               instrumentName + "' gets no boxes",
                           this);
        return;
    }
    // The length is in UTF-16 units, not bytes: an "é" takes two bytes in UTF-8 but gets one box.
    Append(answerBoxUnitsAvailable, first->SetDisplayRow(static_cast<int>(engine::Utf16Length(words.first))));
    if (words.count == 1) {
        first->ChangeAnchor(false);
        if (second)
            second->ToggleVisibility(false);
    } else {
        first->ChangeAnchor(true);
        if (second) {
            Append(answerBoxUnitsAvailable,
                   second->SetDisplayRow(static_cast<int>(engine::Utf16Length(words.second))));
            second->ToggleVisibility(true);
            second->ChangeAnchor(true);
        } else {
            engine::Log::Error("AnswerPanel '" + GetEntity().GetName() +
                                   "' has no second answer row: the second word of '" + instrumentName +
                                   "' gets no boxes",
                               this);
        }
    }
    // Numbering runs on across the rows, so for "Bass Drum" the second row starts at 5. Only boxes
    // that resolve use up a number.
    int number = 1;
    for (const auto& handle : answerBoxUnitsAvailable)
        if (AnswerBoxUnit* box = handle.Get())
            box->assignedNumber = number++;
}

// Gaps leave no trace in the result: "B", an empty box and "s" give "Bs".
std::string AnswerPanel::GetConstructedAnswer() const {
    std::u16string letters;
    for (const auto& handle : answerBoxUnitsAvailable)
        if (const AnswerBoxUnit* box = handle.Get(); box && box->isOccupied())
            letters.push_back(box->currentLetter());
    return engine::ToUtf8(letters);
}

AnswerBoxUnit* AnswerPanel::GetNextBoxToFillWith(char16_t) {
    const int count = static_cast<int>(answerBoxUnitsAvailable.size());
    while (currentIndex < count) {
        AnswerBoxUnit* box = answerBoxUnitsAvailable[static_cast<std::size_t>(currentIndex)].Get();
        // The index moves on before the box is tested. A box handed out but left empty is
        // therefore not offered again until ReturnToSelection or Initialize moves the index back.
        ++currentIndex;
        if (box && !box->isOccupied())
            return box;
    }
    return nullptr;
}

void AnswerPanel::ColorAnswerBoxes(glm::vec4 color) {
    for (const auto& handle : answerBoxUnitsAvailable)
        if (AnswerBoxUnit* box = handle.Get())
            box->ChangeImageColor(color);
}

void AnswerPanel::ReturnToSelection(engine::Handle<AnswerBoxUnit> unit) {
    if (unit.Id().IsEmpty())
        return;
    const int count = static_cast<int>(answerBoxUnitsAvailable.size());
    for (int i = 0; i < count; ++i)
        if (answerBoxUnitsAvailable[static_cast<std::size_t>(i)] == unit) {
            // The index only ever moves back here. If it is 5 and box 2 is emptied, it becomes 2;
            // emptying box 4 after that leaves it at 2, and the search reaches 4 later by skipping
            // the occupied box 3.
            if (i < currentIndex)
                currentIndex = i;
            return;
        }
}

void AnswerPanel::ClearAnswer() {
    // By position: the take-back callbacks may touch the panel while the walk goes on.
    for (std::size_t i = 0; i < answerBoxUnitsAvailable.size(); ++i)
        if (AnswerBoxUnit* box = answerBoxUnitsAvailable[i].Get(); box && box->isOccupied())
            box->onClicked.Invoke();
}

void AnswerPanel::Reflect(engine::TypeBuilder<AnswerPanel>& t) {
    t.Field("firstAnswerDisplayRow", &AnswerPanel::firstAnswerDisplayRow);
    t.Field("secondAnswerDisplayRow", &AnswerPanel::secondAnswerDisplayRow);
    t.EntryPoint("Initialize", &AnswerPanel::Initialize);
    t.EntryPoint("ClearAnswer", &AnswerPanel::ClearAnswer);
}
