#pragma once
// clang-format off
// engine/audio: sound clips, an audio mixer with groups and exposed decibel parameters, audio
// sources, and the devices they play on.
//
//   engine::AudioSystem& audio = world.GetService<engine::AudioSystem>();
//   audio.SetDevice(engine::AudioDeviceFactory::Open());     // OpenAL, or headless with one warning
//
//   auto clip = engine::AudioClipLoader::LoadFile("content/sounds/tap.ogg"); // WAV or Ogg Vorbis
//   engine::AudioMixer mixer("GameMixer");                   // group "Master"
//   engine::AudioMixerGroup* effects = mixer.AddGroup("Effects");
//   mixer.ExposeVolume("MainVolume", mixer.GetMaster());
//   mixer.SetFloat("MainVolume", -6.0f);                     // decibels; gain = 10^(dB/20)
//
//   auto* source = entity->AddComponent<engine::AudioSource>();
//   source->SetClip(clip.get());
//   source->SetOutputGroup(effects);
//   source->Play();                                          // heard at volume × Effects × Master
//
// Pieces
//   AudioClip, AudioClipLoader   decoded samples (16-bit), from files or bytes; failures give silence;
//                                an Ogg sound longer than 10 s (music) stays encoded until it plays
//   WavReader, VorbisReader      the two decoders (our own WAV reader; stb_vorbis); every declared
//                                length, channel count and rate is checked against the file first,
//                                and a sound decoded at once holds at most 2^25 samples
//   VorbisStream                 Ogg Vorbis decoded a piece at a time, for the voices of encoded sounds
//   AudioMixer, AudioMixerGroup  the group tree and its exposed volume parameters
//   Decibels                     dB <-> linear gain
//   AudioSource                  the component that plays a clip through a group
//   AudioSystem                  the world service that drives sources and holds the device
//   AudioDevice                  the back-end interface; HeadlessAudioDevice here, and in openal/
//                                (a target of its own, linked by front-ends) OpenALAudioDevice and
//   AudioDeviceFactory           OpenAL with a fallback to headless
//
// Depends on engine/core, engine/reflection and engine/assets (clips and mixers as content, the
// sources' stored fields), stb_vorbis (private), and for openal/ on OpenAL, where the build has it.
// It does not do: positional (3D) sound, pitch, effects or sends, streaming from disk (an encoded
// sound is held in memory, decoded on the main loop as it plays), more than two channels,
// compressed WAV. Main loop only.
// clang-format on
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Decibels.h"
#include "engine/audio/HeadlessAudioDevice.h"
