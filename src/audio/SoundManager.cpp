/*
 * Plays music on one source and short sounds on a pool of sources, and turns volumes into mixer
 * decibels. A music request gets a number from musicRequest_, and a stop raises it too; loads and
 * fades that finish later compare their number with it and give way if it has moved on. A loaded
 * track is kept in held_, with one loader reference each, until another track has taken over the
 * source or the manager is destroyed. Changing tracks runs in order: load, fade the old one out,
 * swap clips, fade the new one in, release the old one.
 */
#include "src/audio/SoundManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/scenes/AssetLoader.h"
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

// The inverse, 10 to the power of decibels / 20. The floor of -80 dB comes back as 0.0001, so
// silence does not read as exactly 0.
float SoundManager::DecibelsToVolume(float decibels) { return std::pow(10.0f, decibels * 0.05f); }

void SoundManager::SetMainVolume(float value) {
    if (mixer)
        mixer->SetFloat(MainVolumeParamName, VolumeToDecibels(value));
}

void SoundManager::SetBGMVolume(float value) {
    if (mixer)
        mixer->SetFloat(BGMVolumeParamName, VolumeToDecibels(value));
}

void SoundManager::SetMusicVolume(float value) {
    if (mixer)
        mixer->SetFloat(MusicVolumeParamName, VolumeToDecibels(value));
}

void SoundManager::SetEffectsVolume(float value) {
    if (mixer)
        mixer->SetFloat(EffectsVolumeParamName, VolumeToDecibels(value));
}

// Mutes through the main parameter alone, so the music and effects volumes keep their values and
// are still there when the sound returns.
void SoundManager::SetMuted(bool muted) { SetMainVolume(muted ? 0.0f : 1.0f); }

float SoundManager::GetCurrentVolume(const std::string& volumeParamName) const {
    float decibels = 0.0f;
    if (!mixer || !mixer->GetFloat(volumeParamName, decibels))
        decibels = 0.0f;
    return DecibelsToVolume(decibels);
}

int32_t SoundManager::PlayerKey() const { return GetInstanceId(); }

void SoundManager::OnCreate() {
    if (musicVolumeHolder)
        musicVolumeHolder->Register(engine::Callback<float>::Bind<&SoundManager::SetMusicVolume>(this),
                                    VariableBase::kDeriveKey);
    if (effectsVolumeHolder)
        effectsVolumeHolder->Register(engine::Callback<float>::Bind<&SoundManager::SetEffectsVolume>(this),
                                      VariableBase::kDeriveKey);
    if (muteHolder)
        muteHolder->Register(engine::Callback<bool>::Bind<&SoundManager::SetMuted>(this), VariableBase::kDeriveKey);
    for (const auto& e : soundEvents)
        if (SoundEvent* event = e.Get())
            event->AddPlayer(PlayerKey(), [this](engine::AudioClip* clip, engine::AudioMixerGroup* group) {
                return PlayAudioClip(clip, group);
            });
}

// Music begins at the floor, and the first fade-in raises it.
void SoundManager::OnStart() { SetBGMVolume(0.0f); }

void SoundManager::OnDestroy() {
    // The fade and the loads end before the tracks are given back, so neither goes on working with
    // them.
    fadeTween.Kill();
    loading_.Cancel();
    if (!held_.empty()) {
        auto& loader = GetWorld().GetService<engine::AssetLoader>();
        // One release for each held entry, matching the one load that put it there.
        for (const HeldTrack& t : held_)
            loader.Release(t.ref);
        held_.clear();
    }
    if (musicVolumeHolder)
        musicVolumeHolder->Deregister(engine::Callback<float>::Bind<&SoundManager::SetMusicVolume>(this));
    if (effectsVolumeHolder)
        effectsVolumeHolder->Deregister(engine::Callback<float>::Bind<&SoundManager::SetEffectsVolume>(this));
    if (muteHolder)
        muteHolder->Deregister(engine::Callback<bool>::Bind<&SoundManager::SetMuted>(this));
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
    // A fade runs between the fixed ends 0 and 1, not from the present volume, which is why an
    // unfinished one is first brought to its end. The step goes through a handle because the
    // manager may be gone by then.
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

// The pointer leads into held_ and is good only until that list changes.
const SoundManager::HeldTrack* SoundManager::FindHeld(const engine::AssetReference& track) const {
    for (const HeldTrack& t : held_)
        if (t.ref == track)
            return &t;
    return nullptr;
}

void SoundManager::PlayBGM(const engine::AssetReference& track) {
    // Returns before a number is taken, so an empty track leaves the current music and any pending
    // request as they are.
    if (track.IsEmpty())
        return;
    const int request = ++musicRequest_;
    if (const HeldTrack* held = FindHeld(track)) {
        PlayHeld(*held);
        return;
    }
    // Zero means that no load is under way. Take track A as request 1, a stop as 2, then A again
    // as 3: the first load is still running, takes over number 3 and plays when it finishes.
    if (loadingRequest_ != 0 && loadingTrack_ == track) {
        loadingRequest_ = request; // asked for again while it loads: that load serves this request
        return;
    }
    loadingTrack_ = track;
    loadingRequest_ = request;
    LoadAndPlay(track, request).Forget();
}

// The track is taken by value, since the coroutine runs on after the caller's reference may have
// ended.
engine::Task<> SoundManager::LoadAndPlay(engine::AssetReference track, int request) {
    const engine::Handle<SoundManager> self(this);
    auto& loader = GetWorld().GetService<engine::AssetLoader>();
    engine::Handle<engine::AudioClip> clip;
    // The latest request this load serves, once it is over (the same track may have been asked
    // for again meanwhile), and the load no longer under way.
    auto served = [&track, request](SoundManager& m) {
        int latest = request;
        // Only the most recently started load is remembered here. An older load of another track
        // finds a different loadingTrack_, keeps its own number and leaves the newer load's record
        // alone.
        if (m.loadingRequest_ != 0 && m.loadingTrack_ == track) {
            latest = std::max(latest, m.loadingRequest_);
            m.loadingRequest_ = 0;
        }
        return latest;
    };
    try {
        clip = co_await loader.LoadAsync<engine::AudioClip>(track, loading_.Token());
    } catch (const std::exception& e) {
        if (SoundManager* m = self.Get()) { // a manager destroyed meanwhile cancelled its loads
            served(*m);
            // One damaged or missing file is one error, however often its screen comes back.
            auto& failed = m->failedTracks_;
            // The list silences only the repeated message; a later request for the track tries to
            // load it again. Music already playing goes on.
            if (std::find(failed.begin(), failed.end(), track.Key()) == failed.end()) {
                failed.push_back(track.Key());
                engine::Log::Error("Music track '" + track.Key() + "' cannot be played: " + e.what());
            }
        }
        co_return;
    }
    SoundManager* m = self.Get();
    if (m)
        request = served(*m);
    // Asking for A, B, A while all are loading starts two loads of A, as requests 1 and 3. The
    // first to finish takes number 3 and is held; the second then finds A held, gives its own
    // reference back and plays the held entry. This keeps held_ at one entry and one reference per
    // track. The loader was fetched before the wait, so the release works even without the
    // manager.
    if (!m || request != m->musicRequest_ || m->FindHeld(track)) {
        loader.Release(track); // dropped: another track or a stop was asked for meanwhile
        if (m && request == m->musicRequest_)
            m->PlayHeld(*m->FindHeld(track));
        co_return;
    }
    m->held_.push_back({track, clip});
    m->PlayHeld(m->held_.back());
}

void SoundManager::PlayHeld(const HeldTrack& track) {
    engine::AudioSource* source = BGMSource.Get();
    // A source on its way to silence does not count as playing, so asking for its track again
    // starts it anew instead of letting it fade away.
    const bool playing = source && source->IsPlaying() && !stopping_ && !fadingOut_;
    if (playing && source->GetClip() == track.clip.Get())
        return; // its screen came back: the track plays on
    // Nothing needs a new fade-out here. One still running is completed by the fade-in that
    // StartHeld begins.
    if (!playing || !source->GetClip()) {
        StartHeld(track);
        return;
    }
    // Another track plays: it fades out first, then this one fades in, unless something else
    // was asked for meanwhile.
    const engine::Handle<SoundManager> self(this);
    const engine::AssetReference ref = track.ref;
    const int request = musicRequest_;
    fadingOut_ = true;
    FadeMixerVolume(BGMVolumeParamName, false, nullptr, [self, ref, request] {
        SoundManager* m = self.Get();
        if (!m)
            return;
        // Lowered before the request is compared: if a newer request returned first, the flag
        // would stay up and later calls would take the source for fading.
        m->fadingOut_ = false;
        if (request != m->musicRequest_)
            return;
        // Started from the next update: this runs inside the fade's own completion.
        m->GetWorld().GetService<engine::TweenManager>().DelayedCall(0.0f, [self, ref, request] {
            SoundManager* again = self.Get();
            // Compared a second time, because a new request or a stop can arrive before the
            // delayed call runs. The track is looked up again by its reference, as its entry may
            // have moved or gone.
            if (!again || request != again->musicRequest_)
                return;
            if (const HeldTrack* held = again->FindHeld(ref))
                again->StartHeld(*held);
        }, m);
    });
}

void SoundManager::StartHeld(const HeldTrack& track) {
    stopping_ = false;
    // Copied out of the entry, since held_ may change before the fade starts and runs the
    // callback.
    const engine::AssetReference ref = track.ref;
    const engine::Handle<SoundManager> self(this);
    engine::Handle<engine::AudioClip> clip = track.clip;
    engine::Handle<engine::AudioSource> source = BGMSource;
    FadeMixerVolume(BGMVolumeParamName, true, [self, ref, clip, source] {
        if (engine::AudioSource* s = source.Get()) {
            s->SetClip(clip.Get());
            s->Play();
        }
        if (SoundManager* m = self.Get())
            m->KeepOnly(ref);
    }, nullptr);
}

void SoundManager::KeepOnly(const engine::AssetReference& track) {
    auto& loader = GetWorld().GetService<engine::AssetLoader>();
    std::erase_if(held_, [&](const HeldTrack& t) {
        if (t.ref == track)
            return false;
        loader.Release(t.ref);
        return true;
    });
}

// For a clip the caller already has: nothing is loaded or held, and the clip is swapped when the
// fade-in starts, without a fade-out first.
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
    // Raised before the fade below, which may complete an earlier fade-out at once; that
    // completion then sees a newer number and does not start its waiting track.
    ++musicRequest_; // a track still loading is no longer wanted
    stopping_ = true;
    engine::Handle<engine::AudioSource> source = BGMSource;
    // The source stops only when the fade is over. The track stays held, so asking for it again
    // needs no load.
    FadeMixerVolume(BGMVolumeParamName, false, nullptr, [source] {
        if (engine::AudioSource* s = source.Get())
            s->Stop();
    });
}

engine::AudioSource* SoundManager::PlayAudioClip(engine::AudioClip* clipToPlay, engine::AudioMixerGroup* mixerGroup) {
    // Looks for an idle source that already has the wanted group or has none yet. One routed to
    // another group is passed over, so a source keeps its first group.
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
    // All suitable sources are busy, so the first is copied and the copy joins the pool for reuse.
    // The pool therefore grows only when more sounds overlap than it can serve.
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
    // Null means leave the routing as it is, either because it already fits or because no group
    // was asked for.
    if (mixerGroup)
        src.SetOutputGroup(mixerGroup);
    src.Play();
}

void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& t) {
    // Fade lengths are bounded to 0 to 60. The strings here are the names stored data and
    // listeners use, so they must outlast any renaming of the members.
    t.Field("BGMFadeDuration", &SoundManager::BGMFadeDuration, 0.0f, 60.0f);
    t.Field("musicVolumeHolder", &SoundManager::musicVolumeHolder);
    t.Field("effectsVolumeHolder", &SoundManager::effectsVolumeHolder);
    t.Field("muteHolder", &SoundManager::muteHolder);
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
    t.EntryPoint("SetMusicVolume", &SoundManager::SetMusicVolume);
    t.EntryPoint("SetEffectsVolume", &SoundManager::SetEffectsVolume);
    t.EntryPoint("SetMuted", &SoundManager::SetMuted);
}

} // namespace GameManagers
