/*
 * Taps and both public setters funnel into one private setter, which ignores an unchanged state
 * and otherwise stores it, updates the graphic and only then notifies, so listeners already see
 * the new state.
 */
#include "engine/ui/Toggle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/UiEnumNames.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool isOn) {
    Set(isOn, true);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    Set(isOn, false);
}

void Toggle::Set(bool isOn, bool notify) {
    if (isOn_ == isOn)
        return;
    isOn_ = isOn;
    ShowGraphic();
    if (notify)
        onValueChanged.Invoke(isOn_);
}

void Toggle::SetGraphic(Handle<Graphic> graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get())
        g->SetFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    // Blocks taps only: SetIsOn called from code still changes a disabled toggle.
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // A stored isOn is bound straight to the field, bypassing Set, so the graphic is matched to it
    // here.
    ShowGraphic();
}

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Base<Selectable>();
    t.Field("graphic", &Toggle::graphic_);
    t.Field("isOn", &Toggle::isOn_);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.EntryPointFn<bool>("SetIsOn", [](Toggle& x, bool on) { x.SetIsOn(on); });
}

} // namespace engine
