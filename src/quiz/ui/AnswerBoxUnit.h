#pragma once
// One answer box: holds at most one letter (a UTF-16 code unit; a space means empty), shows it on
// its label with a pop-in, and reports taps so that the quiz screen can take the letter back.
//
//   box->SetLetter(u'H');                           // label pops in; taps refused while it grows
//   box->onClicked.AddListener(takeBack);           // run-time callback, removed by ResetState
//   box->ResetState();                              // empty, white, no run-time callbacks
//
// Taps come through the UI event system. A tap on an active, interactable box (its own flag and
// the canvas groups above) plays soundOnClick when the box is occupied and then invokes onClicked,
// also for an empty box. While the label's tween runs the box is not interactable.
//
// Stored fields (scene files): the Selectable's, then soundOnClick (SoundInfo asset), letterTM
// (the label, a Text of the same scene), onClicked (signal). Entry points: Clear, ResetState,
// ToggleVisibility(bool).
#include "src/audio/SoundInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

class AnswerBoxUnit : public engine::Selectable, public engine::IPointerClickHandler {
public:
    static constexpr char16_t kEmpty = u' ';

    engine::Handle<SoundInfo> soundOnClick; // played when an occupied box is tapped
    engine::Handle<engine::Text> letterTM;  // shows the letter
    engine::Signal<> onClicked;             // every accepted tap
    int assignedNumber = 0;                 // position in the answer, from 1 (set by the answer panel)

    char16_t currentLetter() const { return currentLetter_; } // a space when empty
    bool isOccupied() const { return currentLetter_ != kEmpty; }

    void SetLetter(char16_t value);         // stores and shows it; the letter already there changes nothing
    void Clear();                           // empties the box and shrinks the label away
    void ResetState();                      // run-time callbacks removed, empty, label hidden, white
    void ToggleVisibility(bool isVisible);  // the box's entity active or not
    void ChangeImageColor(glm::vec4 color); // the background image's colour (the state tint applies on top)

    void OnPointerClick(const engine::PointerEventData& event) override;

    static void Reflect(engine::TypeBuilder<AnswerBoxUnit>& t);

protected:
    void OnCreate() override; // the Selectable's creation step, then ResetState()

private:
    void TweenTextVisibility(bool isVisible);

    char16_t currentLetter_ = kEmpty;
};
