#pragma once
// The audio device of tests, tools and machines without sound: nothing is heard, its clock is the
// engine's (it moves only by the frame times it is given), and it records what happens so that a
// test can see what plays, through which mixer group, at which gain, and when it ends.
//
//   auto device = std::make_unique<engine::HeadlessAudioDevice>();
//   engine::HeadlessAudioDevice* seen = device.get();
//   world.GetService<engine::AudioSystem>().SetDevice(std::move(device));
//   ...
//   for (const auto& e : seen->GetEvents())   // Started, Gain, Ended... with the clock's time
//       ...;
//
// It also mixes what plays into a stereo buffer at its output rate (linear interpolation, no
// clipping), so that the cost of mixing can be measured and the output checked; a sound kept
// encoded is decoded as it is mixed, a window at a time. Silent() gives the device of machines
// without sound: it keeps time but neither mixes nor records (nor decodes anything).
#include "engine/audio/AudioDevice.h"
#include "engine/audio/VorbisStream.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class HeadlessAudioDevice final : public AudioDevice {
public:
    struct Options {
        int outputRate = 48000; // frames per second of the mix
        bool mix = true;        // false: no mixing, time and records only
        bool record = true;     // false: no event log (a long headless run would keep it growing)
    };
    enum class EventKind { Started, Stopped, Ended, Gain, Loop, Route, Seek };
    struct Event {
        double time; // the device clock when it happened (Ended: the exact end of the samples)
        EventKind kind;
        AudioVoice voice;
        std::string clip;
        std::string group; // the voice's mixer group then
        float gain;        // the voice's gain then
    };
    struct VoiceInfo {
        AudioVoice voice;
        std::string clip;
        std::string group;
        float gain;
        bool loop;
        double time;      // seconds into the clip
        double startedAt; // device clock at Start
    };

    HeadlessAudioDevice();
    explicit HeadlessAudioDevice(Options options);
    static std::unique_ptr<HeadlessAudioDevice> Silent(); // no mix, no records

    std::string_view GetName() const override { return "headless"; }
    bool IsHeadless() const override { return true; }
    AudioVoice Start(const AudioVoiceDesc& desc) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetGain(AudioVoice voice, float gain) override;
    void SetLoop(AudioVoice voice, bool loop) override;
    void SetRoute(AudioVoice voice, std::string_view groupName) override;
    double GetTime(AudioVoice voice) const override;
    void SetTime(AudioVoice voice, double seconds) override;
    void Update(double frameTime) override;

    // What a test reads
    double GetClock() const { return clock_; } // seconds advanced so far
    int GetPlayingCount() const { return playing_; }
    std::vector<VoiceInfo> GetPlayingVoices() const;        // in the order they started
    bool FindVoice(AudioVoice voice, VoiceInfo& out) const; // false for a stale or empty id
    const std::vector<Event>& GetEvents() const { return events_; }
    void ClearEvents() { events_.clear(); }                    // keeps the storage
    std::span<const float> GetLastMix() const { return mix_; } // interleaved left/right of the last Update
    int GetOutputRate() const { return options_.outputRate; }

private:
    struct Slot {
        uint32_t generation = 0;
        bool live = false;
        std::shared_ptr<const AudioSamples> samples;
        std::string clip, group;
        float gain = 1.0f;
        bool loop = false;
        double position = 0.0; // frames into the samples
        double startedAt = 0.0;
        uint64_t order = 0;
        // An encoded sound being mixed: its decoder and the frames decoded last.
        std::unique_ptr<VorbisStream> stream;
        std::vector<int16_t> window;
        std::size_t windowStart = 0, windowFrames = 0;
        std::vector<int16_t> firstFrame; // what a loop interpolates towards at the end, kept apart
    };
    const int16_t* FrameAt(Slot& slot, std::size_t frame); // the frame's samples (zeros past the data)
    Slot* Live(AudioVoice voice);
    const Slot* Live(AudioVoice voice) const;
    void Record(EventKind kind, AudioVoice voice, const Slot& slot, double time);
    void Free(uint32_t index);
    void Mix(Slot& slot, std::size_t frames);
    AudioVoice IdOf(uint32_t index) const { return {index + 1, slots_[index].generation}; }

    Options options_;
    double clock_ = 0.0;
    uint64_t mixedFrames_ = 0; // output frames produced since the start
    uint64_t nextOrder_ = 0;
    int playing_ = 0;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<Event> events_;
    std::vector<float> mix_;
};

} // namespace engine
