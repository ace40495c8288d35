/*
 * Passes a clip to each attached player together with this event's mixer group; players are told
 * apart by key.
 */
#include "src/audio/SoundEvent.h"

#include "engine/core/Log.h"

#include <algorithm>

engine::AudioSource* SoundEvent::Raise(engine::AudioClip* clip) {
    if (onSoundPlay.empty()) {
        engine::Log::Warning("Nobody's listening to " + GetName() + "...", this);
        return nullptr;
    }
    engine::AudioSource* last = nullptr;
    // The count is fixed at the start, so a player attached during the call does not get this
    // clip; the size is checked again because the list may shrink meanwhile.
    const std::size_t count = onSoundPlay.size();
    for (std::size_t i = 0; i < count && i < onSoundPlay.size(); ++i) {
        Player play = onSoundPlay[i].play; // a player may detach itself while it plays
        last = play(clip, mixerGroup.Get());
    }
    return last;
}

void SoundEvent::AddPlayer(int32_t key, Player player) { onSoundPlay.push_back(AttachedPlayer{key, std::move(player)}); }

void SoundEvent::RemovePlayer(int32_t key) {
    // Removes one entry per call, the oldest with this key; an unknown key changes nothing.
    auto it = std::find_if(onSoundPlay.begin(), onSoundPlay.end(), [&](const AttachedPlayer& p) { return p.key == key; });
    if (it != onSoundPlay.end())
        onSoundPlay.erase(it);
}

void SoundEvent::Reflect(engine::TypeBuilder<SoundEvent>& t) { t.Field("mixerGroup", &SoundEvent::mixerGroup); }
