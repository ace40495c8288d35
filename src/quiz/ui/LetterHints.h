#pragma once
// The two hints' moves on the quiz screen, made the way the player's own taps are made: a letter
// goes into a box through its letter button's click, a letter comes back through its box's click,
// so the quiz screen, and the judging behind it, cannot tell a hint from a finger.
//
//   const std::u16string right = LetterHints::AnswerLetters(info->instrumentName); // "BASSDRUM"
//   if (LetterHints::CanReveal(*answer, right)) LetterHints::Reveal(*answer, *letters, right);
//   int hidden = LetterHints::RemoveDecoys(*answer, *letters, right); // FreeDecoys(...).size()
//
// Reveal puts the right letter into the first empty box. With every box filled (a wrong answer
// on display) the first box holding a wrong letter is emptied first; when every button showing
// the needed letter has it in a box where it is wrong, that box gives it back first.
// RemoveDecoys hides every shown letter button whose letter is not in the name and that is in no
// box (a decoy in a box stays, so it can still be taken back).
//
// Which buttons are in a box is read from the boxes: for each letter, as many of its buttons as
// boxes hold it, the ones whose face is shrunk furthest (a used button's face shrinks away).
#include "src/quiz/ui/AnswerPanel.h"
#include "src/quiz/ui/ChoicesButton.h"
#include "src/quiz/ui/SelectionPanel.h"

#include <string>
#include <string_view>
#include <vector>

namespace Melodex::UI {

class LetterHints {
public:
    // The name's letters as its boxes hold them and the judging sees them: no spaces, each
    // upper-cased the invariant way (the quiz screen fills the letter panel with them).
    static std::u16string AnswerLetters(std::string_view instrumentName);

    static bool CanReveal(const AnswerPanel& answer, std::u16string_view right); // a box lacks its letter
    static bool Reveal(AnswerPanel& answer, SelectionPanel& letters,
                       std::u16string_view right); // true: placed
    // The shown decoy buttons (letters not in the name) in no box: what RemoveDecoys hides.
    static std::vector<ChoicesButton*> FreeDecoys(const AnswerPanel& answer, const SelectionPanel& letters,
                                                  std::u16string_view right);
    static int RemoveDecoys(AnswerPanel& answer, SelectionPanel& letters,
                            std::u16string_view right); // hidden

    // The shown buttons carrying `letter` that are in no box, the likeliest free first.
    static std::vector<ChoicesButton*> FreeButtons(const AnswerPanel& answer, const SelectionPanel& letters,
                                                   char16_t letter);
};

} // namespace Melodex::UI
