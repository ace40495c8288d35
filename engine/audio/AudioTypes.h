#pragma once
// Registers the audio types with the engine's type registry: "AudioClip", "AudioMixer" (with its
// records "AuthoredMixerGroup" and "AuthoredMixerParameter") and the component "AudioSource"
// (clip, outputGroup as "mixer.asset.json#Group", loop, volume). Call once at start-up.
namespace engine {

void RegisterAudioTypes();

} // namespace engine
