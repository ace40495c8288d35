#pragma once
// A toggle that shows a shared bool and sets it (the settings' "Reduce motion"): Initialize puts
// the variable's value on the toggle without notifying anyone (the settings dialog calls it as it
// opens), and the toggle's onValueChanged calls ValueChanged, which sets the variable when it
// differs. While it lives it follows the variable the same silent way, so a change made elsewhere
// (a key) shows on an open dialog.
//
// Stored fields (scene files): variable (a BoolVariable asset), toggle (a Toggle of the same
// scene; default: the one on its own entity).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Graphic.h" // the toggle's handle to its graphic needs the whole type
#include "engine/ui/Toggle.h"
#include "src/shared_state/BoolVariable.h"

namespace MenuSystem {

class VariableToggle : public engine::Component {
public:
    engine::Handle<BoolVariable> variable;
    engine::Handle<engine::Toggle> toggle;

    void Initialize();              // the toggle shows the variable, silently
    void ValueChanged(bool isOn);   // the toggle's handler: sets the variable unless equal

    static void Reflect(engine::TypeBuilder<VariableToggle>& t) {
        t.Field("variable", &VariableToggle::variable);
        t.Field("toggle", &VariableToggle::toggle);
        t.EntryPoint("Initialize", &VariableToggle::Initialize);
        t.EntryPoint("ValueChanged", &VariableToggle::ValueChanged);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Show(bool isOn);
};

} // namespace MenuSystem
