/*
 * Keeps one letter, its animated label and the box's readiness for taps in step. SetLetter, Clear
 * and ResetState change currentLetter_ at once and then start a scale tween, whose callbacks lock
 * and unlock the box. The label's text is therefore written before it grows but after it shrinks.
 * A tap only reports through onClicked; emptying the box is left to the listener.
 */
#include "src/quiz/ui/AnswerBoxUnit.h"

#include "engine/core/Entity.h"
#include "engine/core/Utf16.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

#include <string_view>

namespace {
// A full change between scale 0 and 1 takes 1 / 10 = 0.1 seconds.
constexpr float kLetterTweenSpeed = 10.0f; // scale units a second
constexpr float kShowOvershoot = 5.0f;
} // namespace

void AnswerBoxUnit::OnCreate() {
    engine::Selectable::OnCreate();
    ResetState();
}

void AnswerBoxUnit::SetLetter(char16_t value) {
    // Keeps a repeated letter from restarting the pop-in. Clear has no such test and starts its
    // tween even on an empty box.
    if (value == currentLetter_)
        return;
    currentLetter_ = value;
    if (engine::Text* label = letterTM.Get())
        label->SetText(engine::ToUtf8(std::u16string_view(&currentLetter_, 1)));
    TweenTextVisibility(true);
}

// Unlike ResetState, this keeps the click listeners and the image colour.
void AnswerBoxUnit::Clear() {
    currentLetter_ = kEmpty;
    TweenTextVisibility(false);
}

void AnswerBoxUnit::ResetState() {
    onClicked.RemoveAllListeners();
    currentLetter_ = kEmpty;
    TweenTextVisibility(false);
    ChangeImageColor(glm::vec4(1.0f));
}

void AnswerBoxUnit::ToggleVisibility(bool isVisible) {
    if (GetEntity().IsActiveSelf() != isVisible)
        GetEntity().SetActive(isVisible);
}

void AnswerBoxUnit::ChangeImageColor(glm::vec4 color) {
    if (engine::Image* image = GetImage())
        image->SetColor(color);
}

void AnswerBoxUnit::TweenTextVisibility(bool isVisible) {
    engine::Text* label = letterTM.Get();
    if (!label)
        return;
    auto& tweens = GetWorld().GetService<engine::TweenManager>();
    engine::Transform& transform = label->GetTransform();
    // Clear followed at once by SetLetter would otherwise leave two tweens driving the same scale
    // in opposite directions.
    tweens.Kill(transform);
    // The callbacks run later, when the box may be gone, so they capture a handle and test it
    // instead of holding a raw pointer.
    const engine::Handle<AnswerBoxUnit> self(this);
    tweens.ScaleTo(transform, isVisible ? 1.0f : 0.0f, kLetterTweenSpeed)
        .SetSpeedBased()
        .SetEase(isVisible ? engine::Ease::OutBack : engine::Ease::Linear, kShowOvershoot)
        .OnStart([self] {
            if (AnswerBoxUnit* box = self.Get())
                box->SetInteractable(false); // no taps while the letter animates
        })
        .OnComplete([self, isVisible] {
            AnswerBoxUnit* box = self.Get();
            if (!box)
                return;
            box->SetInteractable(true);
            // The label kept the old letter while it shrank; now it takes the box's own.
            if (!isVisible)
                if (engine::Text* text = box->letterTM.Get())
                    text->SetText(engine::ToUtf8(std::u16string_view(&box->currentLetter_, 1)));
        });
}

void AnswerBoxUnit::OnPointerClick(const engine::PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    if (isOccupied())
        if (SoundInfo* sound = soundOnClick.Get())
            sound->Play();
    onClicked.Invoke();
}

void AnswerBoxUnit::Reflect(engine::TypeBuilder<AnswerBoxUnit>& t) {
    t.Base<engine::Selectable>();
    t.Field("soundOnClick", &AnswerBoxUnit::soundOnClick);
    t.Field("letterTM", &AnswerBoxUnit::letterTM);
    t.Field("onClicked", &AnswerBoxUnit::onClicked);
    t.EntryPoint("Clear", &AnswerBoxUnit::Clear);
    t.EntryPoint("ResetState", &AnswerBoxUnit::ResetState);
    t.EntryPoint("ToggleVisibility", &AnswerBoxUnit::ToggleVisibility);
}
