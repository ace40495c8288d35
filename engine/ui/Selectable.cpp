/*
 * Keeps a control's tint in step with its state. Pointer events and setters change a flag or a
 * setting, then call RefreshVisualState, which derives the state afresh and hands it to
 * DoStateTransition. No state is stored, only the flags it comes from. Whenever the control gives
 * up a graphic it was tinting, it sets that tint back to white.
 */
#include "engine/ui/Selectable.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/UiEnumNames.h"

#include "engine/core/Entity.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(GetEntity());
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable)
        return;
    // The control may still be disabled after this is set to true, if a canvas group above forbids
    // interaction.
    interactable_ = interactable;
    RefreshVisualState();
}

Graphic* Selectable::GetTargetGraphic() const {
    if (Graphic* g = targetGraphic_.Get())
        return g;
    // Until one is chosen, the graphic on the control's own entity, whenever it was added.
    return targetChosen_ ? nullptr : GetEntity().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Handle<Graphic> graphic) {
    // Must be read before the two members below change, since GetTargetGraphic depends on both.
    Graphic* old = GetTargetGraphic();
    targetGraphic_ = graphic;
    // From here on a null handle means no graphic, and the one on the own entity is no longer used
    // as a fallback.
    targetChosen_ = true;
    if (old && old != graphic.Get())
        old->SetTint(glm::vec4(1.0f)); // no longer ours to tint
    RefreshVisualState();
}

Image* Selectable::GetImage() const {
    return dynamic_cast<Image*>(GetTargetGraphic());
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    RefreshVisualState();
}

void Selectable::SetTransition(Transition transition) {
    if (transition_ == transition)
        return;
    // Cleared while the old transition is still known: with None, DoStateTransition returns early
    // and the last tint would stay on the graphic.
    if (transition_ == Transition::ColorTint)
        if (Graphic* g = GetTargetGraphic())
            g->SetTint(glm::vec4(1.0f));
    transition_ = transition;
    RefreshVisualState();
}

// The order of the tests is the priority. Disabled wins over any pointer, and a press counts only
// while the pointer is inside, so a held control shows Normal once the pointer leaves and Pressed
// again when it returns.
Selectable::State Selectable::GetCurrentState() const {
    if (!IsInteractable())
        return State::Disabled;
    if (pointerDown_ && pointerInside_)
        return State::Pressed;
    if (pointerInside_)
        return State::Highlighted;
    return State::Normal;
}

void Selectable::RefreshVisualState() {
    // Changes made while disabled are not lost: OnEnable refreshes from the flags and settings as
    // they are then.
    if (!IsActiveAndEnabled())
        return;
    DoStateTransition(GetCurrentState());
}

void Selectable::DoStateTransition(State state) {
    if (transition_ != Transition::ColorTint)
        return;
    Graphic* g = GetTargetGraphic();
    if (!g)
        return;
    glm::vec4 tint = colors_.normalColor;
    switch (state) {
    case State::Normal:
        break;
    case State::Highlighted:
        tint = colors_.highlightedColor;
        break;
    case State::Pressed:
        tint = colors_.pressedColor;
        break;
    case State::Disabled:
        tint = colors_.disabledColor;
        break;
    }
    // The multiplier applies to all four channels, alpha included.
    g->SetTint(tint * colors_.colorMultiplier);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pointerDown_ = true;
    RefreshVisualState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    RefreshVisualState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    RefreshVisualState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    RefreshVisualState();
}

void Selectable::OnEnable() {
    RefreshVisualState();
}

void Selectable::OnDisable() {
    // Forgotten here so that a control disabled in mid-press does not come back looking pressed.
    pointerDown_ = false;
    pointerInside_ = false;
    if (transition_ == Transition::ColorTint)
        if (Graphic* g = GetTargetGraphic())
            g->SetTint(glm::vec4(1.0f));
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("targetGraphic", &Selectable::targetGraphic_);
    t.Field("colors", &Selectable::colors_);
    t.Field("transition", &Selectable::transition_);
    t.Field("interactable", &Selectable::interactable_);
    // Goes through the setter, so the tint follows the change.
    t.EntryPointFn<bool>("SetInteractable", [](Selectable& s, bool on) { s.SetInteractable(on); });
}

} // namespace engine
