// The settings on the real content, played headless through pointers and keys on a phone-shaped
// screen: the music and effects sliders heard apart on the headless audio device, the mute switch
// silencing both while the sliders keep their values, "Show frame rate" and F3 showing the frame
// counter; each kept across a restart.
#include "MenusRun.h"

#include "engine/core/LogCapture.h"
#include "src/audio/SoundEvent.h"
#include "src/shared_state/BoolVariable.h"
#include "src/shared_state/FloatVariable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using e2e::MenusRun;

struct SettingsScreen : ::testing::Test {
    std::string prefsFile = FreshPrefsFile();
    engine::LogCapture log;
    ~SettingsScreen() override { std::filesystem::remove_all(std::filesystem::path(prefsFile).parent_path()); }
    void ExpectNoLog() {
        for (const auto& e : log.Entries())
            ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
    }
};

TEST_F(SettingsScreen, MusicAndEffectsAreHeardApartMuteSilencesBothAndAllIsKept) {
    const std::unique_ptr<engine::AudioClip> chime =
        engine::AudioClip::FromSamples("chime", 1, 1000, std::vector<int16_t>(60000, 1000)); // a minute
    {
        MenusRun run(prefsFile);
        run.Start();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(run.game.driver.RunUntil([&] { return run.Plays("Tracks"); }, 300)) << "the menu's music";
        run.game.driver.StepFrames(20); // faded in
        // An effect that lasts: through the UI's sound event, as a tap's sound goes.
        run.Asset<SoundEvent>("audio/events/UiSounds.asset.json")->Raise(chime.get());
        run.game.driver.StepFrames(1);
        EXPECT_NEAR(run.Gain("Tracks"), 0.75f, 1e-3f);
        EXPECT_NEAR(run.Gain("Effects"), 0.75f, 1e-3f);

        run.Tap("Menus/MainMenu/Frame/Settings");
        run.Screen("Menus/Settings");
        EXPECT_EQ(run.TextOf("Menus/Settings/Frame/Dialog/VolumeLabel"), "Music");
        EXPECT_EQ(run.TextOf("Menus/Settings/Frame/Dialog/VolumeValue"), "75%");
        EXPECT_EQ(run.TextOf("Menus/Settings/Frame/Dialog/EffectsValue"), "75%");
        // A press at the effects track's left end: the effects go silent, the music plays on.
        const engine::Rect track =
            run.Find("Menus/Settings/Frame/Dialog/Effects/Track")->GetComponent<engine::RectTransform>()->GetScreenRect();
        run.Tap(glm::vec2(track.x + 4.0f, track.y + track.height * 0.5f));
        EXPECT_EQ(run.TextOf("Menus/Settings/Frame/Dialog/EffectsValue"), "0%");
        EXPECT_LE(run.Gain("Effects"), 1e-4f);
        EXPECT_NEAR(run.Gain("Tracks"), 0.75f, 1e-3f) << "the music keeps its volume";
        // Up twice moves the effects; Left once the music.
        run.Key(engine::Key::Up);
        run.Key(engine::Key::Up);
        run.Key(engine::Key::Left);
        EXPECT_EQ(run.TextOf("Menus/Settings/Frame/Dialog/EffectsValue"), "20%");
        EXPECT_EQ(run.TextOf("Menus/Settings/Frame/Dialog/VolumeValue"), "65%");
        EXPECT_NEAR(run.Gain("Effects"), 0.2f, 1e-3f);
        EXPECT_NEAR(run.Gain("Tracks"), 0.65f, 1e-3f);
        // Mute: both silent, both sliders as they were.
        run.Tap("Menus/Settings/Frame/Dialog/Mute");
        EXPECT_TRUE(run.Asset<BoolVariable>("variables/IsMuted.asset.json")->Value());
        EXPECT_LE(run.Gain("Effects"), 1e-4f);
        EXPECT_LE(run.Gain("Tracks"), 1e-4f);
        EXPECT_EQ(run.TextOf("Menus/Settings/Frame/Dialog/EffectsValue"), "20%");
        EXPECT_EQ(run.TextOf("Menus/Settings/Frame/Dialog/VolumeValue"), "65%");
        EXPECT_EQ(run.game.prefs.GetInt("mute", -1), 1) << "kept at once";
        run.Tap("Menus/Settings/Frame/Dialog/Done");
        run.Screen("Menus/MainMenu");
    }
    // A restart: muted still, each volume as left.
    MenusRun again(prefsFile);
    again.Start();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(again.game.driver.RunUntil([&] { return again.Plays("Tracks"); }, 300));
    again.game.driver.StepFrames(20);
    EXPECT_LE(again.Gain("Tracks"), 1e-4f) << "the music starts muted";
    EXPECT_NEAR(again.Asset<FloatVariable>("variables/MusicVolume.asset.json")->Value(), 0.65f, 1e-5f);
    EXPECT_NEAR(again.Asset<FloatVariable>("variables/EffectsVolume.asset.json")->Value(), 0.2f, 1e-5f);
    again.Key(engine::Key::S);
    again.Screen("Menus/Settings");
    EXPECT_TRUE(again.Find("Menus/Settings/Frame/Dialog/Mute")->GetComponent<engine::Toggle>()->GetIsOn());
    again.Tap("Menus/Settings/Frame/Dialog/Mute");
    EXPECT_NEAR(again.Gain("Tracks"), 0.65f, 1e-3f) << "unmuted at the slider's volume";
    ExpectNoLog();
}

TEST_F(SettingsScreen, TheFrameCounterShowsWithTheSettingOrF3AndTheSettingIsKept) {
    {
        MenusRun run(prefsFile);
        run.Start();
        if (HasFatalFailure())
            return;
        engine::Entity* counter = run.menus->FindByPath("Tools/FrameRate");
        ASSERT_NE(counter, nullptr);
        EXPECT_FALSE(counter->IsActiveInHierarchy()) << "off on a fresh file";
        run.Key(engine::Key::F3);
        EXPECT_TRUE(counter->IsActiveInHierarchy());
        run.game.driver.StepFrames(10); // a refresh: 1 / the driver's 1/30 s
        EXPECT_EQ(run.menus->FindByPath("Tools/FrameRate/Label")->GetComponent<engine::Text>()->GetText(), "FPS: 30");
        EXPECT_EQ(run.game.prefs.GetInt("showFrameRate", -1), 1);
        // The settings' switch shows what F3 did, and turns it off again.
        run.Key(engine::Key::S);
        run.Screen("Menus/Settings");
        auto* toggle = run.Find("Menus/Settings/Frame/Dialog/FrameRate")->GetComponent<engine::Toggle>();
        EXPECT_TRUE(toggle->GetIsOn());
        run.Tap("Menus/Settings/Frame/Dialog/FrameRate");
        EXPECT_FALSE(counter->IsActiveInHierarchy());
        EXPECT_EQ(run.game.prefs.GetInt("showFrameRate", -1), 0);
        run.Key(engine::Key::F3); // over the settings too; the switch follows
        EXPECT_TRUE(counter->IsActiveInHierarchy());
        EXPECT_TRUE(toggle->GetIsOn());
        run.Tap("Menus/Settings/Frame/Dialog/Done");
        run.Screen("Menus/MainMenu");
    }
    MenusRun again(prefsFile);
    again.Start();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(again.menus->FindByPath("Tools/FrameRate")->IsActiveInHierarchy()) << "kept across a restart";
    again.Key(engine::Key::F3);
    EXPECT_FALSE(again.menus->FindByPath("Tools/FrameRate")->IsActiveInHierarchy());
    ExpectNoLog();
}

} // namespace
