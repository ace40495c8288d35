/*
 * Turns key presses into pointer clicks on the quiz's own controls. Each update handles Backspace
 * first, then A to Z in order; ButtonFor and LastFilledBox pick the target from the two panels,
 * and a key is marked used only when there is one. Nothing is remembered between updates, so a
 * target is always picked from the panels as they stand.
 */
#include "src/quiz/ui/LetterKeys.h"

#include "engine/core/Utf16.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/PointerEventData.h"
#include "src/menus/KeyShortcut.h"

namespace Melodex::UI {

ChoicesButton* LetterKeys::ButtonFor(char16_t letter) const {
    const SelectionPanel* panel = selectionPanel.Get();
    if (!panel)
        return nullptr;
    const char16_t wanted = engine::ToUpperInvariant(letter);
    for (const engine::Handle<ChoicesButton>& h : panel->choicesButtonsPool) {
        ChoicesButton* b = h.Get();
        // Reachability is part of the match, so when two buttons show the same letter and the
        // first is unreachable, the second is returned.
        if (b && engine::ToUpperInvariant(b->CurrentLetter()) == wanted && MenuSystem::KeyShortcut::IsReachable(*b))
            return b;
    }
    return nullptr;
}

AnswerBoxUnit* LetterKeys::LastFilledBox() const {
    const AnswerPanel* panel = answerPanel.Get();
    if (!panel)
        return nullptr;
    const auto& boxes = panel->answerBoxUnitsAvailable;
    // The search ends at the last occupied box: if that one is unreachable the result is nullptr,
    // not an earlier box.
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (AnswerBoxUnit* box = it->Get(); box && box->isOccupied())
            return MenuSystem::KeyShortcut::IsReachable(*box) ? box : nullptr;
    return nullptr;
}

void LetterKeys::OnUpdate() {
    auto& keyboard = GetWorld().GetService<engine::Keyboard>();
    const engine::PointerEventData tap;
    if (keyboard.GetKeyDown(engine::Key::Backspace))
        if (AnswerBoxUnit* box = LastFilledBox()) {
            keyboard.Use(engine::Key::Backspace);
            box->OnPointerClick(tap);
        }
    for (int k = static_cast<int>(engine::Key::A); k <= static_cast<int>(engine::Key::Z); ++k) {
        if (!keyboard.GetKeyDown(static_cast<engine::Key>(k)))
            continue;
        // Relies on the key values running from A to Z without gaps: Key::A + 2 gives u'C'.
        const auto letter = static_cast<char16_t>(u'A' + (k - static_cast<int>(engine::Key::A)));
        if (ChoicesButton* button = ButtonFor(letter)) {
            keyboard.Use(static_cast<engine::Key>(k));
            button->OnPointerClick(tap);
        }
    }
}

void LetterKeys::Reflect(engine::TypeBuilder<LetterKeys>& t) {
    t.Field("selectionPanel", &LetterKeys::selectionPanel);
    t.Field("answerPanel", &LetterKeys::answerPanel);
}

} // namespace Melodex::UI
