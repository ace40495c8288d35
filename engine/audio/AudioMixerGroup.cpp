/*
 * Holds one group's volume as decibels and as linear gain, set together from the clamped value.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/Decibels.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, std::string name)
    : Object(std::move(name)), mixer_(&mixer), parent_(parent) {}

std::string AudioMixerGroup::GetPath() const {
    return parent_ ? parent_->GetPath() + "/" + GetName() : GetName();
}

void AudioMixerGroup::SetVolume(float decibels) {
    volumeDb_ = Decibels::Clamp(decibels);
    gain_ = Decibels::ToGain(volumeDb_);
}

// A group at -20 dB has gain 0.1; under a master also at -20 dB it is heard at 0.1 × 0.1 = 0.01.
float AudioMixerGroup::GetEffectiveGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent_)
        gain *= g->gain_;
    return gain;
}

} // namespace engine
