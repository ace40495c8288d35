#include "presentation/ar/HiddenInARMode.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"

namespace Melodex::UI {

void HiddenInARMode::OnEnable() {
    if (BoolVariable* mode = isInARMode.Get()) {
        mode->Register(engine::Callback<bool>::Bind<&HiddenInARMode::OnARMode>(this), VariableBase::kDeriveKey);
        OnARMode(mode->Value());
    }
}

void HiddenInARMode::OnDisable() {
    if (BoolVariable* mode = isInARMode.Get())
        mode->Deregister(engine::Callback<bool>::Bind<&HiddenInARMode::OnARMode>(this));
}

void HiddenInARMode::OnARMode(bool value) {
    if (auto* canvas = GetEntity().GetComponent<engine::Canvas>())
        canvas->SetEnabled(!value);
}

void HiddenInARMode::Reflect(engine::TypeBuilder<HiddenInARMode>& t) { t.Field("isInARMode", &HiddenInARMode::isInARMode); }

} // namespace Melodex::UI
