#pragma once
// Opens the audio device a front-end plays through: OpenAL where the build has it, else (or when
// no output device can be opened, as on a machine without a sound card) the headless device,
// announced by one warning. It never fails.
//
//   world.GetService<engine::AudioSystem>().SetDevice(engine::AudioDeviceFactory::Open());
#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>

namespace engine {

struct AudioDeviceOptions {
    bool headless = false;  // ask for the headless device outright (no warning)
    std::string deviceName; // OpenAL output device; empty for the system's default
};

class AudioDeviceFactory {
public:
    static std::unique_ptr<AudioDevice> Open(const AudioDeviceOptions& options = {});
    static bool HasOpenAL(); // whether this build can play through OpenAL
};

} // namespace engine
