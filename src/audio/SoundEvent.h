#pragma once
// A route for sounds: the mixer group through which its clips are heard, and, at run time, the
// players attached to it (the sound manager attaches itself). Raising it plays a clip on every
// attached player and gives back the source the last one used.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"

#include <cstdint>
#include <functional>
#include <vector>

class SoundEvent : public engine::DataAsset {
public:
    using Player = std::function<engine::AudioSource*(engine::AudioClip* clip, engine::AudioMixerGroup* mixerGroup)>;
    struct AttachedPlayer {
        int32_t key;   // who attached it, for removal
        Player play;
    };

    engine::Handle<engine::AudioMixerGroup> mixerGroup;
    std::vector<AttachedPlayer> onSoundPlay; // run time only

    // Plays `clip` on every attached player, in the order attached; the last one's source. With
    // no player: a warning "Nobody's listening to <name>..." and nullptr.
    engine::AudioSource* Raise(engine::AudioClip* clip);
    void AddPlayer(int32_t key, Player player);
    void RemovePlayer(int32_t key);

    static void Reflect(engine::TypeBuilder<SoundEvent>& t);
};
