#pragma once
// Turns sound requests into audio: drives the mixer's volumes (in decibels), plays the
// background music on one source with fades, and plays one-shot clips for its sound events on a
// pool of sources that grows when every suitable one is busy.
//
// The player's settings reach the mixer through three exposed parameters: the music volume
// (MusicVolume, the group above the one the music plays through), the effects volume
// (EffectsVolume, the group every other sound goes through) and the mute switch (MainVolume, the
// master: silent while it is on). Muting leaves the two volumes as they are; the music's fades
// have a parameter of their own (BGMVolume), beneath the music volume.
//
// Music fades: one at a time; a new fade first completes the previous one; each starts 0.05 s
// after it is asked for and lasts BGMFadeDuration. Changing tracks fades the old one out, then
// the new one in; asking for the track that plays (a screen coming back) lets it play on. A
// request during the fade-out of a change ends that fade at once and fades its own track in.
//
// The tracks are asset references, loaded through the asset loader only when they are asked to
// play (in the background: the disk thread on a desktop, a fetch in the browser). A track not yet
// loaded starts, with its delay and fade, once it arrives, unless another track or a stop was
// asked for meanwhile: then it is dropped. The manager holds the track playing (or last played)
// and gives it back when another track starts in its place. A track that cannot be loaded logs
// an error naming it and leaves the music as it was.
#include "src/audio/SoundEvent.h"
#include "engine/assets/AssetReference.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "src/shared_state/BoolVariable.h"
#include "src/shared_state/FloatVariable.h"

#include <functional>
#include <string>
#include <vector>

namespace GameManagers {

class SoundManager : public engine::Component {
public:
    static constexpr const char* MainVolumeParamName = "MainVolume";
    static constexpr const char* BGMVolumeParamName = "BGMVolume";
    static constexpr const char* MusicVolumeParamName = "MusicVolume";
    static constexpr const char* EffectsVolumeParamName = "EffectsVolume";
    static constexpr float kFadeDelay = 0.05f;

    float BGMFadeDuration = 0.3f;
    engine::Handle<FloatVariable> musicVolumeHolder;
    engine::Handle<FloatVariable> effectsVolumeHolder;
    engine::Handle<BoolVariable> muteHolder;
    engine::Handle<engine::AudioMixer> mixer;
    engine::AssetReferenceT<engine::AudioClip> menuBGM, preLevelBGM, inGameBGM;
    std::vector<engine::Handle<SoundEvent>> soundEvents;
    engine::Handle<engine::AudioSource> BGMSource;
    std::vector<engine::Handle<engine::AudioSource>> additiveAudioSourcePool;
    engine::Tween fadeTween;

    // Volume in 0..1 <-> decibels: 20 log10(clamp(v, 0.0001, 1)), and 10^(dB × 0.05).
    static float VolumeToDecibels(float volume);
    static float DecibelsToVolume(float decibels);

    void SetMainVolume(float value);
    void SetBGMVolume(float value);
    void SetMusicVolume(float value);
    void SetEffectsVolume(float value);
    void SetMuted(bool muted); // the master silent, or at full
    float GetCurrentVolume(const std::string& volumeParamName) const; // 1 when the parameter cannot be read

    void PlayMenuBGM() { PlayBGM(menuBGM); }
    void PlayPreLevelBGM() { PlayBGM(preLevelBGM); }
    void PlayInGameBGM() { PlayBGM(inGameBGM); }
    void PlayBGM(const engine::AssetReference& track); // loads it first when it is not held
    void PlayBGM(engine::AudioClip* bgmClip);
    void StopCurrentBGM();
    void FadeMixerVolume(const std::string& volumeParamName, bool isPlay, std::function<void()> onStart,
                         std::function<void()> onComplete);

    engine::AudioSource* PlayAudioClip(engine::AudioClip* clipToPlay, engine::AudioMixerGroup* mixerGroup);
    static void SetAudClipAndPlay(engine::AudioSource& src, engine::AudioClip* clip, engine::AudioMixerGroup* mixerGroup);

    static void Reflect(engine::TypeBuilder<SoundManager>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    struct HeldTrack {
        engine::AssetReference ref;
        engine::Handle<engine::AudioClip> clip;
    };
    int32_t PlayerKey() const;
    engine::Task<> LoadAndPlay(engine::AssetReference track, int request);
    void PlayHeld(const HeldTrack& track);  // plays on, or fades out what plays, then StartHeld
    void StartHeld(const HeldTrack& track); // the track from its start, fading in
    void KeepOnly(const engine::AssetReference& track); // gives back every other held track
    const HeldTrack* FindHeld(const engine::AssetReference& track) const;

    std::vector<HeldTrack> held_;   // one load each
    int musicRequest_ = 0;          // bumped by every play and stop: a late track checks it
    engine::AssetReference loadingTrack_; // the track whose load is under way, if any,
    int loadingRequest_ = 0;              // and the latest request it serves (0: none)
    std::vector<std::string> failedTracks_; // named once in the log; tried again when asked for
    bool stopping_ = false;         // a stop was asked for after the last track started
    bool fadingOut_ = false;        // the fade-out before a change of track runs
    engine::CancellationTokenSource loading_;
};

} // namespace GameManagers
