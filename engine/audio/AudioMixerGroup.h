#pragma once
// One group of an audio mixer: a volume in decibels, a parent (none for the master group) and
// ordered children. What plays through a group is heard at the product of the linear gains of the
// group and of every group above it. Groups are made and owned by their AudioMixer.
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup final : public Object {
public:
    AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, std::string name);

    AudioMixer& GetMixer() const { return *mixer_; }
    AudioMixerGroup* GetParent() const { return parent_; } // nullptr for the master
    const std::vector<AudioMixerGroup*>& GetChildren() const { return children_; }
    std::string GetPath() const; // "Master/Music"

    float GetVolume() const { return volumeDb_; } // decibels
    void SetVolume(float decibels);               // clamped to [-80, +20] dB
    float GetGain() const { return gain_; }       // this group's own linear gain
    float GetEffectiveGain() const;               // this group's gain times its ancestors'

private:
    friend class AudioMixer;

    AudioMixer* mixer_;
    AudioMixerGroup* parent_;
    std::vector<AudioMixerGroup*> children_;
    float volumeDb_ = 0.0f;
    float gain_ = 1.0f;
};

} // namespace engine
