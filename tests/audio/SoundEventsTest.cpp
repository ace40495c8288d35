// Sound events, sound info, the volume slider and the stored settings: the music and effects
// volumes and the mute switch.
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

// Expected decibels by the manager's own conversion, so the checks that use it are about which
// group a volume reaches, not about the formula. For 0.3 it gives about -10.46 dB.
float SoundManagerDb(float volume) { return GameManagers::SoundManager::VolumeToDecibels(volume); }

TEST(SoundEvent, WarnsOnceWithTheExactTextWhenNobodyListens) {
    engine::LogCapture log;
    SoundEvent event;
    event.SetName("TapSounds");
    EXPECT_EQ(event.Raise(nullptr), nullptr);
    // An ASSERT, because the next lines index the first entry and must not run on an empty log.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].message, "Nobody's listening to TapSounds...");
}

// The two players return different sources, so the result tells whose was handed back, while
// `order` proves that both ran. Once player 2 is removed, player 1 is the last one and its source
// is returned.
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

// Plays with neither field set, then with the event alone, then with both, and only the third
// reaches the player. The empty log shows that an incomplete info stays silent and does not raise
// the event without a clip.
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

// The settings' round trip: store, slider, mixer. The music volume drives the music group, the
// effects volume the effects group, the mute switch the master; an old file's single volume
// starts both.
struct VolumeTest : ::testing::Test {
    // The test's name keeps the tests' files apart. The initializer runs when the fixture is built
    // for a test, so current_test_info() is already set.
    std::string prefsFile = (std::filesystem::temp_directory_path() /
                             ("melodex-volume-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat"))
                                .string();
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    // Runs before each test as well as after it, so that a file or journal left by an aborted run
    // cannot pass for stored settings.
    void Clean() {
        for (const char* suffix : {"", ".journal"})
            std::filesystem::remove(prefsFile + suffix);
    }

    // The whole chain in one world: the preferences component fills the variables from the store,
    // the manager carries them to the mixer, and the slider is bound to the music volume alone.
    // The store must outlive the Game, as the service holds its address until the destructor.
    struct Game {
        engine::HeadlessDriver driver;
        engine::AudioMixer mixer{"GameMixer"};
        FloatVariable volume{"MusicVolume"};
        FloatVariable effects{"EffectsVolume"};
        BoolVariable muted{"IsMuted"};
        Melodex::PreferencesManager* prefs = nullptr;
        VolumeSlider* volumeSlider = nullptr;
        engine::Slider* slider = nullptr;
        explicit Game(engine::PreferenceStore& store) {
            driver.GetWorld().GetService<engine::PreferenceService>().SetStore(&store);
            // Mute works on the master's parameter, the two volumes on the groups below it, so
            // each can change without touching the others.
            mixer.ExposeVolume("MainVolume", mixer.GetMaster());
            mixer.ExposeVolume("MusicVolume", *mixer.AddGroup("Music"));
            mixer.ExposeVolume("EffectsVolume", *mixer.AddGroup("Effects"));
            engine::Scene* scene = driver.GetWorld().CreateScene("Main");
            engine::Entity* e = scene->CreateEntity("Audio");
            e->SetActive(false); // as a scene file builds it: fields first, hooks after
            auto* manager = e->AddComponent<GameManagers::SoundManager>();
            manager->mixer = &mixer;
            manager->musicVolumeHolder = &volume;
            manager->effectsVolumeHolder = &effects;
            manager->muteHolder = &muted;
            // Shares its three variables with the manager; neither component refers to the other.
            // Registering with a variable does not apply its current value, so a loaded setting
            // reaches the mixer only when it is set while the manager is listening.
            prefs = e->AddComponent<Melodex::PreferencesManager>();
            prefs->musicVolumeVariable = &volume;
            prefs->effectsVolumeVariable = &effects;
            prefs->muteVariable = &muted;
            e->SetActive(true);
            engine::Entity* s = scene->CreateEntity("Slider");
            slider = s->AddComponent<engine::Slider>();
            volumeSlider = s->AddComponent<VolumeSlider>();
            volumeSlider->maxVolumeHolder = &volume;
            volumeSlider->slider = slider;
            slider->onValueChanged.AddListener(engine::Callback<float>::Bind<&VolumeSlider::ValueChanged>(volumeSlider));
            driver.Step();
        }
        // Detaches the store while `driver`, a member, is still alive; the caller's store is
        // destroyed later.
        ~Game() { driver.GetWorld().GetService<engine::PreferenceService>().SetStore(nullptr); }
        float Db(const char* parameter) {
            // A start value no test expects, so a parameter that is never filled in cannot pass
            // for 0 dB.
            float db = 123.0f;
            mixer.GetFloat(parameter, db);
            return db;
        }
        float MusicDb() { return Db("MusicVolume"); }
    };
};

// With an empty store both volumes start at 0.75, which is 20 * log10(0.75) = -2.4988 dB. Applying
// the defaults must not count as a change, or the first start would already write keys and flush.
TEST_F(VolumeTest, FirstStartUsesTheDefaultAndWritesNothingUntilTheVolumeChanges) {
    engine::MemoryPreferenceStore store;
    Game game(store);
    EXPECT_FLOAT_EQ(game.volume.Value(), 0.75f);
    EXPECT_FLOAT_EQ(game.effects.Value(), 0.75f);
    EXPECT_FALSE(game.muted.Value());
    EXPECT_NEAR(game.MusicDb(), -2.4988f, 1e-3f);
    EXPECT_NEAR(game.Db("EffectsVolume"), -2.4988f, 1e-3f);
    EXPECT_FLOAT_EQ(game.Db("MainVolume"), 0.0f);
    for (const char* key : {"musicVolume", "effectsVolume", "mute", "volume"})
        EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(store.FlushCount(), 0);
}

TEST_F(VolumeTest, TheSliderDrivesTheMixerAndTheStoreAcrossARestart) {
    {
        engine::FilePreferenceStore store(prefsFile);
        Game game(store);
        // Copies the variable into the slider. From here a SetValue on the slider goes through
        // ValueChanged to the variable, and from there to the mixer and the store.
        game.volumeSlider->Initialize();
        EXPECT_FLOAT_EQ(game.slider->GetValue(), 0.75f);
        game.slider->SetValue(0.0f);
        EXPECT_FLOAT_EQ(game.volume.Value(), 0.0f);
        EXPECT_FLOAT_EQ(game.MusicDb(), -80.0f);
        EXPECT_NEAR(game.Db("EffectsVolume"), -2.4988f, 1e-3f) << "the effects keep their own volume";
    }
    engine::FilePreferenceStore reopened(prefsFile);
    EXPECT_FLOAT_EQ(reopened.GetFloat("musicVolume", -1.0f), 0.0f);
    // Only the setting that was moved is written. The effects key stays absent, so the next start
    // falls back to 0.75 for it.
    EXPECT_FALSE(reopened.HasKey("effectsVolume"));
    Game again(reopened);
    // A stored 0 is a valid volume and must not be taken for a missing one, which would bring back
    // 0.75.
    EXPECT_FLOAT_EQ(again.volume.Value(), 0.0f);
    EXPECT_FLOAT_EQ(again.MusicDb(), -80.0f);
    EXPECT_FLOAT_EQ(again.effects.Value(), 0.75f);
}

// Each volume looks for its own key first, then the old "volume", then the default. Setting the
// effects to 0.9 writes only their own key, so after the restart the music still reads 0.3 from
// the old one.
TEST_F(VolumeTest, AnOldFilesSingleVolumeStartsBothUntilEachIsSetApart) {
    {
        engine::FilePreferenceStore store(prefsFile);
        store.SetFloat("volume", 0.3f); // as an earlier version kept it
        // The old file has to be complete before the block ends; without it the rest of the test
        // would prove nothing.
        ASSERT_TRUE(store.Flush());
    }
    {
        engine::FilePreferenceStore store(prefsFile);
        Game game(store);
        EXPECT_FLOAT_EQ(game.volume.Value(), 0.3f);
        EXPECT_FLOAT_EQ(game.effects.Value(), 0.3f);
        EXPECT_NEAR(game.Db("EffectsVolume"), SoundManagerDb(0.3f), 1e-4f);
        // Set on the variable directly, with no slider involved: the preferences component stores
        // a change wherever it comes from.
        game.effects.SetValue(0.9f);
    }
    engine::FilePreferenceStore reopened(prefsFile);
    Game again(reopened);
    EXPECT_FLOAT_EQ(again.volume.Value(), 0.3f) << "still from the old volume";
    EXPECT_FLOAT_EQ(again.effects.Value(), 0.9f) << "its own, once set";
}

// Mute moves only "MainVolume" to -80 dB. The groups keep their decibels, so unmuting needs
// nothing restored but the master.
TEST_F(VolumeTest, MuteSilencesTheMasterKeepsBothVolumesAndSurvivesARestart) {
    {
        engine::FilePreferenceStore store(prefsFile);
        Game game(store);
        game.volume.SetValue(0.4f);
        game.muted.SetValue(true);
        EXPECT_FLOAT_EQ(game.Db("MainVolume"), -80.0f);
        EXPECT_NEAR(game.MusicDb(), SoundManagerDb(0.4f), 1e-4f) << "the slider's value stays";
        EXPECT_NEAR(game.Db("EffectsVolume"), -2.4988f, 1e-3f);
    }
    {
        engine::FilePreferenceStore reopened(prefsFile);
        EXPECT_EQ(reopened.GetInt("mute", -1), 1);
        Game again(reopened);
        EXPECT_TRUE(again.muted.Value());
        EXPECT_FLOAT_EQ(again.Db("MainVolume"), -80.0f);
        EXPECT_FLOAT_EQ(again.volume.Value(), 0.4f);
        again.muted.SetValue(false);
        EXPECT_FLOAT_EQ(again.Db("MainVolume"), 0.0f);
    }
    engine::FilePreferenceStore last(prefsFile);
    // Unmuting stores a 0 and does not remove the key; a missing key would read as -1 here.
    EXPECT_EQ(last.GetInt("mute", -1), 0);
}

TEST_F(VolumeTest, SettingTheSliderToTheCurrentValueChangesNothing) {
    engine::MemoryPreferenceStore store;
    Game game(store);
    int calls = 0;
    // Registered after the start, so it counts only what the slider does next and not the loading
    // of the settings.
    game.volume.Register(engine::Callback<float>::FromFunction(99, [&](float) { ++calls; }), 99);
    // The variable already holds 0.75, so neither the listeners nor the store may hear of it.
    game.volumeSlider->ValueChanged(0.75f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(store.FlushCount(), 0);
}

// Twelve games, one for each key and bad value. NaN needs its own case because every ordered
// comparison with it is false, so a test for "below 0 or above 1" would let it through.
TEST_F(VolumeTest, AStoredSettingOutOfItsRangeIsTreatedAsAbsentWithAWarningNamingIt) {
    for (const char* key : {"musicVolume", "effectsVolume", "volume"})
        for (float bad :
             {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -0.5f, 7.0f}) {
            engine::MemoryPreferenceStore store;
            store.SetFloat(key, bad);
            // Made before the Game, because the warning comes while the constructor loads the
            // settings.
            engine::LogCapture log;
            Game game(store);
            EXPECT_FLOAT_EQ(game.volume.Value(), 0.75f) << key << " " << bad;
            EXPECT_FLOAT_EQ(game.effects.Value(), 0.75f) << key << " " << bad;
            EXPECT_TRUE(std::isfinite(game.MusicDb()));
            // The quotes are part of the search, so a warning about "musicVolume" cannot pass for
            // one about "volume".
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("\"") + key + "\"")) << key << bad;
        }
    engine::MemoryPreferenceStore store;
    store.SetInt("mute", 7);
    engine::LogCapture log;
    Game game(store);
    EXPECT_FALSE(game.muted.Value());
    EXPECT_FLOAT_EQ(game.Db("MainVolume"), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The stored \"mute\" is neither 0 nor 1; the sound is not muted"));
}

} // namespace
