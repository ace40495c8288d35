#pragma once
// The audio device of the desktop (openal-soft) and of the browser (emscripten's OpenAL on Web
// Audio). Only core OpenAL 1.1 is used: one static buffer per clip's samples, shared by every
// voice that plays them, and one source per voice. A sound kept encoded (music) is streamed: each
// of its voices decodes it into a short queue of buffers of its own, refilled by Update, so it
// never lies decoded in memory as a whole. Sound is not positioned in space.
//
// Left out of builds without OpenAL; AudioDeviceFactory is the usual way to get one.
#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>

namespace engine {

class OpenALAudioDevice final : public AudioDevice {
public:
    // The named output device (empty: the system's default), or nullptr and the reason.
    static std::unique_ptr<OpenALAudioDevice> Open(const std::string& deviceName, std::string& error);
    ~OpenALAudioDevice() override;

    std::string_view GetName() const override;
    AudioVoice Start(const AudioVoiceDesc& desc) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetGain(AudioVoice voice, float gain) override;
    void SetLoop(AudioVoice voice, bool loop) override;
    void SetRoute(AudioVoice, std::string_view) override {} // routing lives in the gain
    double GetTime(AudioVoice voice) const override;
    void SetTime(AudioVoice voice, double seconds) override;
    void Update(double frameTime) override;

    int GetBufferCount() const; // clips' samples currently held in OpenAL buffers

private:
    struct Impl;
    explicit OpenALAudioDevice(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

} // namespace engine
