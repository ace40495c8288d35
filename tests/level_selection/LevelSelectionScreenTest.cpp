// The level-selection screen on the real content, played headless through its pointers on a
// phone-shaped screen: from the main menu's Play, each group picked by a tap on its button, the
// tiles, title, percentage and reset button following the stored flags; a tile into the quiz and
// back; a right answer moving the percentage; the reset button asking first, naming the group,
// and forgetting the group's progress only when the question's Reset is pressed.
// The tiles' icons, loaded through the asset loader, are checked here too: there, coloured when
// solved and black when not.
#include "engine/assets/HeadlessFileSystem.h"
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
#include "src/level_selection/ResetQuestion.h"
#include "src/menus/MenuManager.h"
#include "src/menus/transitions/MenuTransitionManager.h"
#include "src/quiz/SolvedFlags.h"
#include "support/TestGame.h"
#include "engine/uirender/UiAssetKinds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace {

using Melodex::InstrumentGroup;
using Melodex::InstrumentInfo;
using Melodex::SolvedFlags;
using Melodex::UI::InstrumentGroupButton;
using Melodex::UI::InstrumentInfoButton;
using Melodex::UI::LevelSelectionMenu;

const char* const kGroupFiles[] = {
    "01_Strings", "02_Keyboards", "03_Woodwinds", "04_Brass", "05_Percussion", "06_TunedPercussion",
    "07_Electric", "08_FolkAndWorld"};

struct LevelSelectionScreen : ::testing::Test {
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

    ~LevelSelectionScreen() override {
        world.GetService<engine::UiEventSystem>().SetPointerInput(nullptr);
        world.GetService<engine::Keyboard>().SetKeyInput(nullptr);
        std::filesystem::remove_all(std::filesystem::path(prefsFile).parent_path());
    }

    void SetUp() override {
        world.GetService<engine::UiEventSystem>().SetPointerInput(&pointer);
        world.GetService<engine::Keyboard>().SetKeyInput(&keys);
        world.GetService<engine::CanvasSystem>().SetScreenSize({1170.0f, 2532.0f});
        SolvedFlags::MarkSolved(game.prefs, *Instrument("Violin"));
        SolvedFlags::MarkSolved(game.prefs, *Instrument("Cello"));
        SolvedFlags::MarkSolved(game.prefs, *Instrument("Trumpet"));
        game.prefs.Flush();
        ASSERT_NE(game.LoadScene("scenes/main.scene.json"), nullptr);
        auto& scenes = world.GetService<engine::SceneManager>();
        ASSERT_TRUE(game.driver.RunUntil([&] { return scenes.IsSceneLoaded("scenes/menus.scene.json"); }, 300));
        menus = scenes.FindScene("scenes/menus.scene.json");
        screens = menus->FindByPath("Menus")->GetComponent<MenuSystem::Tweensitions::MenuTransitionManager>();
        levels = Find("Menus/Groups")->GetComponent<MenuSystem::Menu>();
        menu = Find("Menus/Groups")->GetComponent<LevelSelectionMenu>();
        ASSERT_TRUE(screens && levels && menu);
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
        const engine::Rect r = Find(path)->GetComponent<engine::RectTransform>()->GetScreenRect();
        pointer.Tap(0, r.Center());
        game.driver.StepFrames(2);
    }
    void Screen(MenuSystem::Menu* target) {
        ASSERT_TRUE(game.driver.RunUntil(
            [&] {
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
            if (t >= static_cast<int>(list.size())) {
                EXPECT_FALSE(tile->IsActiveSelf()) << "tile " << t + 1;
                continue;
            }
            ASSERT_TRUE(tile->IsActiveSelf()) << "tile " << t + 1;
            const InstrumentInfo& instrument = *list[static_cast<std::size_t>(t)];
            const bool isSolved = game.prefs.GetInt(instrument.instrumentName, 0) == 1;
            solved += isSolved ? 1 : 0;
            EXPECT_EQ(info->Instrument(), &instrument);
            EXPECT_EQ(info->label->GetText(), isSolved ? instrument.instrumentName : "???");
            EXPECT_TRUE(info->icon->IsEnabled()) << instrument.instrumentName << ": the icon arrived";
            ASSERT_NE(info->icon->GetSprite(), nullptr) << instrument.instrumentName;
            EXPECT_EQ(info->icon->GetSprite()->GetName(), instrument.addressableInstrumentSprite.SubAsset());
            EXPECT_EQ(info->icon->GetColor(), isSolved ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
            EXPECT_FLOAT_EQ(tile->GetTransform().localScale.x, 1.0f);
            EXPECT_TRUE(info->IsInteractable());
        }
        const int count = group->instrumentCount();
        EXPECT_EQ(TextOf("Menus/Groups/Frame/Percentage"),
                  LevelSelectionMenu::PercentageText(LevelSelectionMenu::CompletionPercentage(solved, count)));
        EXPECT_FLOAT_EQ(Find("Menus/Groups/Frame/Reset")->GetTransform().localScale.x, solved > 0 ? 1.0f : 0.0f);
    }
};

TEST_F(LevelSelectionScreen, EachGroupButtonShowsItsGroupAsTheStoredFlagsSay) {
    ExpectShows(0); // the screen opens on the first group
    EXPECT_EQ(TextOf("Menus/Groups/Frame/Percentage"), "25% Complete");
    // Every group button carries its group's name, from the catalogue.
    const char* names[] = {"Strings", "Keyboards", "Woodwinds", "Brass", "Percussion", "Tuned Percussion", "Electric",
                           "Folk and World"};
    for (int g = 0; g < 8; ++g)
        EXPECT_EQ(TextOf("Menus/Groups/Frame/GroupBar/Group" + std::to_string(g + 1) + "/Name"), names[g]);
    for (int g = 0; g < 8; ++g) {
        Tap("Menus/Groups/Frame/GroupBar/Group" + std::to_string(g + 1));
        game.driver.StepFrames(20);
        ExpectShows(g);
    }
    EXPECT_EQ(TextOf("Menus/Groups/Frame/Percentage"), "0% Complete");
    Tap("Menus/Groups/Frame/GroupBar/Group4");
    game.driver.StepFrames(20);
    EXPECT_EQ(TextOf("Menus/Groups/Frame/Percentage"), "12% Complete") << "1 of the 8 brass: 12.5, to the even neighbour";
    for (const auto& e : log.Entries())
        ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
}

TEST_F(LevelSelectionScreen, ATileLeadsIntoItsQuizBackLeadsToTheSameGroupAndAnAnswerMovesThePercentage) {
    Tap("Menus/Groups/Frame/GroupBar/Group4"); // brass
    game.driver.StepFrames(20);
    Tap("Menus/Groups/Frame/Tiles/Tile3");
    MenuSystem::Menu* quiz = MenuAt("Menus/Quiz");
    Screen(quiz);
    EXPECT_EQ(game.Asset<AssetVariable>("variables/SelectedInstrument.asset.json")->ValueAs<InstrumentInfo>().Get(),
              Instrument("Tuba"));
    EXPECT_EQ(TextOf("Menus/Quiz/Frame/TitleBar/Group"), "Brass \xC2\xB7 3 of 8");
    Tap("Menus/Quiz/Frame/TitleBar/Back");
    Screen(levels);
    ExpectShows(3);

    // Strings, the guitar: spelled with the keys, then back through the results.
    Tap("Menus/Groups/Frame/GroupBar/Group1");
    game.driver.StepFrames(20);
    Tap("Menus/Groups/Frame/Tiles/Tile2");
    Screen(quiz);
    EXPECT_EQ(TextOf("Menus/Quiz/Frame/TitleBar/Group"), "Strings \xC2\xB7 2 of 8");
    for (engine::Key k : {engine::Key::G, engine::Key::U, engine::Key::I, engine::Key::T, engine::Key::A, engine::Key::R}) {
        keys.Tap(k);
        game.driver.StepFrames(8);
    }
    Screen(MenuAt("Menus/Results"));
    EXPECT_EQ(game.prefs.GetInt("Guitar", 0), 1);
    Tap("Menus/Results/Frame/Panel/Buttons/Groups");
    Screen(levels);
    ExpectShows(0);
    EXPECT_EQ(TextOf("Menus/Groups/Frame/Percentage"), "38% Complete") << "3 of 8: 37.5, to the even neighbour";
    EXPECT_EQ(TextOf("Menus/Groups/Frame/Tiles/Tile2/Label"), "Guitar");
    for (const auto& e : log.Entries())
        ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
}

TEST_F(LevelSelectionScreen, ResetForgetsTheGroupsFlagsAndShowsEveryTileUnsolved) {
    ASSERT_FLOAT_EQ(Find("Menus/Groups/Frame/Reset")->GetTransform().localScale.x, 1.0f);
    Tap("Menus/Groups/Frame/Reset");
    Screen(MenuAt("Menus/ResetConfirm"));
    EXPECT_EQ(TextOf("Menus/ResetConfirm/Frame/Panel/Title"), "Reset Strings?");
    Tap("Menus/ResetConfirm/Frame/Panel/Reset");
    Screen(levels);
    InstrumentGroup* strings = game.Asset<InstrumentGroup>("catalogue/groups/01_Strings.asset.json");
    for (const auto& instrument : *strings)
        EXPECT_FALSE(game.prefs.HasKey(instrument->instrumentName)) << instrument->instrumentName;
    EXPECT_EQ(game.prefs.GetInt("Trumpet", 0), 1) << "another group's progress stays";
    for (int t = 1; t <= 8; ++t) {
        auto* info = Find("Menus/Groups/Frame/Tiles/Tile" + std::to_string(t))->GetComponent<InstrumentInfoButton>();
        EXPECT_EQ(info->label->GetText(), "???");
        EXPECT_EQ(info->icon->GetColor(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    EXPECT_EQ(TextOf("Menus/Groups/Frame/Percentage"), "0% Complete");
    EXPECT_FLOAT_EQ(Find("Menus/Groups/Frame/Reset")->GetTransform().localScale.x, 0.0f);
    game.driver.StepFrames(10);
    Tap("Menus/Groups/Frame/Reset"); // gone: a tap there reaches nothing
    ExpectShows(0);
    // Kept on disk: a fresh store of the same file reads no flag of the group. The game's store
    // still has the file, so this one says that it reads without writing, and only that.
    {
        engine::LogCapture reader;
        engine::FilePreferenceStore again(prefsFile);
        EXPECT_FALSE(again.HasKey("Violin"));
        EXPECT_EQ(again.GetInt("Trumpet", 0), 1);
        EXPECT_EQ(reader.Entries().size(), 1u);
        EXPECT_TRUE(reader.Contains(engine::LogLevel::Warning, "in use by another copy"));
    }
    for (const auto& e : log.Entries())
        ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
}

TEST_F(LevelSelectionScreen, CancelAndEscapeCloseTheResetQuestionAndForgetNothing) {
    Tap("Menus/Groups/Frame/GroupBar/Group4"); // brass: the question names the group on display
    game.driver.StepFrames(20);
    MenuSystem::Menu* question = MenuAt("Menus/ResetConfirm");
    const std::function<void()> closers[] = {
        [&] { Tap("Menus/ResetConfirm/Frame/Panel/Cancel"); },
        [&] {
            keys.Tap(engine::Key::Escape);
            game.driver.StepFrames(2);
        },
        [&] { Tap("Menus/Groups/Frame/TitleBar/Back"); }, // under the backdrop: the tap reaches nothing
    };
    int round = 0;
    for (const auto& close : closers) {
        SCOPED_TRACE(round++);
        Tap("Menus/Groups/Frame/Reset");
        Screen(question);
        EXPECT_EQ(TextOf("Menus/ResetConfirm/Frame/Panel/Title"), "Reset Brass?");
        close();
        if (round == 3) {
            // The backdrop takes the tap: the question stays, the screen beneath got nothing.
            EXPECT_EQ(screens->menuManager->PeekCurrentTopMenu(), question);
            Tap("Menus/ResetConfirm/Frame/Panel/Cancel");
        }
        Screen(levels); // closed to the level selection, which is still there: Escape closed only the question
        EXPECT_EQ(game.prefs.GetInt("Trumpet", 0), 1);
        EXPECT_EQ(TextOf("Menus/Groups/Frame/Percentage"), "12% Complete");
    }
    EXPECT_EQ(game.prefs.GetInt("Violin", 0), 1);
    // Escape now goes back from the level selection itself, as before.
    keys.Tap(engine::Key::Escape);
    Screen(MenuAt("Menus/MainMenu"));
    EXPECT_EQ(game.prefs.GetInt("Trumpet", 0), 1);
    for (const auto& e : log.Entries())
        ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
}

TEST(ResetQuestion, NamesTheGroupWhereverTheTextSaysAndStandsInWhenThereIsNone) {
    struct Case {
        const char* format;
        const char* group;
        const char* expected;
    };
    const Case cases[] = {
        {"Reset {0}?", "Strings", "Reset Strings?"},
        {"Reset {0}?", "", "Reset this group?"},
        {"{0}: reset {0}?", "Brass", "Brass: reset Brass?"},
        {"Reset {1}? {0", "Brass", "Reset {1}? {0"},
        {"", "Brass", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Melodex::UI::ResetQuestion::QuestionFor(c.format, c.group), c.expected) << c.format;
}

// A tile on the real icons, read from a file system whose reads finish when the test says: two
// instruments in one frame, and one instrument again. The tile gives back what it held, the older
// load is cancelled and never shown, the newer one owns the icon.
struct TileLoads : ::testing::Test {
    engine::HeadlessDriver driver;
    engine::World& world = driver.GetWorld();
    engine::HeadlessFileSystem files;
    engine::AssetDatabase assets{files};
    engine::AssetLoader& loader = world.GetService<engine::AssetLoader>();
    engine::Scene* scene = nullptr;
    InstrumentInfoButton* tile = nullptr;
    AssetVariable selected{"SelectedInstrument"};

    TileLoads() {
        RegisterGameTypes();
        files.SetFallbackFolder(ContentFolder());
        RegisterGameAssetKinds(assets.Kinds());
        engine::RegisterUiAssetKinds(assets);
        world.GetService<engine::SceneManager>().Configure(files, assets);
        loader.Configure(files);
        scene = world.CreateScene("Tile");
        engine::Entity* e = scene->CreateEntity("Tile");
        e->SetActive(false);
        e->AddComponent<engine::RectTransform>();
        e->AddComponent<engine::Button>();
        tile = e->AddComponent<InstrumentInfoButton>();
        tile->selectedInstrument = &selected;
        tile->icon = scene->CreateEntity("Icon", e)->AddComponent<engine::Image>();
        tile->label = scene->CreateEntity("Label", e)->AddComponent<engine::Text>();
        e->SetActive(true);
    }
    InstrumentInfo* Instrument(const std::string& name) {
        return assets.Load<InstrumentInfo>("catalogue/instruments/" + name + ".asset.json").Get();
    }
    // Frames until `done`, finishing every read asked for; what the icon showed at each frame's end.
    std::set<std::string> Run(const std::function<bool()>& done) {
        std::set<std::string> shown;
        for (int i = 0; i < 30 && !done(); ++i) {
            files.FinishAll();
            driver.Step();
            if (const engine::Sprite* s = tile->icon->GetSprite(); s && tile->icon->IsEnabled())
                shown.insert(s->GetName());
        }
        EXPECT_TRUE(done());
        return shown;
    }
};

TEST_F(TileLoads, TwoInstrumentsInOneFrameShowOnlyTheSecondAndGiveTheFirstBack) {
    InstrumentInfo* tuba = Instrument("Tuba");
    InstrumentInfo* oboe = Instrument("Oboe");
    ASSERT_TRUE(tuba && oboe);
    auto first = tile->SetInfo(tuba);
    auto second = tile->SetInfo(oboe);
    EXPECT_FALSE(first.IsDone());
    EXPECT_FALSE(tile->icon->IsEnabled()) << "hidden while it loads";
    EXPECT_EQ(loader.ReferenceCount(tuba->addressableInstrumentSprite), 0) << "given back before it arrived";
    EXPECT_EQ(loader.ReferenceCount(oboe->addressableInstrumentSprite), 1);
    const std::set<std::string> shown = Run([&] { return first.IsDone() && second.IsDone(); });
    EXPECT_TRUE(first.IsCanceled()) << "the older load ends cancelled";
    EXPECT_FALSE(second.IsFaulted());
    EXPECT_EQ(shown, (std::set<std::string>{"Oboe"})) << "the tuba never showed";
    EXPECT_EQ(tile->Instrument(), oboe);

    // The same instrument again: given back (its only holder, so freed) and loaded anew, the icon
    // hidden until it is there.
    auto again = tile->SetInfo(oboe);
    EXPECT_FALSE(tile->icon->IsEnabled());
    Run([&] { return again.IsDone(); });
    EXPECT_TRUE(tile->icon->IsEnabled());
    EXPECT_EQ(tile->icon->GetSprite()->GetName(), "Oboe");
    EXPECT_EQ(loader.ReferenceCount(oboe->addressableInstrumentSprite), 1) << "one given back, one taken";

    tile->ChangeState(true);
    EXPECT_EQ(tile->label->GetText(), "Oboe");
    EXPECT_EQ(tile->icon->GetColor(), glm::vec4(1.0f));
    tile->ChangeState(false);
    EXPECT_EQ(tile->label->GetText(), "???");
    EXPECT_EQ(tile->icon->GetColor(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    tile->SetSelectedInstrument();
    EXPECT_EQ(selected.ValueAs<InstrumentInfo>().Get(), oboe);
}

TEST_F(TileLoads, AnIconThatCannotBeHadLeavesTheIconHiddenAndTheNextLoadShowsIt) {
    InstrumentInfo broken;
    broken.instrumentName = "Broken";
    broken.addressableInstrumentSprite = engine::AssetReferenceT<engine::SpriteRegion>("icons/instruments.atlas.json#NoSuchIcon");
    engine::LogCapture log;
    auto failed = tile->SetInfo(&broken);
    Run([&] { return failed.IsDone(); });
    EXPECT_TRUE(failed.IsFaulted());
    failed.State()->MarkObserved();
    EXPECT_FALSE(tile->icon->IsEnabled());
    auto next = tile->SetInfo(Instrument("Tuba"));
    Run([&] { return next.IsDone(); });
    EXPECT_TRUE(tile->icon->IsEnabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "nothing given back that was not held";
}

TEST_F(TileLoads, ATileDestroyedWhileItsIconLoadsIsLeftAlone) {
    auto pending = tile->SetInfo(Instrument("Tuba"));
    ASSERT_FALSE(pending.IsDone());
    scene->Destroy(&tile->GetEntity());
    tile = nullptr;
    for (int i = 0; i < 30 && !pending.IsDone(); ++i) { // the load finishes into nothing
        files.FinishAll();
        driver.Step();
    }
    EXPECT_TRUE(pending.IsDone());
    EXPECT_FALSE(pending.IsFaulted());
}

// Appear: scale 0 and taps taken during the delay, none while it grows, taps again at its end.
TEST_F(TileLoads, AppearWaitsGrowsWithoutTapsAndRestartsFromZero) {
    tile->Appear(0.25f);
    EXPECT_FLOAT_EQ(tile->GetTransform().localScale.x, 0.0f);
    driver.Step(0.0f);
    driver.Step(0.2f);
    EXPECT_TRUE(tile->IsInteractable());
    EXPECT_FLOAT_EQ(tile->GetTransform().localScale.x, 0.0f);
    driver.Step(0.1f);
    EXPECT_FALSE(tile->IsInteractable());
    EXPECT_GT(tile->GetTransform().localScale.x, 0.0f);
    tile->Appear(0.0f); // again while it grows: from 0
    EXPECT_FLOAT_EQ(tile->GetTransform().localScale.x, 0.0f);
    driver.StepFrames(8);
    EXPECT_TRUE(tile->IsInteractable());
    EXPECT_FLOAT_EQ(tile->GetTransform().localScale.x, 1.0f);
}

} // namespace
