#pragma once
// The world's audio service: it holds the audio device and drives every enabled AudioSource.
//
//   engine::AudioSystem& audio = world.GetService<engine::AudioSystem>();
//   audio.SetDevice(engine::AudioDeviceFactory::Open()); // front-ends; the default is headless
//
// Each frame, before input: sources tell the device their effective gain if their volume or a
// mixer group above them changed, the device advances by the frame's unscaled time, and sources
// whose clip has played out stop playing. Gains are pushed again at the end of the frame, so that
// a real device hears this frame's mixer changes at once.
#include "engine/audio/AudioDevice.h"
#include "engine/core/WorldService.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;

class AudioSystem final : public WorldService {
public:
    explicit AudioSystem(World& world); // plays on a silent HeadlessAudioDevice until SetDevice
    ~AudioSystem() override;

    // Replaces the device; whatever plays stops. nullptr gives a fresh silent headless device.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& GetDevice() const { return *device_; }

    void Update(float frameTime); // one frame's work (the world runs it; tools may call it)
    void RefreshGains();          // tells the device every changed effective gain
    void RunPhase(FramePhase phase) override;

    int GetSourceCount() const { return static_cast<int>(sources_.size()); } // enabled sources
    int GetPlayingCount() const;

private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
};

} // namespace engine
