#pragma once
// clang-format off
// engine/audio/openal: the real sound output behind engine/audio's AudioDevice interface, and the
// one call front-ends make to get a device. A library target of its own
// (melodex_engine_audio_openal), linked by front-ends; the game and the tests play on the
// HeadlessAudioDevice and never need it.
//
//   AudioDeviceFactory   Open(options): OpenAL where the build has it; else, or when no output
//                        device opens (a machine without a sound card), the headless device,
//                        announced by one warning. It never fails. HasOpenAL() tells the build.
//   OpenALAudioDevice    the device on core OpenAL 1.1: openal-soft on the desktop, emscripten's
//                        OpenAL on Web Audio in the browser; one static buffer per clip's samples
//                        (shared by its voices, freed once nothing holds them), one source per voice
//
//   auto& audio = world.GetService<engine::AudioSystem>();
//   audio.SetDevice(engine::AudioDeviceFactory::Open());         // the system's default output
//
//   engine::AudioDeviceOptions options;
//   options.deviceName = "Headphones";                           // an OpenAL output device by name
//   audio.SetDevice(engine::AudioDeviceFactory::Open(options));  // or options.headless = true
//
// Without OpenAL (MELODEX_AUDIO_OPENAL off, or no OpenAL found) OpenALAudioDevice is left out of
// the build and the factory gives the headless device; code that must know asks HasOpenAL()
// instead of naming the device. Too many voices at once: the extra ones are not heard (one
// warning). Main loop only, like the rest of engine/audio.
//
// Depends on engine/audio (AudioDevice, HeadlessAudioDevice, the clips' samples), engine/core
// (the log) and OpenAL (the desktop's libopenal, or emscripten's -lopenal). Does not: position
// sound in space, change pitch, add effects, stream from disk, capture input, or follow a change
// of the system's default output while running.
// clang-format on
#include "engine/audio/openal/AudioDeviceFactory.h"
#include "engine/audio/openal/OpenALAudioDevice.h"
