#pragma once
// A component that plays one clip at a time through an output mixer group.
//
//   auto* source = entity->AddComponent<engine::AudioSource>();
//   source->SetClip(clip);
//   source->SetOutputGroup(mixer.FindGroup("Effects"));
//   source->Play();
//   source->IsPlaying();           // false once a clip that does not loop has played out
//   engine::AudioSource* spare = source->Duplicate(); // same settings, under the same parent
//
// It is heard at its volume times the linear gains of its group and every group above it (its
// effective gain). Playing needs the component enabled and its entity active; disabling it stops
// the sound. A clip or group that is destroyed reads as none: a source whose clip goes stops, a
// source whose group goes plays straight to the output.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

template <class T>
class TypeBuilder;

class AudioSystem;

class AudioSource : public Component {
public:
    static void Reflect(TypeBuilder<AudioSource>& t); // its stored fields and entry points (AudioSource.cpp)
    AudioSource();
    ~AudioSource() override;

    // Settings (what CopySettingsTo copies)
    void SetClip(AudioClip* clip);               // a different clip stops what plays
    AudioClip* GetClip() const;                  // nullptr when none or gone
    void SetOutputGroup(AudioMixerGroup* group); // nullptr: straight to the output
    AudioMixerGroup* GetOutputGroup() const;
    void SetLoop(bool loop);
    bool GetLoop() const { return loop_; }
    void SetVolume(float volume); // clamped to 0..1
    float GetVolume() const { return volume_; }
    void CopySettingsTo(AudioSource& other) const;
    // A new entity of the same name, placement and active flag, under the same parent, holding a
    // source with these settings (not playing). Other components of the entity are not copied.
    AudioSource* Duplicate() const;

    // Playback
    void Play(); // from the start (or the time set while stopped); restarts if playing
    void Stop();
    bool IsPlaying() const;
    float GetTime() const;                         // seconds into the clip
    void SetTime(float seconds);                   // seeks; while stopped, where the next Play starts
    float GetEffectiveGain() const;                // volume times the group chain's gains
    AudioVoice GetVoice() const { return voice_; } // the device's voice while playing (for tests)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    friend class AudioReflection; // declares the stored fields for scene files
    void Refresh(); // the clip went: stop; the gain changed: tell the device
    void Reap();    // forget a voice that has played out
    void ForgetVoice() { voice_ = {}; }
    void Detach(); // the system goes first
    void PushGain();

    AudioSystem* system_ = nullptr; // while enabled and active
    int systemSlot_ = -1;
    Handle<AudioClip> clip_;
    Handle<AudioMixerGroup> group_;
    bool loop_ = false;
    float volume_ = 1.0f;
    AudioVoice voice_;
    float sentGain_ = 1.0f;
    float startTime_ = 0.0f;
};

} // namespace engine
