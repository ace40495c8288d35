/*
 * Taps and Initialize act on the engine's toggle, and the label's text changes only when
 * OnValueChanged is called, while SetIsInteractable handles colours and the interactable flag.
 * Methods that change the toggle reach it through Control, so they also work before OnCreate has
 * run.
 */
#include "src/quiz/ui/ToggleButton.h"

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"

namespace {
const glm::vec4 kEnabledColor{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kDimmedColor{0.7f, 0.7f, 0.7f, 0.7f}; // white times 0.7, alpha included
} // namespace

void ToggleButton::OnCreate() {
    toggle = GetEntity().GetComponent<engine::Toggle>();
}

engine::Toggle* ToggleButton::Control() {
    // A button still hidden since the scene loaded has not been created yet; the screen may dim
    // it before it is first shown, and that must hold once it is.
    if (!toggle)
        toggle = GetEntity().GetComponent<engine::Toggle>();
    return toggle.Get();
}

bool ToggleButton::isInteractable() const {
    // Being const, this cannot store the toggle as Control does, so it looks the component up on
    // each call until the handle is set.
    const engine::Toggle* t = toggle ? toggle.Get() : GetEntity().GetComponent<engine::Toggle>();
    return t && t->GetInteractable();
}

void ToggleButton::SetIsInteractable(bool value) {
    engine::Toggle* t = Control();
    if (!t)
        return;
    t->SetInteractable(value);
    // White restores full brightness, so any other tint authored on the image or label is replaced
    // by the first call.
    const glm::vec4 color = value ? kEnabledColor : kDimmedColor;
    if (engine::Image* background = t->GetImage())
        background->SetColor(color);
    if (engine::Text* label = btnLabel.Get())
        label->SetColor(color);
}

void ToggleButton::Initialize() {
    // The variable's value wins even when it is false; isOnAtInitialize counts only when no
    // variable is assigned.
    if (engine::Toggle* t = Control())
        t->SetIsOn(state ? state->Value() : isOnAtInitialize);
}

void ToggleButton::OnValueChanged(bool value) {
    if (engine::Text* label = btnLabel.Get())
        label->SetText(value ? textWhenOn : textWhenOff);
}

void ToggleButton::Reflect(engine::TypeBuilder<ToggleButton>& t) {
    t.Field("btnLabel", &ToggleButton::btnLabel);
    t.Field("textWhenOn", &ToggleButton::textWhenOn);
    t.Field("textWhenOff", &ToggleButton::textWhenOff);
    t.Field("isOnAtInitialize", &ToggleButton::isOnAtInitialize);
    t.Field("state", &ToggleButton::state);
    t.EntryPoint("Initialize", &ToggleButton::Initialize);
    t.EntryPoint("OnValueChanged", &ToggleButton::OnValueChanged);
    // The stored name "isInteractable" leads to the setter, not to the getter of that name; data
    // bound to it passes the new value.
    t.EntryPoint("isInteractable", &ToggleButton::SetIsInteractable);
}
