#pragma once
// The game put together for a test, as the program does, on a hand-stepped clock: the real content
// folder (each file checked against its manifest), data assets (the UI's pictures among them),
// scenes and a preference store in a file of the test's own. Disk reads finish in step with the
// frames (a read asked for before a frame finishes in it), so a test that waits a count of frames
// sees the same thing on a busy machine as on an idle one. Link melodex_engine_uirender beside melodex_game.
//
//   TestGame game(prefsFile);
//   game.LoadScene("scenes/main.scene.json");
//   auto answer = game.Asset<StringVariable>("variables/AnswerString.asset.json");
#include "src/GameStart.h"
#include "src/GameTypes.h" // for the tests that register the types alone
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/CheckedFileSystem.h"
#include "engine/assets/DiskFileSystem.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/scenes/AssetLoader.h"
#include "engine/scenes/SceneManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

inline std::string ContentFolder() {
    const char* source = std::getenv("MELODEX_SOURCE_DIR");
    return std::string(source ? source : MELODEX_SOURCE_DIR_FALLBACK) + "/content";
}

// A preference file in a fresh folder of the running test's own (its suite, its name and the
// process), so that tests run side by side, or again, never share one.
inline std::string FreshPrefsFile() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("melodex-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
                      std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return (dir / "preferences.dat").string();
}

class TestGame {
public:
    explicit TestGame(const std::string& prefsFile)
        : disk(driver.GetWorld(), ContentFolder()), files(disk), assets(files), prefs(prefsFile) {
        disk.FinishReadsInStep(std::chrono::seconds(60));
        GameStartOptions start;
        start.prefs = &prefs;
        start.loadFirstScene = false; // each test loads the scenes it plays
        StartGame(driver.GetWorld(), files, assets, std::move(start));
    }
    ~TestGame() { driver.GetWorld().GetService<engine::PreferenceService>().SetStore(nullptr); }

    engine::Scene* LoadScene(const std::string& path) {
        auto load = driver.GetWorld().GetService<engine::SceneManager>().LoadSceneAsync(path);
        driver.RunUntil([&] { return load.IsDone(); }, 600);
        EXPECT_TRUE(load.IsDone() && !load.IsFaulted()) << path << ": " << load.State()->ErrorMessage();
        return load.IsDone() && !load.IsFaulted() ? load.Result().Get() : nullptr;
    }
    template <class T>
    T* Asset(const std::string& path) {
        T* asset = assets.Load<T>(path).Get();
        EXPECT_NE(asset, nullptr) << path;
        return asset;
    }

    engine::HeadlessDriver driver;
    engine::DiskFileSystem disk;
    engine::CheckedFileSystem files;
    engine::AssetDatabase assets;
    engine::FilePreferenceStore prefs;
};
