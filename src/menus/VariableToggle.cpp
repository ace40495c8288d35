#include "src/menus/VariableToggle.h"

#include "engine/core/Entity.h"

namespace MenuSystem {

void VariableToggle::OnCreate() {
    if (!toggle)
        toggle = GetEntity().GetComponent<engine::Toggle>();
}

void VariableToggle::Initialize() {
    if (toggle && variable)
        toggle->SetIsOnWithoutNotify(variable->Value());
}

void VariableToggle::ValueChanged(bool isOn) {
    BoolVariable* shared = variable.Get();
    if (shared && shared->Value() != isOn)
        shared->SetValue(isOn);
}

} // namespace MenuSystem
