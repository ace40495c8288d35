#include "audio/SoundManager.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace GameManagers {

float SoundManager::VolumeToDecibels(float volume) {
    // Single precision throughout, as the mixer reads it; NaN falls to the floor as well.
    const float clamped = volume >= 0.0001f ? std::min(volume, 1.0f) : 0.0001f;
    return 20.0f * std::log10(clamped);
}

float SoundManager::DecibelsToVolume(float decibels) { return std::pow(10.0f, decibels * 0.05f); }

void SoundManager::SetMainVolume(float value) {
    if (mixer)
        mixer->SetFloat(MainVolumeParamName, VolumeToDecibels(value));
}

void SoundManager::SetBGMVolume(float value) {
    if (mixer)
        mixer->SetFloat(BGMVolumeParamName, VolumeToDecibels(value));
}

float SoundManager::GetCurrentVolume(const std::string& volumeParamName) const {
    float decibels = 0.0f;
    if (!mixer || !mixer->GetFloat(volumeParamName, decibels))
        decibels = 0.0f;
    return DecibelsToVolume(decibels);
}

int32_t SoundManager::PlayerKey() const { return GetInstanceId(); }

void SoundManager::OnCreate() {
    if (maxVolumeHolder)
        maxVolumeHolder->Register(engine::Callback<float>::Bind<&SoundManager::SetMainVolume>(this),
                                  VariableBase::kDeriveKey);
    for (const auto& e : soundEvents)
        if (SoundEvent* event = e.Get())
            event->AddPlayer(PlayerKey(), [this](engine::AudioClip* clip, engine::AudioMixerGroup* group) {
                return PlayAudioClip(clip, group);
            });
}

void SoundManager::OnStart() { SetBGMVolume(0.0f); }

void SoundManager::OnDestroy() {
    fadeTween.Kill();
    if (maxVolumeHolder)
        maxVolumeHolder->Deregister(engine::Callback<float>::Bind<&SoundManager::SetMainVolume>(this));
    for (const auto& e : soundEvents)
        if (SoundEvent* event = e.Get())
            event->RemovePlayer(PlayerKey());
}

void SoundManager::FadeMixerVolume(const std::string& volumeParamName, bool isPlay, std::function<void()> onStart,
                                   std::function<void()> onComplete) {
    (void)volumeParamName; // both callers fade the music, through SetBGMVolume
    if (fadeTween.IsActive())
        fadeTween.Complete(); // its end value and its completion; a start not yet run never runs
    auto& tweens = GetWorld().GetService<engine::TweenManager>();
    engine::Handle<SoundManager> self(this);
    fadeTween = tweens
                    .Value(isPlay ? 0.0f : 1.0f, isPlay ? 1.0f : 0.0f, BGMFadeDuration,
                           [self](float v) {
                               if (SoundManager* m = self.Get())
                                   m->SetBGMVolume(v);
                           },
                           this)
                    .SetDelay(kFadeDelay);
    if (onStart)
        fadeTween.OnStart(std::move(onStart));
    if (onComplete)
        fadeTween.OnComplete(std::move(onComplete));
}

void SoundManager::PlayBGM(engine::AudioClip* bgmClip) {
    if (!bgmClip)
        return;
    engine::Handle<engine::AudioClip> clip(bgmClip);
    engine::Handle<engine::AudioSource> source = BGMSource;
    FadeMixerVolume(BGMVolumeParamName, true, [clip, source] {
        if (engine::AudioSource* s = source.Get()) {
            s->SetClip(clip.Get());
            s->Play();
        }
    }, nullptr);
}

void SoundManager::StopCurrentBGM() {
    engine::Handle<engine::AudioSource> source = BGMSource;
    FadeMixerVolume(BGMVolumeParamName, false, nullptr, [source] {
        if (engine::AudioSource* s = source.Get())
            s->Stop();
    });
}

engine::AudioSource* SoundManager::PlayAudioClip(engine::AudioClip* clipToPlay, engine::AudioMixerGroup* mixerGroup) {
    for (const auto& handle : additiveAudioSourcePool) {
        engine::AudioSource* source = handle.Get();
        if (!source || source->IsPlaying())
            continue;
        engine::AudioMixerGroup* routed = source->GetOutputGroup();
        if (routed != mixerGroup && routed != nullptr)
            continue;
        SetAudClipAndPlay(*source, clipToPlay, routed == mixerGroup ? nullptr : mixerGroup);
        return source;
    }
    engine::AudioSource* first = additiveAudioSourcePool.empty() ? nullptr : additiveAudioSourcePool.front().Get();
    if (!first)
        return nullptr; // the pool needs one source in the editor data to copy from
    engine::AudioSource* copy = first->Duplicate();
    SetAudClipAndPlay(*copy, clipToPlay, mixerGroup);
    additiveAudioSourcePool.emplace_back(copy);
    return copy;
}

void SoundManager::SetAudClipAndPlay(engine::AudioSource& src, engine::AudioClip* clip, engine::AudioMixerGroup* mixerGroup) {
    src.SetClip(clip);
    if (mixerGroup)
        src.SetOutputGroup(mixerGroup);
    src.Play();
}

void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& t) {
    t.Field("BGMFadeDuration", &SoundManager::BGMFadeDuration);
    t.Field("maxVolumeHolder", &SoundManager::maxVolumeHolder);
    t.Field("mixer", &SoundManager::mixer);
    t.Field("menuBGM", &SoundManager::menuBGM);
    t.Field("preLevelBGM", &SoundManager::preLevelBGM);
    t.Field("inGameBGM", &SoundManager::inGameBGM);
    t.Field("soundEvents", &SoundManager::soundEvents);
    t.Field("BGMSource", &SoundManager::BGMSource);
    t.Field("additiveAudioSourcePool", &SoundManager::additiveAudioSourcePool);
    t.EntryPoint("PlayMenuBGM", &SoundManager::PlayMenuBGM);
    t.EntryPoint("PlayPreLevelBGM", &SoundManager::PlayPreLevelBGM);
    t.EntryPoint("PlayInGameBGM", &SoundManager::PlayInGameBGM);
    t.EntryPoint("StopCurrentBGM", &SoundManager::StopCurrentBGM);
    t.EntryPoint("SetMainVolume", &SoundManager::SetMainVolume);
    t.EntryPoint("SetBGMVolume", &SoundManager::SetBGMVolume);
}

} // namespace GameManagers
