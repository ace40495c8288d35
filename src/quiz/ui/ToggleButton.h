#pragma once
// A two-state button on the toggle control of its own scene object: its label reads textWhenOn
// while the toggle is on and textWhenOff while it is off, Initialize puts the toggle into its
// authored state (or the value of its `state` variable, when it has one, so that a choice kept
// there shows again on a reloaded scene), and a button that must not be used is dimmed.
//
//   placement->SetIsInteractable(false);   // toggle refuses taps; image and label at 0.7
//   placement->Initialize();               // isOn = isOnAtInitialize (notifies only on a change)
//
// The label follows the toggle through OnValueChanged, which editor data binds to the toggle's
// onValueChanged.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/shared_state/BoolVariable.h"

#include <string>

class ToggleButton : public engine::Component {
public:
    engine::Handle<engine::Text> btnLabel;
    std::string textWhenOn;
    std::string textWhenOff;
    bool isOnAtInitialize = false;
    engine::Handle<BoolVariable> state; // optional: Initialize takes its value instead
    engine::Handle<engine::Toggle> toggle; // the toggle on this scene object, fetched on creation

    bool isInteractable() const;        // the toggle's interactable flag
    void SetIsInteractable(bool value); // also dims the background image and the label when false
    void Initialize();                  // the toggle takes state's value, else isOnAtInitialize
    void OnValueChanged(bool value);    // the label for the toggle's new state

    static void Reflect(engine::TypeBuilder<ToggleButton>& t);

protected:
    void OnCreate() override;

private:
    engine::Toggle* Control(); // the toggle, fetched now if creation has not run yet
};
