#pragma once
// One letter button of the letter panel: carries a letter (a UTF-16 code unit), shows it
// upper-cased, and shrinks its face away once its letter is used.
//
//   button->SetButton(u'h');        // shows "H"; CurrentLetter() stays u'h'
//   button->MarkAsUsed(true);       // face shrinks to nothing; no taps until brought back
//   button->MarkAsUsed(false);      // face grows back; taps again once it has grown
//
// Taps come through the UI event system: on an active, interactable button (its own flag and the
// canvas groups above, such as the panel's) it plays soundOnClick and then invokes onClicked.
//
// Stored fields (scene files): the Selectable's, then soundOnClick (SoundInfo asset), buttonImage
// (the face, an Image of the same scene), labelTM (a Text of the same scene), onClicked (signal).
// Entry points: ToggleVisibility(bool), MarkAsUsed(bool), ResetState.
#include "src/audio/SoundInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Melodex::UI {

class ChoicesButton : public engine::Selectable, public engine::IPointerClickHandler {
public:
    engine::Handle<SoundInfo> soundOnClick;    // played on every accepted tap
    engine::Handle<engine::Image> buttonImage; // the face that shrinks when the letter is used
    engine::Handle<engine::Text> labelTM;      // shows the letter
    engine::Signal<> onClicked;                // every accepted tap

    char16_t CurrentLetter() const { return currentLetter_; }

    void SetButton(char16_t letter);       // stores it as given; the label shows it upper-cased
    void ToggleVisibility(bool isVisible); // the button's entity active or not
    void MarkAsUsed(bool isUsed);          // face to 0 (used) or back to 1, speed-based
    void ResetState() { MarkAsUsed(false); }

    void OnPointerClick(const engine::PointerEventData& event) override;

    static void Reflect(engine::TypeBuilder<ChoicesButton>& t);

private:
    char16_t currentLetter_ = u' ';
};

} // namespace Melodex::UI
