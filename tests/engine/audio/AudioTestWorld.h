/*
 * Gives an audio test a world whose audio service plays into a headless device that the test can
 * inspect, with a mixer holding two groups. Sources are made in the one scene, and the test moves
 * time on by stepping the driver.
 */
#pragma once
// A world stepped by hand with a headless audio device and the game's mixer, for the audio tests
// and benchmarks.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace audiotest {

// A mono clip of a constant sample value.
inline std::unique_ptr<engine::AudioClip> ConstantClip(std::string name, int sampleRate, float seconds,
                                                       int16_t value = 16384) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.25 s at 22050 Hz is 5512.5, which
    // becomes 5513 frames.
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(sampleRate) + 0.5f);
    return engine::AudioClip::FromSamples(std::move(name), 1, sampleRate,
                                          std::vector<int16_t>(frames, value));
}

class AudioTestWorld {
public:
    explicit AudioTestWorld(float frameTime = 0.1f, engine::HeadlessAudioDevice::Options options = {})
        : driver(frameTime), scene(driver.GetWorld().CreateScene("AudioTest")),
          audio(driver.GetWorld().GetService<engine::AudioSystem>()) {
        auto owned = std::make_unique<engine::HeadlessAudioDevice>(options);
        // Taken before the move, which leaves owned empty.
        device = owned.get();
        audio.SetDevice(std::move(owned));
        mixer.ExposeVolume("MainVolume", mixer.GetMaster());
        mixer.ExposeVolume("BGMVolume", *music);
    }

    engine::AudioSource* MakeSource(const std::string& name, engine::Entity* parent = nullptr) {
        return scene->CreateEntity(name, parent)->AddComponent<engine::AudioSource>();
    }
    void Step() { driver.Step(); }
    void Steps(int frames) { driver.StepFrames(frames); }

    // Must stay the first member: scene and audio are initialised from it, and being destroyed
    // last it outlives the mixer.
    engine::HeadlessDriver driver;
    engine::Scene* scene;
    engine::AudioSystem& audio;
    engine::HeadlessAudioDevice* device = nullptr;
    engine::AudioMixer mixer{"GameMixer"};
    // Declared after mixer because the initialiser calls it; the constructor body then relies on
    // this pointer.
    engine::AudioMixerGroup* music = mixer.AddGroup("Music");
    engine::AudioMixerGroup* effects = mixer.AddGroup("Effects");
};

} // namespace audiotest
