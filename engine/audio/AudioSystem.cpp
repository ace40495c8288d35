/*
 * Keeps the list of registered sources and runs their frame work around the device's clock. The
 * input phase pushes gains, advances the device and then lets sources drop finished voices; the
 * end-of-frame phase pushes gains alone. Each source stores its own index in the list, so the two
 * must change together.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : WorldService(world), device_(HeadlessAudioDevice::Silent()) {
    world.Subscribe(FramePhase::Input, this);
    world.Subscribe(FramePhase::EndOfFrame, this);
}

AudioSystem::~AudioSystem() {
    // Clears each source's pointer to this system, so that disabling or destroying it later does
    // not call back here.
    for (AudioSource* source : sources_)
        source->Detach();
    sources_.clear();
    GetWorld().Unsubscribe(this);
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Ids mean something only to the device that gave them: a new headless device numbers its
    // voices from the same start, so an old id could match a stranger.
    for (AudioSource* source : sources_)
        source->ForgetVoice();
    device_.reset(); // the old device closes before a new one opens
    device_ = device ? std::move(device) : HeadlessAudioDevice::Silent();
}

void AudioSystem::RefreshGains() {
    for (AudioSource* source : sources_)
        source->Refresh();
}

void AudioSystem::Update(float frameTime) {
    RefreshGains();
    device_->Update(frameTime);
    for (AudioSource* source : sources_)
        source->Reap();
}

void AudioSystem::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Input)
        Update(GetWorld().GetTime().unscaledDeltaTime);
    else if (phase == FramePhase::EndOfFrame)
        RefreshGains();
}

int AudioSystem::GetPlayingCount() const {
    int count = 0;
    for (const AudioSource* source : sources_)
        count += source->IsPlaying() ? 1 : 0;
    return count;
}

void AudioSystem::Register(AudioSource* source) {
    source->systemSlot_ = static_cast<int>(sources_.size());
    sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    const int slot = source->systemSlot_;
    if (slot < 0 || slot >= static_cast<int>(sources_.size()) || sources_[slot] != source)
        return;
    // The last source fills the gap, so order is not kept: removing slot 1 of 4 moves the source
    // in slot 3 to slot 1. The index is reset last because the removed source may itself be the
    // last one.
    sources_[slot] = sources_.back();
    sources_[slot]->systemSlot_ = slot;
    sources_.pop_back();
    source->systemSlot_ = -1;
}

} // namespace engine
