/*
 * Switches the canvas on its own object from a shared variable and the enabled state of another
 * canvas. The variable's callback reacts to a change of mode, the per-frame call picks up the
 * other canvas, and both end in OnARMode, which works out the state afresh each time.
 */
#include "src/presentation/ar/HiddenInARMode.h"

#include "engine/core/Entity.h"

namespace Melodex::UI {

void HiddenInARMode::OnEnable() {
    if (BoolVariable* mode = isInARMode.Get()) {
        mode->Register(engine::Callback<bool>::Bind<&HiddenInARMode::OnARMode>(this),
                       VariableBase::kDeriveKey);
        OnARMode(mode->Value());
    }
}

void HiddenInARMode::OnDisable() {
    // The binding holds `this`, so it has to leave the variable's list while the component is
    // disabled.
    if (BoolVariable* mode = isInARMode.Get())
        mode->Deregister(engine::Callback<bool>::Bind<&HiddenInARMode::OnARMode>(this));
}

void HiddenInARMode::OnUpdate() {
    if (const BoolVariable* mode = isInARMode.Get())
        OnARMode(mode->Value());
}

void HiddenInARMode::OnARMode(bool value) {
    const engine::Canvas* screen = whileShown.Get();
    const bool hidden = value && (!whileShown || (screen && screen->IsEnabled()));
    // Enabled equal to hidden means the canvas is in the wrong state, so SetEnabled runs only on a
    // change.
    if (auto* canvas = GetEntity().GetComponent<engine::Canvas>(); canvas && canvas->IsEnabled() == hidden)
        canvas->SetEnabled(!hidden);
}

void HiddenInARMode::Reflect(engine::TypeBuilder<HiddenInARMode>& t) {
    t.Field("isInARMode", &HiddenInARMode::isInARMode);
    t.Field("whileShown", &HiddenInARMode::whileShown);
}

} // namespace Melodex::UI
