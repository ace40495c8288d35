/*
 * Registers the audio types by name, the two authored records ahead of the mixer that holds
 * vectors of them.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

class AudioReflection {
public:
    static void RegisterAll() {
        // The empty function declares no stored fields for a clip; the other types are registered
        // without a function here.
        TypeRegistry::Register<AudioClip>("AudioClip", [](TypeBuilder<AudioClip>&) {});
        TypeRegistry::Register<AuthoredMixerGroup>("AuthoredMixerGroup");
        TypeRegistry::Register<AuthoredMixerParameter>("AuthoredMixerParameter");
        TypeRegistry::Register<AudioMixer>("AudioMixer");
        TypeRegistry::Register<AudioSource>("AudioSource");
    }
};

void RegisterAudioTypes() { AudioReflection::RegisterAll(); }

} // namespace engine
