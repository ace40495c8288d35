/*
 * Chooses between the OpenAL device and the silent headless one, falling back to the latter with a
 * logged warning.
 */
#include "engine/audio/openal/AudioDeviceFactory.h"

#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Log.h"

#if MELODEX_AUDIO_OPENAL
#include "engine/audio/openal/OpenALAudioDevice.h"
#endif

namespace engine {

bool AudioDeviceFactory::HasOpenAL() {
    // Needs the macro defined as a number in every build: #if reads an undefined name as 0, but
    // this expression would not compile.
    return MELODEX_AUDIO_OPENAL != 0;
}

std::unique_ptr<AudioDevice> AudioDeviceFactory::Open(const AudioDeviceOptions& options) {
    if (options.headless)
        return HeadlessAudioDevice::Silent();
    // For the warning only; OpenAL gets the name as given, empty included.
    const std::string shown = options.deviceName.empty() ? std::string("default") : options.deviceName;
#if MELODEX_AUDIO_OPENAL
    std::string why;
    if (auto device = OpenALAudioDevice::Open(options.deviceName, why))
        return device;
#else
    const std::string why = "this build has no OpenAL support";
#endif
    Log::Warning("Audio output \"" + shown + "\" cannot be opened (" + why +
                 "); playing on the headless device, nothing will be heard");
    return HeadlessAudioDevice::Silent();
}

} // namespace engine
