/*
 * Runs the whole game from a temporary preference file, with queued input in place of real
 * devices. A tap or key goes into a queue, the driver steps frames so the game takes it up, and
 * the tests then read the entities of the menus scene. Screen is the synchronising step: it runs
 * frames until the wanted menu is on top and takes input. ExpectShows works out from the
 * preferences what a group should look like and compares the drawn screen with that.
 */
#pragma once
// The game on the real content with its level selection in front, headless, on a phone-shaped
// screen, played through its pointers and keys: the fixture of the screens reached from the
// level selection (the groups, the quiz, the results, the main menu and the collection).
// SetUp marks the violin, the cello and the trumpet solved, starts the game and taps Play.
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/input/Keyboard.h"
#include "engine/input/QueuedKeyInput.h"
#include "engine/input/QueuedPointerInput.h"
#include "engine/scenes/AssetLoader.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Ui.h"
#include "src/level_selection/InstrumentGroupButton.h"
#include "src/level_selection/InstrumentInfoButton.h"
#include "src/level_selection/LevelSelectionMenu.h"
#include "src/menus/MenuManager.h"
#include "src/menus/transitions/MenuTransitionManager.h"
#include "src/quiz/SolvedFlags.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace level_selection_test {

using Melodex::InstrumentGroup;
using Melodex::InstrumentInfo;
using Melodex::SolvedFlags;
using Melodex::UI::InstrumentGroupButton;
using Melodex::UI::InstrumentInfoButton;
using Melodex::UI::LevelSelectionMenu;

// In the order of the group buttons: index 3 is 04_Brass, whose button is Group4.
const char* const kGroupFiles[] = {
    "01_Strings", "02_Keyboards", "03_Woodwinds", "04_Brass", "05_Percussion", "06_TunedPercussion",
    "07_Electric", "08_FolkAndWorld"};

struct LevelSelectionScreen : ::testing::Test {
    // Members are built in this order: the path and the log capture must exist before the game,
    // and the world reference after it.
    std::string prefsFile = FreshPrefsFile();
    engine::LogCapture log;
    engine::QueuedPointerInput pointer; // outlive the world that reads them
    engine::QueuedKeyInput keys;
    TestGame game{prefsFile};
    engine::World& world = game.driver.GetWorld();
    engine::Scene* menus = nullptr;
    MenuSystem::Tweensitions::MenuTransitionManager* screens = nullptr;
    MenuSystem::Menu* levels = nullptr;
    LevelSelectionMenu* menu = nullptr;

    // The body runs while the members still live, so the world lets go of both queues before
    // anything is destroyed. The file's whole parent folder is removed, so it must hold nothing
    // else.
    ~LevelSelectionScreen() override {
        world.GetService<engine::UiEventSystem>().SetPointerInput(nullptr);
        world.GetService<engine::Keyboard>().SetKeyInput(nullptr);
        std::filesystem::remove_all(std::filesystem::path(prefsFile).parent_path());
    }

    void SetUp() override {
        world.GetService<engine::UiEventSystem>().SetPointerInput(&pointer);
        world.GetService<engine::Keyboard>().SetKeyInput(&keys);
        world.GetService<engine::CanvasSystem>().SetScreenSize({1170.0f, 2532.0f});
        // Set before the scenes load, so the screens start from them: two of eight strings give
        // 25%, one of eight brass gives 12%.
        SolvedFlags::MarkSolved(game.prefs, *Instrument("Violin"));
        SolvedFlags::MarkSolved(game.prefs, *Instrument("Cello"));
        SolvedFlags::MarkSolved(game.prefs, *Instrument("Trumpet"));
        game.prefs.Flush();
        ASSERT_NE(game.LoadScene("scenes/main.scene.json"), nullptr);
        auto& scenes = world.GetService<engine::SceneManager>();
        // The menus scene may arrive frames after the main one, and every lookup below needs it.
        ASSERT_TRUE(game.driver.RunUntil([&] { return scenes.IsSceneLoaded("scenes/menus.scene.json"); }, 300));
        menus = scenes.FindScene("scenes/menus.scene.json");
        screens = menus->FindByPath("Menus")->GetComponent<MenuSystem::Tweensitions::MenuTransitionManager>();
        // Two components of one entity: this one is compared with the top of the menu stack, the
        // next tells which group is shown.
        levels = Find("Menus/Groups")->GetComponent<MenuSystem::Menu>();
        menu = Find("Menus/Groups")->GetComponent<LevelSelectionMenu>();
        ASSERT_TRUE(screens && levels && menu);
        // Play can be tapped only once the main menu has come in.
        Screen(MenuAt("Menus/MainMenu"));
        Tap("Menus/MainMenu/Frame/Play");
        Screen(levels);
    }

    bool Settled() const { return !screens->IsTransitioning(); }
    engine::Entity* Find(const std::string& path) const {
        engine::Entity* e = menus->FindByPath(path);
        EXPECT_NE(e, nullptr) << path;
        return e;
    }
    std::string TextOf(const std::string& path) const {
        return Find(path)->GetComponent<engine::Text>()->GetText();
    }
    InstrumentInfo* Instrument(const std::string& name) {
        return game.Asset<InstrumentInfo>("catalogue/instruments/" + std::string(name.begin(), name.end()) +
                                          ".asset.json");
    }
    // A tap where the element is drawn, through the UI's hit test.
    void Tap(const std::string& path) {
        // The rect is read at the moment of the tap, so it follows the current layout and screen
        // size.
        const engine::Rect r = Find(path)->GetComponent<engine::RectTransform>()->GetScreenRect();
        pointer.Tap(0, r.Center());
        // A queued tap does nothing until frames run. Two deliver it, but animations it starts
        // need more steps from the caller.
        game.driver.StepFrames(2);
    }
    void Screen(MenuSystem::Menu* target) {
        ASSERT_TRUE(game.driver.RunUntil(
            [&] {
                // Being on top is not enough: the transition must be over, the canvas drawn and
                // the menu taking input. A timeout ends only this function, not the calling test.
                return Settled() && screens->menuManager->PeekCurrentTopMenu() == target &&
                       target->canvas()->IsEnabled() && target->IsInteractable();
            },
            150))
            << target->GetEntity().GetName() << " comes in";
        game.driver.StepFrames(20); // its pop-ins are over, the tiles' icons have arrived
    }
    MenuSystem::Menu* MenuAt(const std::string& path) { return Find(path)->GetComponent<MenuSystem::Menu>(); }

    // Everything the screen shows for one group, against the stored flags.
    void ExpectShows(int groupIndex) {
        const std::string file = std::string("catalogue/groups/") + kGroupFiles[groupIndex] + ".asset.json";
        InstrumentGroup* group = game.Asset<InstrumentGroup>(file);
        SCOPED_TRACE(group->GroupName());
        EXPECT_EQ(menu->CurrentGroup(), group);
        EXPECT_EQ(TextOf("Menus/Groups/Frame/TitleBar/Title"), group->GroupName());
        // Paths count from 1, group indices from 0. Exactly one button may be selected, with its
        // icon enlarged to 1.5.
        for (int b = 0; b < 8; ++b) {
            auto* button = Find("Menus/Groups/Frame/GroupBar/Group" + std::to_string(b + 1))
                               ->GetComponent<InstrumentGroupButton>();
            EXPECT_EQ(button->IsSelected(), b == groupIndex) << "button " << b + 1;
            EXPECT_FLOAT_EQ(button->groupIconRect->GetTransform().localScale.x, b == groupIndex ? 1.5f : 1.0f);
        }
        int solved = 0;
        const auto& list = group->Instruments();
        for (int t = 0; t < 8; ++t) {
            engine::Entity* tile = Find("Menus/Groups/Frame/Tiles/Tile" + std::to_string(t + 1));
            auto* info = tile->GetComponent<InstrumentInfoButton>();
            // A group with fewer than eight instruments must leave its spare tiles inactive.
            if (t >= static_cast<int>(list.size())) {
                EXPECT_FALSE(tile->IsActiveSelf()) << "tile " << t + 1;
                continue;
            }
            ASSERT_TRUE(tile->IsActiveSelf()) << "tile " << t + 1;
            const InstrumentInfo& instrument = *list[static_cast<std::size_t>(t)];
            // The instrument's name is the preference key, and a missing key counts as unsolved.
            const bool isSolved = game.prefs.GetInt(instrument.instrumentName, 0) == 1;
            solved += isSolved ? 1 : 0;
            EXPECT_EQ(info->Instrument(), &instrument);
            EXPECT_EQ(info->label->GetText(), isSolved ? instrument.instrumentName : "???");
            EXPECT_TRUE(info->icon->IsEnabled()) << instrument.instrumentName << ": the icon arrived";
            ASSERT_NE(info->icon->GetSprite(), nullptr) << instrument.instrumentName;
            EXPECT_EQ(info->icon->GetSprite()->GetName(), instrument.addressableInstrumentSprite.SubAsset());
            EXPECT_EQ(info->icon->GetColor(), isSolved ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
            // Full size and taking taps means the pop-in has ended, so callers must step enough
            // frames first.
            EXPECT_FLOAT_EQ(tile->GetTransform().localScale.x, 1.0f);
            EXPECT_TRUE(info->IsInteractable());
        }
        const int count = group->instrumentCount();
        // The expected text comes from the menu's own functions, so this checks the count, not the
        // rounding. The tests pin that with literal texts.
        EXPECT_EQ(TextOf("Menus/Groups/Frame/Percentage"),
                  LevelSelectionMenu::PercentageText(LevelSelectionMenu::CompletionPercentage(solved, count)));
        // With nothing solved the reset button is hidden by scale 0.
        EXPECT_FLOAT_EQ(Find("Menus/Groups/Frame/Reset")->GetTransform().localScale.x, solved > 0 ? 1.0f : 0.0f);
    }
};

} // namespace level_selection_test
