#pragma once
// A volume's slider (the music's, the effects'): shows the shared volume and writes the player's
// changes into it.
#include "engine/core/Component.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "src/shared_state/FloatVariable.h"

class VolumeSlider : public engine::Component {
public:
    engine::Handle<FloatVariable> maxVolumeHolder;
    engine::Handle<engine::Slider> slider;

    void Initialize();               // the slider shows the variable's value
    void ValueChanged(float value);  // the slider's handler: sets the variable unless equal

    static void Reflect(engine::TypeBuilder<VolumeSlider>& t) {
        t.Field("maxVolumeHolder", &VolumeSlider::maxVolumeHolder);
        t.Field("slider", &VolumeSlider::slider);
        t.EntryPoint("Initialize", &VolumeSlider::Initialize);
        t.EntryPoint("ValueChanged", &VolumeSlider::ValueChanged);
    }
};
