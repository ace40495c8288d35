#pragma once
// One clip and the event that plays it (the tap sounds of boxes and letter buttons).
#include "src/audio/SoundEvent.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/DataAsset.h"
#include "engine/reflection/TypeBuilder.h"

class SoundInfo : public engine::DataAsset {
public:
    engine::Handle<SoundEvent> soundEvent;
    engine::Handle<engine::AudioClip> toPlay;

    void Play(); // with both set: soundEvent.Raise(toPlay); otherwise nothing

    static void Reflect(engine::TypeBuilder<SoundInfo>& t) {
        t.Field("soundEvent", &SoundInfo::soundEvent);
        t.Field("toPlay", &SoundInfo::toPlay);
        t.EntryPoint("Play", &SoundInfo::Play);
    }
};
