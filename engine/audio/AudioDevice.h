#pragma once
// Where sound goes: the interface every audio back-end fills (OpenAL on desktop and web, the
// headless device in tests and on machines without sound). The audio system is its only caller.
//
// A voice is one playback of one clip's samples. Start gives its id; the voice then plays until it
// is stopped or, when not looping, until its samples run out, after which its id is stale: every
// call on a stale or empty id does nothing and IsPlaying answers false. Main loop only.
#include "engine/audio/AudioSamples.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

// Identity of a voice: slot index (from 1, so that a zeroed id is empty) and the slot's generation.
struct AudioVoice {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsEmpty() const { return index == 0; }
    friend bool operator==(AudioVoice a, AudioVoice b) {
        return a.index == b.index && a.generation == b.generation;
    }
};

struct AudioVoiceDesc {
    std::shared_ptr<const AudioSamples> samples; // what to play; required
    std::string_view clipName;                   // for reports
    std::string_view groupName;                  // output mixer group, empty for none; for reports
    float gain = 1.0f;                           // effective gain: volume times the group chain's gains
    bool loop = false;
    double startTime = 0.0; // seconds into the clip
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual std::string_view GetName() const = 0;
    virtual bool IsHeadless() const { return false; } // true when nothing is heard

    virtual AudioVoice Start(const AudioVoiceDesc& desc) = 0; // empty when the voice cannot be had
    virtual void Stop(AudioVoice voice) = 0;
    virtual bool IsPlaying(AudioVoice voice) const = 0;
    virtual void SetGain(AudioVoice voice, float gain) = 0;
    virtual void SetLoop(AudioVoice voice, bool loop) = 0;
    virtual void SetRoute(AudioVoice voice, std::string_view groupName) = 0;
    virtual double GetTime(AudioVoice voice) const = 0; // seconds into the clip; 0 when not playing
    virtual void SetTime(AudioVoice voice, double seconds) = 0;

    // Once a frame. The headless device advances its clock by frameTime (the frame's unscaled
    // duration); real devices follow the wall clock and tidy up finished voices.
    virtual void Update(double frameTime) = 0;
};

} // namespace engine
