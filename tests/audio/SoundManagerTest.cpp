// The sound manager: the decibel mapping, music fades and their sequencing, the one-shot pool.
#include "audio/SoundEvent.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using GameManagers::SoundManager;

TEST(SoundManagerVolume, MapsVolumesToDecibelsInSinglePrecision) {
    struct Case {
        float volume, decibels;
    };
    for (Case c : {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.75f, -2.4988f}, Case{0.0f, -80.0f}, Case{-3.0f, -80.0f},
                   Case{0.00005f, -80.0f}, Case{2.0f, 0.0f}, Case{NAN, -80.0f}})
        EXPECT_NEAR(SoundManager::VolumeToDecibels(c.volume), c.decibels, 1e-3f) << c.volume;
    EXPECT_NEAR(SoundManager::DecibelsToVolume(-80.0f), 0.0001f, 1e-9f);
}

struct SoundManagerTest : ::testing::Test {
    engine::HeadlessDriver driver{0.01f};
    engine::HeadlessAudioDevice* device = nullptr;
    engine::AudioMixer mixer{"GameMixer"};
    engine::AudioMixerGroup* music = mixer.AddGroup("Music");
    engine::AudioMixerGroup* effects = mixer.AddGroup("Effects");
    engine::AudioMixerGroup* voices = mixer.AddGroup("Voices");
    FloatVariable volume{"MasterVolume"};
    SoundEvent uiSounds, otherSounds;
    std::unique_ptr<engine::AudioClip> menu = Clip("menu", 4.0), game = Clip("game", 4.0), tap = Clip("tap", 0.5);
    SoundManager* manager = nullptr;
    engine::Entity* root = nullptr;

    static std::unique_ptr<engine::AudioClip> Clip(const char* name, double seconds) {
        return engine::AudioClip::FromSamples(name, 1, 1000, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 1000));
    }
    SoundManagerTest() {
        auto headless = std::make_unique<engine::HeadlessAudioDevice>();
        device = headless.get();
        driver.GetWorld().GetService<engine::AudioSystem>().SetDevice(std::move(headless));
        mixer.ExposeVolume("MainVolume", mixer.GetMaster());
        mixer.ExposeVolume("BGMVolume", *music);
        uiSounds.SetName("UiSounds");
        uiSounds.mixerGroup = effects;
        otherSounds.mixerGroup = voices;

        engine::Scene* scene = driver.GetWorld().CreateScene("Audio");
        root = scene->CreateEntity("SoundManager");
        root->SetActive(false);
        auto* bgm = scene->CreateEntity("BGM", root)->AddComponent<engine::AudioSource>();
        bgm->SetOutputGroup(music);
        bgm->SetLoop(true);
        engine::Entity* pool = scene->CreateEntity("Pool", root);
        manager = root->AddComponent<SoundManager>();
        manager->mixer = &mixer;
        manager->maxVolumeHolder = &volume;
        manager->menuBGM = menu.get();
        manager->inGameBGM = game.get();
        manager->BGMSource = bgm;
        manager->soundEvents = {engine::Handle<SoundEvent>(&uiSounds), engine::Handle<SoundEvent>(&otherSounds)};
        for (int i = 0; i < 2; ++i)
            manager->additiveAudioSourcePool.emplace_back(scene->CreateEntity("Source", pool)->AddComponent<engine::AudioSource>());
        root->SetActive(true);
        driver.Step();
    }
    float Db(const char* parameter) {
        float db = 123.0f;
        mixer.GetFloat(parameter, db);
        return db;
    }
    engine::AudioSource& Bgm() { return *manager->BGMSource.Get(); }
};

TEST_F(SoundManagerTest, StartsWithSilentMusicAndFollowsTheMasterVolume) {
    EXPECT_FLOAT_EQ(Db("BGMVolume"), -80.0f);
    EXPECT_FLOAT_EQ(Db("MainVolume"), 0.0f) << "registering does not apply the current value";
    volume.SetValue(0.5f);
    EXPECT_NEAR(Db("MainVolume"), -6.0206f, 1e-3f);
    EXPECT_NEAR(manager->GetCurrentVolume("MainVolume"), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(manager->GetCurrentVolume("NoSuchParameter"), 1.0f);
}

TEST_F(SoundManagerTest, PlayStartsTheTrackAfterTheDelayAndFadesItIn) {
    manager->PlayMenuBGM();
    driver.StepFrames(4); // 0.04 s
    EXPECT_FALSE(Bgm().IsPlaying());
    driver.StepFrames(2);
    EXPECT_TRUE(Bgm().IsPlaying());
    EXPECT_EQ(Bgm().GetClip(), menu.get());
    EXPECT_LT(Db("BGMVolume"), -1.0f);
    driver.StepFrames(32); // past 0.05 + 0.3 s
    EXPECT_FLOAT_EQ(Db("BGMVolume"), 0.0f);
}

TEST_F(SoundManagerTest, StopThenPlayAtOnceEndsTheFadeOutFirstThenFadesTheNewTrackIn) {
    manager->PlayInGameBGM();
    driver.StepFrames(40);
    ASSERT_TRUE(Bgm().IsPlaying());
    manager->StopCurrentBGM();
    manager->PlayMenuBGM();
    EXPECT_FLOAT_EQ(Db("BGMVolume"), -80.0f) << "the fade-out jumped to its end";
    EXPECT_FALSE(Bgm().IsPlaying()) << "and its completion stopped the music";
    driver.StepFrames(6);
    EXPECT_TRUE(Bgm().IsPlaying());
    EXPECT_EQ(Bgm().GetClip(), menu.get());
}

TEST_F(SoundManagerTest, TwoPlaysWithinTheDelayPlayOnlyTheSecondTrack) {
    manager->PlayInGameBGM();
    driver.StepFrames(2);
    manager->PlayMenuBGM();
    driver.StepFrames(40);
    EXPECT_EQ(Bgm().GetClip(), menu.get());
    for (const auto& e : device->GetEvents()) {
        if (e.kind == engine::HeadlessAudioDevice::EventKind::Started) {
            EXPECT_NE(e.clip, "game") << "the first track never started";
        }
    }
}

TEST_F(SoundManagerTest, PoolClaimsUngroupedSourcesAndGrowsByCopyingTheFirst) {
    engine::AudioSource* a = uiSounds.Raise(tap.get());
    engine::AudioSource* b = uiSounds.Raise(tap.get());
    engine::AudioSource* c = uiSounds.Raise(tap.get());
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_EQ(manager->additiveAudioSourcePool.size(), 3u);
    EXPECT_EQ(c->GetEntity().GetParent(), a->GetEntity().GetParent()) << "the copy stands beside the first";
    EXPECT_EQ(a->GetOutputGroup(), effects) << "claimed by the first group asked for";
    EXPECT_EQ(c->GetOutputGroup(), effects);

    driver.StepFrames(60); // every tap has ended
    engine::AudioSource* other = otherSounds.Raise(tap.get());
    EXPECT_EQ(manager->additiveAudioSourcePool.size(), 4u) << "sources of another group are never taken";
    EXPECT_EQ(other->GetOutputGroup(), voices);
    EXPECT_EQ(uiSounds.Raise(tap.get()), a) << "an idle source of the group is reused";
}

TEST_F(SoundManagerTest, DestroyedManagerDetachesFromItsEventsAndVariable) {
    driver.GetWorld().Destroy(root);
    engine::LogCapture log;
    EXPECT_EQ(uiSounds.Raise(tap.get()), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Nobody's listening to UiSounds..."));
    volume.SetValue(0.2f); // nobody registered: nothing happens
}

} // namespace
