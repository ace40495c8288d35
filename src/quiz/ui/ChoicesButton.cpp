/*
 * Runs one letter button: it holds the letter, animates the face away and back, and turns accepted
 * clicks into a sound and a signal. MarkAsUsed and OnPointerClick meet in the interactable flag,
 * which the first changes and the second tests. With a face to animate, the flag changes in the
 * tween's start and complete callbacks, not in the call itself.
 */
#include "src/quiz/ui/ChoicesButton.h"

#include "engine/core/Entity.h"
#include "engine/core/Utf16.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

#include <string_view>

namespace Melodex::UI {

namespace {
constexpr float kFaceTweenSpeed = 15.0f; // scale units a second
} // namespace

void ChoicesButton::SetButton(char16_t letter) {
    currentLetter_ = letter;
    if (engine::Text* label = labelTM.Get()) {
        // Only the label gets the upper-case form; currentLetter_ keeps the letter as given. The
        // view below points at this local, which lives until the conversion is done.
        const char16_t shown = engine::ToUpperInvariant(letter); // the mapping the judging uses
        label->SetText(engine::ToUtf8(std::u16string_view(&shown, 1)));
    }
}

void ChoicesButton::ToggleVisibility(bool isVisible) {
    GetEntity().SetActive(isVisible);
}

void ChoicesButton::MarkAsUsed(bool isUsed) {
    engine::Image* face = buttonImage.Get();
    if (!face) {
        SetInteractable(!isUsed); // nothing to animate: the state at once
        return;
    }
    auto& tweens = GetWorld().GetService<engine::TweenManager>();
    engine::Transform& transform = face->GetTransform();
    // An older tween must not go on: it would pull the scale towards the other end, and its
    // completion could reopen a button that has just been marked as used.
    tweens.Kill(transform);
    const engine::Handle<ChoicesButton> self(this);
    // At a set speed the time follows the distance left, so a face caught halfway returns in less
    // time than one that has shrunk fully.
    tweens.ScaleTo(transform, glm::vec3(isUsed ? 0.0f : 1.0f), kFaceTweenSpeed)
        .SetSpeedBased()
        .OnStart([self] {
            if (ChoicesButton* button = self.Get())
                button->SetInteractable(false);
        })
        .OnComplete([self, isUsed] {
            // A used button stays shut until it is brought back.
            if (ChoicesButton* button = self.Get(); button && !isUsed)
                button->SetInteractable(true);
        });
}

void ChoicesButton::OnPointerClick(const engine::PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    if (SoundInfo* sound = soundOnClick.Get())
        sound->Play();
    // The signal goes last, so nothing here touches the button after its listeners have run.
    onClicked.Invoke();
}

void ChoicesButton::Reflect(engine::TypeBuilder<ChoicesButton>& t) {
    // The base class's fields are registered ahead of the button's own.
    t.Base<engine::Selectable>();
    t.Field("soundOnClick", &ChoicesButton::soundOnClick);
    t.Field("buttonImage", &ChoicesButton::buttonImage);
    t.Field("labelTM", &ChoicesButton::labelTM);
    t.Field("onClicked", &ChoicesButton::onClicked);
    t.EntryPoint("ToggleVisibility", &ChoicesButton::ToggleVisibility);
    t.EntryPoint("MarkAsUsed", &ChoicesButton::MarkAsUsed);
    t.EntryPoint("ResetState", &ChoicesButton::ResetState);
}

} // namespace Melodex::UI
