/*
 * Copies a shared float variable into a slider, and slider changes back.
 */
#include "src/audio/VolumeSlider.h"

#include <cmath>
#include <limits>

void VolumeSlider::Initialize() {
    if (slider && maxVolumeHolder)
        slider->SetValue(maxVolumeHolder->Value());
}

void VolumeSlider::ValueChanged(float value) {
    FloatVariable* volume = maxVolumeHolder.Get();
    if (!volume)
        return;
    // Below the smallest positive float, only a zero difference passes.
    if (std::fabs(value - volume->Value()) < std::numeric_limits<float>::denorm_min())
        return;
    volume->SetValue(value);
}
