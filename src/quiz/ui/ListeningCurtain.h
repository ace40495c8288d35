#pragma once
// The listening round's curtain over the stage: while the round is on (isListening true) the quiz
// screen opens with the curtain drawn over the instrument, so that only its sound tells what it
// is; a tap on the curtain plays it again (its Button raises the event the stage plays on). A
// right answer draws the curtain back: it fades out in kRevealSeconds and is deactivated. Outside
// the round the curtain is never there.
//
//   curtain->Initialize();  // the quiz's show signal (and Next on the results): drawn or not
//   curtain->Reveal();      // on events/AnswerCorrect: the instrument comes into view
//
// Stored fields (scene files): isListening (a BoolVariable asset), curtain (an Entity of the same
// scene, carrying a CanvasGroup). Entry points: Initialize, Reveal.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/shared_state/BoolVariable.h"

namespace Melodex::UI {

class ListeningCurtain : public engine::Component {
public:
    static constexpr float kRevealSeconds = 0.5f;

    engine::Handle<BoolVariable> isListening;
    engine::Handle<engine::Entity> curtain;

    void Initialize();
    void Reveal();
    bool IsDrawn() const; // the curtain is up (it may be fading out)

    static void Reflect(engine::TypeBuilder<ListeningCurtain>& t);
};

} // namespace Melodex::UI
