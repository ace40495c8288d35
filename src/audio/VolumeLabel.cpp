/*
 * Registers Show on a shared float variable, fills the label once at creation, and deregisters the
 * same callback at destruction.
 */
#include "src/audio/VolumeLabel.h"

#include "engine/core/Entity.h"

#include <algorithm>
#include <cmath>

std::string VolumeLabel::Percent(float volume) {
    // std::clamp hands NaN through unchanged and lround has no defined result for it, so NaN
    // becomes 0 first.
    const float clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    return std::to_string(static_cast<int>(std::lround(clamped * 100.0f))) + "%";
}

void VolumeLabel::OnCreate() {
    if (!label)
        label = GetEntity().GetComponent<engine::Text>();
    if (FloatVariable* v = maxVolumeHolder.Get()) {
        v->Register(engine::Callback<float>::Bind<&VolumeLabel::Show>(this), VariableBase::kDeriveKey);
        Show(v->Value());
    }
}

void VolumeLabel::OnDestroy() {
    if (FloatVariable* v = maxVolumeHolder.Get())
        v->Deregister(engine::Callback<float>::Bind<&VolumeLabel::Show>(this));
}

void VolumeLabel::Show(float volume) {
    if (engine::Text* text = label.Get())
        text->SetText(Percent(volume));
}
