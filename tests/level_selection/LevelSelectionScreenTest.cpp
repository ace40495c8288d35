// The level-selection screen on the real content, played headless through its pointers on a
// phone-shaped screen: from the main menu's Play, each group picked by a tap on its button, the
// tiles, title, percentage and reset button following the stored flags; a tile into the quiz and
// back; a right answer moving the percentage; the reset button asking first, naming the group,
// and forgetting the group's progress only when the question's Reset is pressed.
// The tiles' icons, loaded through the asset loader, are checked here too: there, coloured when
// solved and black when not.
#include "LevelSelectionScreen.h"
#include "engine/assets/HeadlessFileSystem.h"
#include "src/level_selection/ResetQuestion.h"
#include "engine/uirender/UiAssetKinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

using namespace level_selection_test;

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
    // Declared before assets, which is built on it. Nothing read through it arrives until
    // FinishAll is called, so a load stays pending across as many calls as a test needs.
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
        // Kept inactive while the components and the tile's references are put in, so that the
        // tile becomes active with its icon, label and variable already set.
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
        // The limit of 30 frames makes a load that never ends fail at the check below instead of
        // hanging the test.
        for (int i = 0; i < 30 && !done(); ++i) {
            files.FinishAll();
            driver.Step();
            // A sprite that is set on a disabled icon does not count as shown. The set keeps a
            // name even if it was seen for a single frame.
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
    // No frame and no FinishAll comes between the two calls, so the tuba's icon cannot have
    // arrived when the oboe takes its place.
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
    // Reads finish only on FinishAll, so the load is sure to be under way when the entity is
    // destroyed.
    ASSERT_FALSE(pending.IsDone());
    scene->Destroy(&tile->GetEntity());
    // Run cannot be used from here on, as it reads tile->icon in each frame; the loop below drives
    // the load without touching the tile.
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
    // With a delay of 0.25 the tile still waits at scale 0 after 0.0 + 0.2. Another 0.1 brings the
    // time to 0.3, past the delay, so growth has begun and taps are off.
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
    // The delay is 0 this time, so eight frames of the driver's default length have to cover the
    // whole growth.
    driver.StepFrames(8);
    EXPECT_TRUE(tile->IsInteractable());
    EXPECT_FLOAT_EQ(tile->GetTransform().localScale.x, 1.0f);
}

} // namespace
