/*
 * Turns a source's settings into one device voice and keeps the two in step. Enabling sets
 * system_, which Play needs; Play hands clip, group, loop and gain to the device, and the setters
 * forward later changes to that voice. voice_ can outlast its sound until Reap clears it, so
 * IsPlaying also asks the device.
 */
#include "engine/audio/AudioSource.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    // The system keeps raw pointers to its sources, so one destroyed while registered must leave
    // the list first.
    if (system_)
        OnDisable();
}

void AudioSource::OnEnable() {
    system_ = &GetWorld().GetService<AudioSystem>();
    system_->Register(this);
}

void AudioSource::OnDisable() {
    if (!system_)
        return;
    // Stop reaches the device through system_, so it has to run before the pointer is cleared.
    Stop();
    system_->Unregister(this);
    system_ = nullptr;
}

// Drops the voice without a device call and leaves system_ null, so that neither OnDisable nor the
// destructor calls a system that is gone.
void AudioSource::Detach() {
    voice_ = {};
    system_ = nullptr;
    systemSlot_ = -1;
}

void AudioSource::SetClip(AudioClip* clip) {
    if (Handle<AudioClip>(clip) == clip_)
        return;
    // This also clears a start time that was set for the previous clip.
    Stop();
    clip_ = clip;
}

AudioClip* AudioSource::GetClip() const {
    return clip_.Get();
}

void AudioSource::SetOutputGroup(AudioMixerGroup* group) {
    if (Handle<AudioMixerGroup>(group) == group_)
        return;
    group_ = group;
    if (system_ && !voice_.IsEmpty()) {
        system_->GetDevice().SetRoute(voice_,
                                      group ? std::string_view(group->GetName()) : std::string_view{});
        PushGain();
    }
}

AudioMixerGroup* AudioSource::GetOutputGroup() const {
    return group_.Get();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (system_ && !voice_.IsEmpty())
        system_->GetDevice().SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f; // NaN too gives 0
    PushGain();
}

float AudioSource::GetEffectiveGain() const {
    const AudioMixerGroup* group = group_.Get();
    return volume_ * (group ? group->GetEffectiveGain() : 1.0f);
}

void AudioSource::CopySettingsTo(AudioSource& other) const {
    other.SetClip(GetClip());
    other.SetOutputGroup(GetOutputGroup());
    other.SetLoop(loop_);
    other.SetVolume(volume_);
}

AudioSource* AudioSource::Duplicate() const {
    const Entity& original = GetEntity();
    Entity* copy = original.GetScene().CreateEntity(original.GetName(), original.GetParent());
    const Transform& from = original.GetTransform();
    Transform& to = copy->GetTransform();
    // Local values give the same placement because the copy has the same parent.
    to.localPosition = from.localPosition;
    to.localRotation = from.localRotation;
    to.localScale = from.localScale;
    auto* source = copy->AddComponent<AudioSource>();
    CopySettingsTo(*source);
    source->SetEnabled(IsEnabled());
    copy->SetActive(original.IsActiveSelf());
    return source;
}

void AudioSource::Play() {
    if (!system_) {
        Log::Warning("Cannot play a disabled audio source", this);
        return;
    }
    AudioDevice& device = system_->GetDevice();
    if (!voice_.IsEmpty()) {
        device.Stop(voice_);
        voice_ = {};
    }
    const AudioClip* clip = GetClip();
    // The start time serves one Play only, even one without a clip: after SetTime(2) on a stopped
    // source, Play starts at 2 s and the next Play at 0.
    const float start = startTime_;
    startTime_ = 0.0f;
    if (!clip)
        return;
    const AudioMixerGroup* group = GetOutputGroup();
    AudioVoiceDesc desc;
    desc.samples = clip->GetSharedSamples();
    desc.clipName = clip->GetName();
    desc.groupName = group ? std::string_view(group->GetName()) : std::string_view{};
    desc.gain = GetEffectiveGain();
    desc.loop = loop_;
    desc.startTime = start;
    voice_ = device.Start(desc);
    // The voice already starts at this gain, so PushGain stays quiet until the product changes.
    sentGain_ = desc.gain;
}

void AudioSource::Stop() {
    startTime_ = 0.0f;
    if (system_ && !voice_.IsEmpty())
        system_->GetDevice().Stop(voice_);
    voice_ = {};
}

bool AudioSource::IsPlaying() const {
    return system_ && !voice_.IsEmpty() && system_->GetDevice().IsPlaying(voice_);
}

float AudioSource::GetTime() const {
    if (IsPlaying())
        return static_cast<float>(system_->GetDevice().GetTime(voice_));
    return startTime_;
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* clip = GetClip();
    const float length = clip ? clip->GetLength() : 0.0f;
    // With a 10 s clip, 12 becomes 10, while -1 and NaN become 0. Without a clip the length is 0,
    // so the clip must be set before the time.
    const float t = seconds > 0.0f ? std::min(seconds, length) : 0.0f;
    if (IsPlaying())
        system_->GetDevice().SetTime(voice_, t);
    else
        startTime_ = t;
}

void AudioSource::PushGain() {
    if (!system_ || voice_.IsEmpty())
        return;
    const float gain = GetEffectiveGain();
    // Volume 0.5 under a group chain of 0.5 gives 0.25, which is sent once however often Refresh
    // runs.
    if (gain != sentGain_) {
        sentGain_ = gain;
        system_->GetDevice().SetGain(voice_, gain);
    }
}

void AudioSource::Refresh() {
    if (voice_.IsEmpty())
        return;
    // The handle reads as empty once the clip is destroyed, though the voice may still be playing
    // its shared samples.
    if (!clip_) {
        Stop();
        return;
    }
    PushGain();
}

void AudioSource::Reap() {
    // system_ needs no check: a voice exists only while it is set, as OnDisable and Detach clear
    // both.
    if (!voice_.IsEmpty() && !system_->GetDevice().IsPlaying(voice_))
        voice_ = {};
}

// The fields bind to the members themselves, not to the setters that stop a voice or push a gain.
void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip_);
    t.Field("outputGroup", &AudioSource::group_);
    t.Field("loop", &AudioSource::loop_);
    t.Field("volume", &AudioSource::volume_, 0.0f, 1.0f);
    t.EntryPoint("Play", &AudioSource::Play);
    t.EntryPoint("Stop", &AudioSource::Stop);
}

} // namespace engine
