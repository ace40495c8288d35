// Sound events, sound info, the volume slider and the stored master volume.
#include "src/audio/PreferencesManager.h"
#include "src/audio/SoundEvent.h"
#include "src/audio/SoundInfo.h"
#include "src/audio/SoundManager.h"
#include "src/audio/VolumeSlider.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

namespace {

TEST(SoundEvent, WarnsOnceWithTheExactTextWhenNobodyListens) {
    engine::LogCapture log;
    SoundEvent event;
    event.SetName("TapSounds");
    EXPECT_EQ(event.Raise(nullptr), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].message, "Nobody's listening to TapSounds...");
}

TEST(SoundEvent, EveryPlayerPlaysInOrderAndTheLastOnesSourceIsReturned) {
    engine::HeadlessDriver driver;
    engine::Entity* e = driver.GetWorld().CreateScene("S")->CreateEntity("E");
    auto* first = e->AddComponent<engine::AudioSource>();
    auto* second = e->AddComponent<engine::AudioSource>();
    SoundEvent event;
    std::vector<int> order;
    event.AddPlayer(1, [&](engine::AudioClip*, engine::AudioMixerGroup*) { order.push_back(1); return first; });
    event.AddPlayer(2, [&](engine::AudioClip*, engine::AudioMixerGroup*) { order.push_back(2); return second; });
    EXPECT_EQ(event.Raise(nullptr), second);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    event.RemovePlayer(2);
    EXPECT_EQ(event.Raise(nullptr), first);
}

TEST(SoundInfo, PlaysOnlyWithBothClipAndEvent) {
    engine::LogCapture log;
    SoundEvent event;
    int played = 0;
    event.AddPlayer(1, [&](engine::AudioClip*, engine::AudioMixerGroup*) -> engine::AudioSource* { ++played; return nullptr; });
    auto clip = engine::AudioClip::FromSamples("tap", 1, 1000, std::vector<int16_t>(10, 0));
    SoundInfo info;
    info.Play();
    info.soundEvent = &event;
    info.Play();
    info.toPlay = clip.get();
    info.Play();
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(log.Entries().empty());
}

// The master volume's round trip: store, slider, mixer.
struct VolumeTest : ::testing::Test {
    std::string prefsFile = (std::filesystem::temp_directory_path() /
                             ("melodex-volume-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat"))
                                .string();
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    void Clean() {
        for (const char* suffix : {"", ".journal"})
            std::filesystem::remove(prefsFile + suffix);
    }

    struct Game {
        engine::HeadlessDriver driver;
        engine::AudioMixer mixer{"GameMixer"};
        FloatVariable volume{"MasterVolume"};
        Melodex::PreferencesManager* prefs = nullptr;
        VolumeSlider* volumeSlider = nullptr;
        engine::Slider* slider = nullptr;
        explicit Game(engine::PreferenceStore& store) {
            driver.GetWorld().GetService<engine::PreferenceService>().SetStore(&store);
            mixer.ExposeVolume("MainVolume", mixer.GetMaster());
            engine::Scene* scene = driver.GetWorld().CreateScene("Main");
            engine::Entity* e = scene->CreateEntity("Audio");
            e->SetActive(false); // as a scene file builds it: fields first, hooks after
            auto* manager = e->AddComponent<GameManagers::SoundManager>();
            manager->mixer = &mixer;
            manager->maxVolumeHolder = &volume;
            prefs = e->AddComponent<Melodex::PreferencesManager>();
            prefs->volumeVariable = &volume;
            e->SetActive(true);
            engine::Entity* s = scene->CreateEntity("Slider");
            slider = s->AddComponent<engine::Slider>();
            volumeSlider = s->AddComponent<VolumeSlider>();
            volumeSlider->maxVolumeHolder = &volume;
            volumeSlider->slider = slider;
            slider->onValueChanged.AddListener(engine::Callback<float>::Bind<&VolumeSlider::ValueChanged>(volumeSlider));
            driver.Step();
        }
        ~Game() { driver.GetWorld().GetService<engine::PreferenceService>().SetStore(nullptr); }
        float MainDb() {
            float db = 0;
            mixer.GetFloat("MainVolume", db);
            return db;
        }
    };
};

TEST_F(VolumeTest, FirstStartUsesTheDefaultAndWritesNothingUntilTheVolumeChanges) {
    engine::MemoryPreferenceStore store;
    Game game(store);
    EXPECT_FLOAT_EQ(game.volume.Value(), 0.75f);
    EXPECT_NEAR(game.MainDb(), -2.4988f, 1e-3f);
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_EQ(store.FlushCount(), 0);
}

TEST_F(VolumeTest, TheSliderDrivesTheMixerAndTheStoreAcrossARestart) {
    {
        engine::FilePreferenceStore store(prefsFile);
        Game game(store);
        game.volumeSlider->Initialize();
        EXPECT_FLOAT_EQ(game.slider->GetValue(), 0.75f);
        game.slider->SetValue(0.0f);
        EXPECT_FLOAT_EQ(game.volume.Value(), 0.0f);
        EXPECT_FLOAT_EQ(game.MainDb(), -80.0f);
    }
    engine::FilePreferenceStore reopened(prefsFile);
    EXPECT_FLOAT_EQ(reopened.GetFloat("volume", -1.0f), 0.0f);
    Game again(reopened);
    EXPECT_FLOAT_EQ(again.volume.Value(), 0.0f);
    EXPECT_FLOAT_EQ(again.MainDb(), -80.0f);
}

TEST_F(VolumeTest, SettingTheSliderToTheCurrentValueChangesNothing) {
    engine::MemoryPreferenceStore store;
    Game game(store);
    int calls = 0;
    game.volume.Register(engine::Callback<float>::FromFunction(99, [&](float) { ++calls; }), 99);
    game.volumeSlider->ValueChanged(0.75f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(store.FlushCount(), 0);
}

TEST_F(VolumeTest, AStoredVolumeThatIsNoVolumeIsTreatedAsAbsentWithAWarning) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -0.5f, 7.0f}) {
        engine::MemoryPreferenceStore store;
        store.SetFloat("volume", bad);
        engine::LogCapture log;
        Game game(store);
        EXPECT_FLOAT_EQ(game.volume.Value(), 0.75f) << bad;
        EXPECT_TRUE(std::isfinite(game.MainDb()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"volume\"")) << bad;
    }
}

} // namespace
