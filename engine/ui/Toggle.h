#pragma once
// A two-state control: a tap flips isOn. onValueChanged runs with the new state only when the
// state really changes; SetIsOnWithoutNotify changes it silently. Its graphic (a checkmark) is
// shown while on and faded out while off.
//
//   toggle->onValueChanged.AddListener(engine::Callback<bool>(this, &Settings::OnMute));
//   toggle->SetIsOn(true);   // notifies once; a second SetIsOn(true) does nothing
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
class TypeBuilder;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void Reflect(TypeBuilder<Toggle>& t); // its stored fields and entry points (Toggle.cpp)
    Signal<bool> onValueChanged;

    bool GetIsOn() const { return isOn_; }
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Handle<Graphic> graphic);

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnEnable() override;

private:
    friend class UiReflection; // declares the stored fields for scene files
    void Set(bool isOn, bool notify);
    void ShowGraphic();

    Handle<Graphic> graphic_;
    bool isOn_ = false;
};

} // namespace engine
