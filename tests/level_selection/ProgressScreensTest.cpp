// Progress at a glance, through the real screens on the real content, headless: the group
// buttons' share solved and the main menu's total after a solve and a reset; the collection, a
// page a group, with what was found, an ear badge for what was named by ear, and a tap heard on
// the audio device; the listening round, where the model is behind a curtain until it is named,
// its sound plays on arrival and on a tap of the curtain, and the solve is kept apart.
#include "LevelSelectionScreen.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "src/level_selection/CollectionCell.h"
#include "src/level_selection/CollectionScreen.h"
#include "src/presentation/InstrumentAnchorSpawner.h"
#include "src/quiz/ui/ListeningCurtain.h"
#include "src/shared_state/BoolVariable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace level_selection_test;
using Melodex::UI::CollectionCell;
using Melodex::UI::CollectionScreen;

struct ProgressScreens : LevelSelectionScreen {
    engine::HeadlessAudioDevice* audio = nullptr;

    void SetUp() override {
        auto device = std::make_unique<engine::HeadlessAudioDevice>();
        audio = device.get();
        world.GetService<engine::AudioSystem>().SetDevice(std::move(device));
        LevelSelectionScreen::SetUp();
    }

    // The clips started on the instruments' route so far.
    std::vector<std::string> InstrumentSounds() const {
        std::vector<std::string> started;
        for (const auto& e : audio->GetEvents())
            if (e.kind == engine::HeadlessAudioDevice::EventKind::Started && e.group == "Instruments")
                started.push_back(e.clip);
        return started;
    }
    bool HeardSoMany(std::size_t count) {
        return game.driver.RunUntil([&] { return InstrumentSounds().size() >= count; }, 300);
    }
    std::string Share(int group) const {
        return TextOf("Menus/Groups/Frame/GroupBar/Group" + std::to_string(group) + "/Share");
    }
    CollectionCell* Cell(int n) const {
        return Find("Menus/Collection/Frame/Cells/Cell" + std::to_string(n))->GetComponent<CollectionCell>();
    }
    std::string SoundOf(const std::string& instrument) {
        return std::filesystem::path(Instrument(instrument)->addressableInstrumentSound.Path()).stem().string();
    }
    void ExpectNoLoggedProblem() {
        for (const auto& e : log.Entries())
            ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
    }
    void Spell(const std::vector<engine::Key>& letters) {
        for (engine::Key k : letters) {
            keys.Tap(k);
            game.driver.StepFrames(8);
        }
    }
};

TEST_F(ProgressScreens, GroupButtonsAndTheMainMenuShowTheShareSolvedAfterASolveAndAReset) {
    const char* before[] = {"2/8", "0/8", "0/8", "1/8", "0/8", "0/8", "0/8", "0/8"};
    for (int g = 1; g <= 8; ++g)
        EXPECT_EQ(Share(g), before[g - 1]) << "group " << g;

    Tap("Menus/Groups/Frame/Tiles/Tile2"); // the guitar
    Screen(MenuAt("Menus/Quiz"));
    Spell({engine::Key::G, engine::Key::U, engine::Key::I, engine::Key::T, engine::Key::A, engine::Key::R});
    Screen(MenuAt("Menus/Results"));
    Tap("Menus/Results/Frame/Panel/Buttons/Groups");
    Screen(levels);
    EXPECT_EQ(Share(1), "3/8");
    EXPECT_EQ(Share(4), "1/8");

    Tap("Menus/Groups/Frame/TitleBar/Back");
    Screen(MenuAt("Menus/MainMenu"));
    EXPECT_EQ(TextOf("Menus/MainMenu/Frame/Total"), "4 of 64 solved");

    Tap("Menus/MainMenu/Frame/Play");
    Screen(levels);
    SolvedFlags::MarkHeard(game.prefs, *Instrument("Violin"));
    SolvedFlags::MarkHeard(game.prefs, *Instrument("Trumpet"));
    Tap("Menus/Groups/Frame/Reset"); // the strings' progress forgotten, by sight and by ear
    Screen(MenuAt("Menus/ResetConfirm"));
    Tap("Menus/ResetConfirm/Frame/Panel/Reset");
    Screen(levels);
    EXPECT_EQ(Share(1), "0/8");
    EXPECT_EQ(Share(4), "1/8") << "another group's share stays";
    EXPECT_FALSE(SolvedFlags::IsHeard(game.prefs, *Instrument("Violin")));
    EXPECT_FALSE(game.prefs.HasKey(SolvedFlags::HeardKey(*Instrument("Violin"))));
    EXPECT_TRUE(SolvedFlags::IsHeard(game.prefs, *Instrument("Trumpet")));
    Tap("Menus/Groups/Frame/TitleBar/Back");
    Screen(MenuAt("Menus/MainMenu"));
    EXPECT_EQ(TextOf("Menus/MainMenu/Frame/Total"), "1 of 64 solved");
    ExpectNoLoggedProblem();
}

TEST_F(ProgressScreens, TheCollectionShowsWhatWasFoundAPageAGroupAndPlaysAFoundOneOnATap) {
    // The preference file of SetUp holds solved flags only, as one saved before the listening
    // round did: it loads, and nothing reads as heard.
    Tap("Menus/Groups/Frame/TitleBar/Back");
    Screen(MenuAt("Menus/MainMenu"));
    Tap("Menus/MainMenu/Frame/Collection");
    MenuSystem::Menu* collection = MenuAt("Menus/Collection");
    Screen(collection);
    auto* screen = Find("Menus/Collection")->GetComponent<CollectionScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf("Menus/Collection/Frame/Page/Title"), "Strings");
    EXPECT_EQ(TextOf("Menus/Collection/Frame/Found"), "2 of 8 found");
    EXPECT_EQ(TextOf("Menus/Collection/Frame/TitleBar/Total"), "3 of 64 found");
    const char* strings[] = {"Violin", "???", "Cello", "???", "???", "???", "???", "???"};
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(TextOf("Menus/Collection/Frame/Cells/Cell" + std::to_string(n) + "/Label"), strings[n - 1]);
        auto* tile = Cell(n)->GetEntity().GetComponent<InstrumentInfoButton>();
        EXPECT_TRUE(tile->icon->IsEnabled()) << "the icon arrived";
        EXPECT_EQ(tile->icon->GetColor(),
                  n == 1 || n == 3 ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_FALSE(Cell(n)->ShowsEarBadge());
    }

    // A found one is heard; one not found yet plays nothing.
    Tap("Menus/Collection/Frame/Cells/Cell1");
    ASSERT_TRUE(HeardSoMany(1));
    EXPECT_EQ(InstrumentSounds(), (std::vector<std::string>{SoundOf("Violin")}));
    Tap("Menus/Collection/Frame/Cells/Cell2");
    Tap("Menus/Collection/Frame/Cells/Cell3");
    ASSERT_TRUE(HeardSoMany(2));
    EXPECT_EQ(InstrumentSounds(), (std::vector<std::string>{SoundOf("Violin"), SoundOf("Cello")}));

    // The pages turn round, by the buttons and by the arrow keys.
    Tap("Menus/Collection/Frame/Page/Previous");
    EXPECT_EQ(TextOf("Menus/Collection/Frame/Page/Title"), "Folk and World");
    EXPECT_EQ(screen->Page(), 7);
    keys.Tap(engine::Key::Right);
    game.driver.StepFrames(2);
    keys.Tap(engine::Key::Right);
    game.driver.StepFrames(2);
    Tap("Menus/Collection/Frame/Page/Next");
    Tap("Menus/Collection/Frame/Page/Next");
    EXPECT_EQ(TextOf("Menus/Collection/Frame/Page/Title"), "Brass");
    EXPECT_EQ(TextOf("Menus/Collection/Frame/Found"), "1 of 8 found");
    EXPECT_EQ(TextOf("Menus/Collection/Frame/Cells/Cell1/Label"), "Trumpet");

    // Named by ear: the badge, after the screen comes again.
    SolvedFlags::MarkHeard(game.prefs, *Instrument("Trumpet"));
    keys.Tap(engine::Key::Escape);
    game.driver.StepFrames(2);
    Screen(MenuAt("Menus/MainMenu"));
    Tap("Menus/MainMenu/Frame/Collection");
    Screen(collection);
    EXPECT_EQ(TextOf("Menus/Collection/Frame/Page/Title"), "Brass") << "the page stays where it was";
    EXPECT_TRUE(Cell(1)->ShowsEarBadge());
    EXPECT_FALSE(Cell(2)->ShowsEarBadge());
    ExpectNoLoggedProblem();
}

TEST_F(ProgressScreens, TheListeningRoundHidesTheModelPlaysItOnArrivalAndKeepsTheSolveApart) {
    auto* listening = game.Asset<BoolVariable>("variables/IsListening.asset.json");
    engine::Scene* stage = world.GetService<engine::SceneManager>().FindScene("scenes/game.scene.json");
    ASSERT_TRUE(listening && stage);
    auto* spawner = stage->FindByPath("InstrumentAnchor")->GetComponent<Melodex::InstrumentAnchorSpawner>();
    auto* curtain = Find("Menus/Quiz")->GetComponent<Melodex::UI::ListeningCurtain>();
    ASSERT_TRUE(spawner && curtain);
    const auto grownIn = [&] {
        const engine::Entity* model = spawner->spawnedModel.Get();
        return model && model->GetTransform().localScale.x >= 1.0f && spawner->boxCollider->IsEnabled();
    };

    // The ordinary quiz: no curtain, and the sound waits for a tap.
    Tap("Menus/Groups/Frame/Tiles/Tile4"); // the harp
    Screen(MenuAt("Menus/Quiz"));
    ASSERT_TRUE(game.driver.RunUntil(grownIn, 300));
    game.driver.StepFrames(10);
    EXPECT_FALSE(curtain->IsDrawn());
    EXPECT_TRUE(InstrumentSounds().empty());
    Tap("Menus/Quiz/Frame/TitleBar/Back");
    Screen(levels);

    // The switch on the level selection, then the guitar by ear.
    Tap("Menus/Groups/Frame/TitleBar/Listen");
    ASSERT_TRUE(listening->Value());
    Tap("Menus/Groups/Frame/Tiles/Tile2");
    Screen(MenuAt("Menus/Quiz"));
    EXPECT_TRUE(curtain->IsDrawn());
    const engine::Rect cover = Find("Menus/Quiz/Curtain")->GetComponent<engine::RectTransform>()->GetScreenRect();
    ASSERT_TRUE(game.driver.RunUntil(grownIn, 300));
    // Where the model's centre is seen, as a share of the screen (the camera draws at its target's
    // size, the canvas at the screen's).
    const engine::Camera& camera = *spawner->sceneCamera;
    const glm::vec2 model = glm::vec2(camera.WorldToScreenPoint(glm::vec3(
                                spawner->GetTransform().WorldMatrix() * glm::vec4(spawner->boxCollider->GetCenter(), 1.0f)))) /
                            glm::vec2(camera.GetTargetSize());
    const glm::vec2 screen = world.GetService<engine::CanvasSystem>().GetScreenSize();
    EXPECT_TRUE(cover.Contains(model * screen)) << "the curtain covers the model at " << model.x << "," << model.y;
    ASSERT_TRUE(HeardSoMany(1)) << "its sound plays on arrival";
    EXPECT_EQ(InstrumentSounds().back(), SoundOf("Guitar"));
    Tap("Menus/Quiz/Curtain");
    ASSERT_TRUE(HeardSoMany(2)) << "and again on a tap of the curtain";
    keys.Tap(engine::Key::Space);
    ASSERT_TRUE(HeardSoMany(3)) << "and on Space";
    EXPECT_TRUE(curtain->IsDrawn());

    Spell({engine::Key::G, engine::Key::U, engine::Key::I, engine::Key::T, engine::Key::A, engine::Key::R});
    Screen(MenuAt("Menus/Results"));
    ASSERT_TRUE(game.driver.RunUntil([&] { return !curtain->IsDrawn(); }, 120)) << "named: the model comes into view";
    EXPECT_EQ(game.prefs.GetInt("Guitar", 0), 1);
    EXPECT_TRUE(SolvedFlags::IsHeard(game.prefs, *Instrument("Guitar")));
    EXPECT_FALSE(SolvedFlags::IsHeard(game.prefs, *Instrument("Violin"))) << "solved by sight only";

    // Kept on disk beside the solved flags.
    game.prefs.Flush();
    {
        engine::LogCapture reader;
        engine::FilePreferenceStore again(prefsFile);
        EXPECT_EQ(again.GetInt("Guitar", 0), 1);
        EXPECT_EQ(again.GetInt(SolvedFlags::HeardKey(*Instrument("Guitar")), 0), 1);
    }
    ExpectNoLoggedProblem();
}

// The curtain is where the stage draws the model, at every shape: the same rect as the stage's
// view, from a 9:21 phone to a 21:9 window, tall and wide.
TEST_F(ProgressScreens, TheCurtainCoversTheStagesViewAtEveryShape) {
    engine::Scene* stage = world.GetService<engine::SceneManager>().FindScene("scenes/game.scene.json");
    ASSERT_NE(stage, nullptr);
    const engine::RectTransform* view = stage->FindByPath("Stage/View")->GetComponent<engine::RectTransform>();
    Tap("Menus/Groups/Frame/TitleBar/Listen");
    Tap("Menus/Groups/Frame/Tiles/Tile2");
    Screen(MenuAt("Menus/Quiz"));
    const auto* curtain = Find("Menus/Quiz/Curtain")->GetComponent<engine::RectTransform>();
    for (const glm::vec2 size : {glm::vec2(390, 910), glm::vec2(1170, 2532), glm::vec2(768, 1024), glm::vec2(1024, 768),
                                 glm::vec2(844, 390), glm::vec2(1920, 1080), glm::vec2(2520, 1080)}) {
        world.GetService<engine::CanvasSystem>().SetScreenSize(size);
        game.driver.StepFrames(2);
        const engine::Rect c = curtain->GetScreenRect();
        const engine::Rect v = view->GetScreenRect();
        const std::string shape = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        ASSERT_GT(v.width * v.height, 0.0f) << shape;
        EXPECT_LE(c.x, v.x + 1.0f) << shape;
        EXPECT_LE(c.y, v.y + 1.0f) << shape;
        EXPECT_GE(c.x + c.width, v.x + v.width - 1.0f) << shape;
        EXPECT_GE(c.y + c.height, v.y + v.height - 1.0f) << shape;
    }
}

} // namespace
