#include "src/quiz/ui/LetterHints.h"

#include "engine/core/Entity.h"
#include "engine/core/Utf16.h"

#include <algorithm>

namespace Melodex::UI {

namespace {

char16_t Upper(char16_t c) {
    return engine::ToUpperInvariant(c);
}

int BoxesHolding(const AnswerPanel& answer, char16_t letter) {
    int count = 0;
    for (const auto& handle : answer.answerBoxUnitsAvailable)
        if (const AnswerBoxUnit* box = handle.Get();
            box && box->isOccupied() && Upper(box->currentLetter()) == letter)
            ++count;
    return count;
}

// How far the button's face has grown back: 1 for a free button at rest, 0 for a used one.
float FaceScale(const ChoicesButton& button) {
    const engine::Image* face = button.buttonImage.Get();
    return face ? face->GetTransform().localScale.x : (button.IsInteractable() ? 1.0f : 0.0f);
}

AnswerBoxUnit* BoxAt(const AnswerPanel& answer, std::size_t i) {
    return i < answer.answerBoxUnitsAvailable.size() ? answer.answerBoxUnitsAvailable[i].Get() : nullptr;
}

bool HoldsItsLetter(const AnswerBoxUnit& box, char16_t right) {
    return box.isOccupied() && Upper(box.currentLetter()) == right;
}

// A box's click takes its letter back, as a tap on it does.
void TakeBack(AnswerBoxUnit& box) {
    box.onClicked.Invoke();
}

} // namespace

std::u16string LetterHints::AnswerLetters(std::string_view instrumentName) {
    std::u16string letters;
    for (char16_t c : engine::ToUtf16(instrumentName))
        if (c != u' ')
            letters.push_back(Upper(c));
    return letters;
}

bool LetterHints::CanReveal(const AnswerPanel& answer, std::u16string_view right) {
    const auto& boxes = answer.answerBoxUnitsAvailable;
    if (boxes.empty() || boxes.size() != right.size())
        return false; // not laid out for this name
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (const AnswerBoxUnit* box = boxes[i].Get(); box && !HoldsItsLetter(*box, right[i]))
            return true;
    return false;
}

std::vector<ChoicesButton*> LetterHints::FreeButtons(const AnswerPanel& answer, const SelectionPanel& letters,
                                                     char16_t letter) {
    std::vector<ChoicesButton*> carrying;
    for (const auto& handle : letters.choicesButtonsPool)
        if (ChoicesButton* b = handle.Get();
            b && b->GetEntity().IsActiveInHierarchy() && Upper(b->CurrentLetter()) == letter)
            carrying.push_back(b);
    std::stable_sort(carrying.begin(), carrying.end(), [](const ChoicesButton* a, const ChoicesButton* b) {
        return FaceScale(*a) > FaceScale(*b);
    });
    const auto inBoxes = static_cast<std::size_t>(BoxesHolding(answer, letter));
    carrying.resize(carrying.size() > inBoxes ? carrying.size() - inBoxes : 0);
    return carrying;
}

bool LetterHints::Reveal(AnswerPanel& answer, SelectionPanel& letters, std::u16string_view right) {
    // Each pass either places the letter or empties one box that held a wrong letter, so a pass
    // per box, and one more, is always enough.
    const std::size_t count = answer.answerBoxUnitsAvailable.size();
    for (std::size_t pass = 0; pass <= count + 1; ++pass) {
        if (!CanReveal(answer, right))
            return false;
        std::size_t target = count;
        for (std::size_t i = 0; i < count && target == count; ++i)
            if (const AnswerBoxUnit* box = BoxAt(answer, i); box && !box->isOccupied())
                target = i;
        if (target == count) { // all filled, and wrong: the first wrong letter comes back
            for (std::size_t i = 0; i < count; ++i)
                if (AnswerBoxUnit* box = BoxAt(answer, i); box && !HoldsItsLetter(*box, right[i])) {
                    TakeBack(*box);
                    break;
                }
            continue;
        }
        const char16_t needed = right[target];
        if (const std::vector<ChoicesButton*> free = FreeButtons(answer, letters, needed); !free.empty()) {
            free.front()->onClicked.Invoke(); // the way a tap on it goes on from the button
            return true;
        }
        AnswerBoxUnit* misplaced = nullptr;
        for (std::size_t i = 0; i < count && !misplaced; ++i)
            if (AnswerBoxUnit* box = BoxAt(answer, i);
                box && box->isOccupied() && Upper(box->currentLetter()) == needed && right[i] != needed)
                misplaced = box;
        if (!misplaced)
            return false; // no button carries the letter: the panel could not show the name
        TakeBack(*misplaced);
    }
    return false;
}

std::vector<ChoicesButton*> LetterHints::FreeDecoys(const AnswerPanel& answer, const SelectionPanel& letters,
                                                    std::u16string_view right) {
    std::vector<ChoicesButton*> decoys;
    std::u16string seen; // each decoy letter once: FreeButtons takes all its buttons together
    for (const auto& handle : letters.choicesButtonsPool) {
        const ChoicesButton* b = handle.Get();
        if (!b || !b->GetEntity().IsActiveInHierarchy())
            continue;
        const char16_t letter = Upper(b->CurrentLetter());
        if (right.find(letter) != std::u16string_view::npos || seen.find(letter) != std::u16string::npos)
            continue;
        seen.push_back(letter);
        const std::vector<ChoicesButton*> free = FreeButtons(answer, letters, letter);
        decoys.insert(decoys.end(), free.begin(), free.end());
    }
    return decoys;
}

int LetterHints::RemoveDecoys(AnswerPanel& answer, SelectionPanel& letters, std::u16string_view right) {
    const std::vector<ChoicesButton*> hide = FreeDecoys(answer, letters, right);
    for (ChoicesButton* b : hide)
        b->ToggleVisibility(false);
    return static_cast<int>(hide.size());
}

} // namespace Melodex::UI
