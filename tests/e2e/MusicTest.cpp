// The first scene starts the menu music once the game has started, through a real OpenAL device
// (openal-soft's silent "null" output, so that it runs on machines without a sound card).
#include "src/audio/SoundManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/AudioDeviceFactory.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/scenes/AssetLoader.h"
#include "src/shared_state/GameEvent.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(Music, TheMenuTrackPlaysThroughOpenALAfterStartUp) {
    if (!engine::AudioDeviceFactory::HasOpenAL())
        GTEST_SKIP() << "this build has no OpenAL";
    setenv("ALSOFT_DRIVERS", "null", 1);
    const auto prefs =
        std::filesystem::temp_directory_path() /
        ("melodex-music-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".dat");
    std::filesystem::remove(prefs);
    TestGame game(prefs.string());
    engine::LogCapture log;
    auto& audio = game.driver.GetWorld().GetService<engine::AudioSystem>();
    audio.SetDevice(engine::AudioDeviceFactory::Open());
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 0) << "OpenAL opened its output";
    ASSERT_NE(audio.GetDevice().GetName().find("OpenAL"), std::string_view::npos)
        << audio.GetDevice().GetName();

    engine::Scene* main = game.LoadScene("scenes/main.scene.json");
    ASSERT_NE(main, nullptr);
    auto* manager = main->FindByPath("Audio")->GetComponent<GameManagers::SoundManager>();
    ASSERT_NE(manager, nullptr);
    // Whether the source plays is the sound device's answer: waited for in real time.
    ASSERT_TRUE(
        game.driver.RunUntil([&] { return manager->BGMSource->IsPlaying(); }, std::chrono::seconds(30)));
    EXPECT_EQ(manager->BGMSource->GetClip()->GetName(), "menu");
    game.driver.StepFrames(15); // the fade-in
    EXPECT_NEAR(manager->GetCurrentVolume("BGMVolume"), 1.0f, 1e-4f);
    EXPECT_GE(audio.GetPlayingCount(), 1);
    for (const auto& e : log.Entries())
        ADD_FAILURE() << e.message;
    std::filesystem::remove(prefs);
}

} // namespace

namespace {

// The three tracks are 30 to 36 s of stereo: decoded they would be 17 MB, and their decoding the
// most of start-up. Each loads as its Ogg file only when its screen comes, is decoded as it plays,
// and is given back when the next track takes its place.
TEST(Music, EachTrackLoadsWhenItsScreenComesAndIsKeptEncoded) {
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("melodex-music-encoded-" +
                        std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".dat");
    std::filesystem::remove(prefs);
    TestGame game(prefs.string());
    engine::Scene* main = game.LoadScene("scenes/main.scene.json");
    ASSERT_NE(main, nullptr);
    auto* manager = main->FindByPath("Audio")->GetComponent<GameManagers::SoundManager>();
    ASSERT_NE(manager, nullptr);
    auto& loader = game.driver.GetWorld().GetService<engine::AssetLoader>();
    const engine::AssetReference tracks[] = {manager->menuBGM, manager->preLevelBGM, manager->inGameBGM};
    struct Step {
        const char* event; // raised to bring the screen, or none for start-up
        int track;
        const char* name;
    };
    // Each screen's track comes back with it: from the quiz back to the groups and the main menu.
    for (Step step : {Step{nullptr, 0, "menu"}, Step{"events/GroupsShown.asset.json", 1, "prelevel"},
                      Step{"events/QuizShown.asset.json", 2, "ingame"}, Step{"events/GroupsShown.asset.json", 1, "prelevel"},
                      Step{"events/MainMenuShown.asset.json", 0, "menu"}}) {
        SCOPED_TRACE(step.name);
        if (step.event)
            game.Asset<GameEvent>(step.event)->Raise();
        // The disk reader is a real thread: waited for in real time.
        ASSERT_TRUE(game.driver.RunUntil(
            [&] {
                const engine::AudioClip* clip = manager->BGMSource->GetClip();
                return manager->BGMSource->IsPlaying() && clip && clip->GetName() == step.name;
            },
            std::chrono::seconds(30)));
        const engine::AudioClip* track = manager->BGMSource->GetClip();
        EXPECT_TRUE(track->IsEncoded());
        EXPECT_TRUE(track->GetSamples().empty());
        EXPECT_GT(track->GetLength(), 29.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(loader.ReferenceCount(tracks[i]), i == step.track ? 1 : 0)
                << tracks[i].Key() << ": only the track playing is loaded";
        game.driver.StepFrames(15); // the fade-in
        EXPECT_NEAR(manager->GetCurrentVolume("BGMVolume"), 1.0f, 1e-4f);
    }
    // The main menu shown again while its track plays: it plays on.
    const float at = manager->BGMSource->GetTime();
    game.Asset<GameEvent>("events/MainMenuShown.asset.json")->Raise();
    game.driver.StepFrames(15);
    EXPECT_GT(manager->BGMSource->GetTime(), at) << "not restarted";
    EXPECT_NEAR(manager->GetCurrentVolume("BGMVolume"), 1.0f, 1e-4f);
    std::filesystem::remove(prefs);
}

} // namespace
