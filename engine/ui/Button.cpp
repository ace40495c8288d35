/*
 * Passes a pointer click on to the onClick listeners, and drops it while the button is inactive,
 * disabled or not interactable.
 */
#include "engine/ui/Button.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/UiEnumNames.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke();
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Base<Selectable>();
    t.Field("onClick", &Button::onClick);
}

} // namespace engine
