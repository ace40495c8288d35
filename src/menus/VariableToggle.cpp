/*
 * Ties a toggle to a shared bool in both directions, with Show carrying variable to toggle and
 * ValueChanged carrying toggle to variable.
 */
#include "src/menus/VariableToggle.h"

#include "engine/core/Entity.h"

namespace MenuSystem {

void VariableToggle::OnCreate() {
    if (!toggle)
        toggle = GetEntity().GetComponent<engine::Toggle>();
    if (BoolVariable* shared = variable.Get())
        shared->Register(engine::Callback<bool>::Bind<&VariableToggle::Show>(this), VariableBase::kDeriveKey);
}

void VariableToggle::OnDestroy() {
    // Binds the same method and object as OnCreate did, to name the callback being removed.
    if (BoolVariable* shared = variable.Get())
        shared->Deregister(engine::Callback<bool>::Bind<&VariableToggle::Show>(this));
}

void VariableToggle::Initialize() {
    if (variable)
        Show(variable->Value());
}

void VariableToggle::Show(bool isOn) {
    // Notifying here would send the variable's own change back through ValueChanged.
    if (engine::Toggle* shown = toggle.Get())
        shown->SetIsOnWithoutNotify(isOn);
}

void VariableToggle::ValueChanged(bool isOn) {
    BoolVariable* shared = variable.Get();
    if (shared && shared->Value() != isOn)
        shared->SetValue(isOn);
}

} // namespace MenuSystem
