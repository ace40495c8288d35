// The main menu's line about saving, on the real content: empty while progress is saved; when the
// game is opened a second time on the same preference file, it says that progress is not saved,
// and it goes once the first game has closed and this one has taken the file over.
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Ui.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

struct SavingNoticeGame {
    engine::LogCapture log;
    TestGame game;
    engine::Scene* menus = nullptr;

    explicit SavingNoticeGame(const std::string& prefs) : game(prefs) {
        game.driver.GetWorld().GetService<engine::CanvasSystem>().SetScreenSize({1080.0f, 1920.0f});
        EXPECT_NE(game.LoadScene("scenes/main.scene.json"), nullptr);
        auto& scenes = game.driver.GetWorld().GetService<engine::SceneManager>();
        EXPECT_TRUE(
            game.driver.RunUntil([&] { return scenes.IsSceneLoaded("scenes/menus.scene.json"); }, 300));
        menus = scenes.FindScene("scenes/menus.scene.json");
        game.driver.StepFrames(2);
    }
    std::string Notice() const {
        engine::Entity* line = menus ? menus->FindByPath("Menus/MainMenu/Frame/SavingNotice") : nullptr;
        engine::Text* text = line ? line->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<no notice in the main menu>";
    }
};

} // namespace

TEST(SavingNotice, IsEmptyWhileProgressIsSaved) {
    const std::string prefs = FreshPrefsFile();
    SavingNoticeGame run(prefs);
    EXPECT_EQ(run.Notice(), "");
}

TEST(SavingNotice, SaysSoInTheSecondWindowUntilTheFirstHasClosed) {
    const std::string prefs = FreshPrefsFile();
    auto first = std::make_unique<engine::FilePreferenceStore>(prefs); // the game already open
    SavingNoticeGame second(prefs);
    EXPECT_EQ(second.game.prefs.Saving(), engine::SaveState::OpenElsewhere);
    EXPECT_NE(second.Notice().find("open in another window"), std::string::npos) << second.Notice();

    first.reset();
    EXPECT_EQ(second.game.prefs.TryTakeOver(), engine::SaveState::Saving); // the program asks now and then
    second.game.driver.StepFrames(1);
    EXPECT_EQ(second.Notice(), "");
}

TEST(SavingNotice, SaysWhenThereIsNowhereToSave) {
    const std::string prefs = FreshPrefsFile();
    std::filesystem::create_directories(prefs); // a folder where the file should be
    SavingNoticeGame run(prefs);
    EXPECT_NE(run.Notice().find("cannot be saved"), std::string::npos) << run.Notice();
}
