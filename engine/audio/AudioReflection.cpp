#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

template <>
struct StoredRecord<AuthoredMixerGroup> : std::true_type {};
template <>
struct StoredRecord<AuthoredMixerParameter> : std::true_type {};

class AudioReflection {
public:
    static void RegisterAll() {
        TypeRegistry::Register<AudioClip>("AudioClip", [](TypeBuilder<AudioClip>&) {});
        TypeRegistry::Register<AuthoredMixerGroup>("AuthoredMixerGroup", [](TypeBuilder<AuthoredMixerGroup>& t) {
            t.Field("name", &AuthoredMixerGroup::name);
            t.Field("parent", &AuthoredMixerGroup::parent);
        });
        TypeRegistry::Register<AuthoredMixerParameter>("AuthoredMixerParameter",
                                                        [](TypeBuilder<AuthoredMixerParameter>& t) {
                                                            t.Field("parameter", &AuthoredMixerParameter::parameter);
                                                            t.Field("group", &AuthoredMixerParameter::group);
                                                        });
        TypeRegistry::Register<AudioMixer>("AudioMixer", [](TypeBuilder<AudioMixer>& t) {
            t.Field("groups", &AudioMixer::groups);
            t.Field("exposedVolumes", &AudioMixer::exposedVolumes);
        });
        TypeRegistry::Register<AudioSource>("AudioSource", [](TypeBuilder<AudioSource>& t) {
            t.Field("clip", &AudioSource::clip_);
            t.Field("outputGroup", &AudioSource::group_);
            t.Field("loop", &AudioSource::loop_);
            t.Field("volume", &AudioSource::volume_, 0.0f, 1.0f);
            t.EntryPoint("Play", &AudioSource::Play);
            t.EntryPoint("Stop", &AudioSource::Stop);
        });
    }
};

void RegisterAudioTypes() { AudioReflection::RegisterAll(); }

} // namespace engine
