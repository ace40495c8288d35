#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

template <>
struct StoredRecord<AudioMixerGroupSpec> : std::true_type {};
template <>
struct StoredRecord<AudioMixerParameterSpec> : std::true_type {};

class AudioReflection {
public:
    static void RegisterAll() {
        TypeRegistry::Register<AudioClip>("AudioClip", [](TypeBuilder<AudioClip>&) {});
        TypeRegistry::Register<AudioMixerGroupSpec>("AudioMixerGroupSpec", [](TypeBuilder<AudioMixerGroupSpec>& t) {
            t.Field("name", &AudioMixerGroupSpec::name);
            t.Field("parent", &AudioMixerGroupSpec::parent);
        });
        TypeRegistry::Register<AudioMixerParameterSpec>("AudioMixerParameterSpec",
                                                        [](TypeBuilder<AudioMixerParameterSpec>& t) {
                                                            t.Field("parameter", &AudioMixerParameterSpec::parameter);
                                                            t.Field("group", &AudioMixerParameterSpec::group);
                                                        });
        TypeRegistry::Register<AudioMixer>("AudioMixer", [](TypeBuilder<AudioMixer>& t) {
            t.Field("groups", &AudioMixer::groups);
            t.Field("exposedVolumes", &AudioMixer::exposedVolumes);
        });
        TypeRegistry::Register<AudioSource>("AudioSource", [](TypeBuilder<AudioSource>& t) {
            t.Field("clip", &AudioSource::clip_);
            t.Field("outputGroup", &AudioSource::group_);
            t.Field("loop", &AudioSource::loop_);
            t.Field("volume", &AudioSource::volume_);
            t.EntryPoint("Play", &AudioSource::Play);
            t.EntryPoint("Stop", &AudioSource::Stop);
        });
    }
};

void RegisterAudioTypes() { AudioReflection::RegisterAll(); }

} // namespace engine
