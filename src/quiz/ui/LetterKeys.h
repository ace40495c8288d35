#pragma once
// The quiz from the keyboard: a letter key taps the first letter button (in the panel's order)
// that shows that letter and could be tapped now, and Backspace taps the last filled answer box,
// which takes its letter back. Each goes the way a tap goes (the control's own click: its sound,
// its signal), so the quiz screen cannot tell them apart; keys the screen could not take by a tap
// (while it moves, is covered or hidden) do nothing.
//
// Stored fields (scene files): selectionPanel, answerPanel (components of the same scene).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/quiz/ui/AnswerPanel.h"
#include "src/quiz/ui/SelectionPanel.h"

namespace Melodex::UI {

class LetterKeys : public engine::Component {
public:
    engine::Handle<SelectionPanel> selectionPanel;
    engine::Handle<AnswerPanel> answerPanel;

    ChoicesButton* ButtonFor(char16_t letter) const; // the one a key would tap, or nullptr
    AnswerBoxUnit* LastFilledBox() const;            // the one Backspace would tap, or nullptr

    static void Reflect(engine::TypeBuilder<LetterKeys>& t);

protected:
    void OnUpdate() override;
};

} // namespace Melodex::UI
