// The level selection menu, its group buttons and its tiles in a scene made here, on a hand-stepped
// clock: the percentage and its rounding, which tiles are filled and which are put away, the reset
// button, the grid's input lock, and groups the pool was not made for. The instruments here have
// no icons (their tiles load nothing); the icons are the real screen's test.
#include "src/GameTypes.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Ui.h"
#include "src/level_selection/InstrumentGroupButton.h"
#include "src/level_selection/InstrumentInfoButton.h"
#include "src/level_selection/LevelSelectionMenu.h"
#include "src/quiz/SolvedFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Melodex::InstrumentGroup;
using Melodex::InstrumentInfo;
using Melodex::SolvedFlags;
using Melodex::UI::InstrumentGroupButton;
using Melodex::UI::InstrumentInfoButton;
using Melodex::UI::LevelSelectionMenu;

// The solved flags the menu reads, as the quiz logic writes them.
struct BrassCatalogue {
    // Each instrument sits in its own heap allocation because the group's handles are made from
    // raw pointers, which must stay valid while this vector grows. It is declared before the
    // group, so the group is destroyed first and its handles don't outlive what they point to.
    std::vector<std::unique_ptr<InstrumentInfo>> instruments;
    std::unique_ptr<InstrumentGroup> group;
    explicit BrassCatalogue(std::vector<const char*> names) {
        std::vector<InstrumentGroup::Instrument> list;
        for (const char* name : names) {
            instruments.push_back(std::make_unique<InstrumentInfo>());
            instruments.back()->instrumentName = name;
            list.emplace_back(instruments.back().get());
        }
        group = std::make_unique<InstrumentGroup>("Brass", list);
    }
    // The index is not checked: it must be at least 0 and below the number of names given to the
    // constructor.
    InstrumentInfo* At(int i) { return instruments[static_cast<std::size_t>(i)].get(); }
};

// Flags are stored under the instrument's name, and the search for the first unsolved one goes in
// group order. With Trumpet at 1 and French Horn at 2, one counts as solved and French Horn is the
// first unsolved, because a value other than 1 is treated like no value. Names must therefore be
// unique within a store.
TEST(SolvedFlags, AnInstrumentIsSolvedWhenItsNameHoldsExactlyOne) {
    engine::MemoryPreferenceStore prefs;
    BrassCatalogue c({"Trumpet", "French Horn", "Tuba"});
    EXPECT_EQ(SolvedFlags::FirstUnsolved(prefs, *c.group), c.At(0));
    SolvedFlags::MarkSolved(prefs, *c.At(0));
    EXPECT_EQ(prefs.GetInt("Trumpet", 0), 1);
    prefs.SetInt("French Horn", 2); // not the value the quiz writes
    EXPECT_FALSE(SolvedFlags::IsSolved(prefs, *c.At(1)));
    EXPECT_EQ(SolvedFlags::CountSolved(prefs, *c.group), 1);
    EXPECT_EQ(SolvedFlags::FirstUnsolved(prefs, *c.group), c.At(1));
    SolvedFlags::MarkSolved(prefs, *c.At(1));
    SolvedFlags::MarkSolved(prefs, *c.At(2));
    EXPECT_EQ(SolvedFlags::FirstUnsolved(prefs, *c.group), c.At(0)) << "all solved: the first again";
    // Forgetting removes the key altogether instead of writing 0, which is why the check below
    // asks for the key and not for its value.
    SolvedFlags::Forget(prefs, *c.At(0));
    EXPECT_FALSE(prefs.HasKey("Trumpet"));
    // An empty group has no first instrument to fall back on, so callers of FirstUnsolved must be
    // ready for null even though a fully solved group gives an instrument.
    const InstrumentGroup empty("Empty", {});
    EXPECT_EQ(SolvedFlags::FirstUnsolved(prefs, empty), nullptr);
}

TEST(LevelSelectionPercentage, DividesThenMultipliesInSinglePrecisionAndRoundsHalvesToEven) {
    struct Case {
        int completed, count;
        const char* text;
    };
    // The eighths are exact in binary, so they show the rounding rule: 12.5, 37.5, 62.5 and 87.5
    // become 12, 38, 62 and 88, where rounding halves up would give 13 and 63. The last row pins
    // the precision: 0.025f is slightly above 0.025, so a product kept in double precision would
    // be just over 2.5 and round to 3.
    const Case cases[] = {
        {0, 0, "0% Complete"}, // no instrument: nothing to divide
        {0, 1, "0% Complete"},   {1, 1, "100% Complete"},
        {0, 3, "0% Complete"},   {1, 3, "33% Complete"},  {2, 3, "67% Complete"},  {3, 3, "100% Complete"},
        {1, 7, "14% Complete"},  {2, 7, "29% Complete"},  {3, 7, "43% Complete"},  {4, 7, "57% Complete"},
        {5, 7, "71% Complete"},  {6, 7, "86% Complete"},  {7, 7, "100% Complete"},
        {1, 8, "12% Complete"}, // 12.5: the even neighbour
        {2, 8, "25% Complete"},
        {3, 8, "38% Complete"}, // 37.5: the even neighbour
        {5, 8, "62% Complete"},  {7, 8, "88% Complete"},  {8, 8, "100% Complete"},
        {1, 9, "11% Complete"},  {2, 9, "22% Complete"},  {3, 9, "33% Complete"},  {4, 9, "44% Complete"},
        {5, 9, "56% Complete"},  {6, 9, "67% Complete"},  {7, 9, "78% Complete"},  {8, 9, "89% Complete"},
        {9, 9, "100% Complete"},
        {1, 40, "2% Complete"}, // 0.025f * 100 is 2.5 in single precision: 2
    };
    for (const Case& c : cases) {
        const float p = LevelSelectionMenu::CompletionPercentage(c.completed, c.count);
        // NaN is checked on the number itself, since the conversion to text could otherwise hide
        // it behind a plausible string.
        EXPECT_FALSE(std::isnan(p)) << c.completed << " of " << c.count;
        EXPECT_EQ(LevelSelectionMenu::PercentageText(p), c.text) << c.completed << " of " << c.count;
    }
}

// The catalogue of a test: groups of named instruments without icons.
struct Catalogue {
    // Declared before the groups so that it is destroyed after them: the groups' lists point to
    // these objects.
    std::vector<std::unique_ptr<InstrumentInfo>> instruments;
    std::vector<std::unique_ptr<InstrumentGroup>> groups;
    // Returns a pointer that stays valid as more groups are added, because the vector only moves
    // the owning pointers. Names are built from the group's name and a letter, so Add("Brass", 3)
    // makes "Brass A", "Brass B" and "Brass C". They double as preference keys, so two groups of
    // one test need different names. A count above 26 would run past the letter Z.
    InstrumentGroup* Add(const std::string& name, int count) {
        std::vector<InstrumentGroup::Instrument> list;
        for (int i = 0; i < count; ++i) {
            instruments.push_back(std::make_unique<InstrumentInfo>());
            instruments.back()->instrumentName = name + " " + std::string(1, static_cast<char>('A' + i));
            list.emplace_back(instruments.back().get());
        }
        groups.push_back(std::make_unique<InstrumentGroup>(name, list));
        return groups.back().get();
    }
};

struct MenuScene : ::testing::Test {
    // Being the first member, the capture exists before the driver is made and until after it is
    // destroyed. The tests use its error count to show that a case was handled quietly, or
    // reported exactly once.
    engine::LogCapture log;
    engine::HeadlessDriver driver;
    engine::World& world = driver.GetWorld();
    engine::MemoryPreferenceStore prefs;
    Catalogue catalogue;
    AssetVariable selectedGroup{"SelectedGroup"}, selectedInstrument{"SelectedInstrument"};
    engine::Scene* scene = nullptr;
    LevelSelectionMenu* menu = nullptr;
    engine::Text *title = nullptr, *percentage = nullptr;
    engine::CanvasGroup* grid = nullptr;
    engine::Entity* reset = nullptr;
    std::vector<InstrumentInfoButton*> tiles;

    MenuScene() {
        RegisterGameTypes();
        world.GetService<engine::PreferenceService>().SetStore(&prefs);
    }
    // The store has to be detached here: prefs is declared after driver and is therefore destroyed
    // before it, which would leave the preference service with a dangling pointer while the world
    // is torn down.
    ~MenuScene() override { world.GetService<engine::PreferenceService>().SetStore(nullptr); }

    // The screen with a pool of `poolSize` tiles, the last `inactive` of them put away.
    void Build(int poolSize, int inactive = 0) {
        scene = world.CreateScene("LevelSelection");
        engine::Entity* root = scene->CreateEntity("Screen");
        // The tree is built switched off and activated as the last step, once the tiles and the
        // menu have all their pointers, so the menu first becomes active fully wired.
        root->SetActive(false);
        root->AddComponent<engine::Canvas>();
        title = scene->CreateEntity("Title", root)->AddComponent<engine::Text>();
        percentage = scene->CreateEntity("Percentage", root)->AddComponent<engine::Text>();
        reset = scene->CreateEntity("Reset", root);
        reset->AddComponent<engine::RectTransform>();
        engine::Entity* tilesEntity = scene->CreateEntity("Tiles", root);
        grid = tilesEntity->AddComponent<engine::CanvasGroup>();
        for (int i = 0; i < poolSize; ++i) {
            engine::Entity* t = scene->CreateEntity("Tile" + std::to_string(i + 1), tilesEntity);
            t->AddComponent<engine::RectTransform>();
            t->AddComponent<engine::Button>();
            auto* tile = t->AddComponent<InstrumentInfoButton>();
            tile->selectedInstrument = &selectedInstrument;
            tile->icon = scene->CreateEntity("Icon", t)->AddComponent<engine::Image>();
            tile->label = scene->CreateEntity("Label", t)->AddComponent<engine::Text>();
            // The tiles put away are the last ones: Build(12, 2) leaves indices 0 to 9 on and 10
            // and 11 off.
            t->SetActive(i < poolSize - inactive);
            tiles.push_back(tile);
        }
        menu = root->AddComponent<LevelSelectionMenu>();
        menu->selectedInstrumentGroup = &selectedGroup;
        menu->instrumentGrpTM = title;
        menu->completionPercentageTM = percentage;
        menu->instrumentSelectionGridCanvasGrp = grid;
        menu->resetButtonRect = reset->GetComponent<engine::RectTransform>();
        // The pool keeps the order of the tiles vector, so tiles[i] is the tile that shows the
        // group's instrument i. The tests depend on this.
        for (InstrumentInfoButton* tile : tiles)
            menu->instrumentInfoButtonPool.emplace_back(tile);
        root->SetActive(true);
    }
    // The menu responds inside SetValue, so texts and active tiles can be checked straight away;
    // only the animations need the driver to step. Null puts an empty handle in the variable.
    void Select(InstrumentGroup* group) { selectedGroup.SetValue(engine::Handle<engine::DataAsset>(group)); }
    int ActiveTiles() const {
        int n = 0;
        for (const InstrumentInfoButton* tile : tiles)
            n += tile->GetEntity().IsActiveSelf() ? 1 : 0;
        return n;
    }
    // The reset button is hidden by its scale and not by deactivating it: 0 is hidden, 1 is fully
    // shown, and values between are the pop-in.
    float ResetScale() const { return reset->GetTransform().localScale.x; }
    void Settle() { driver.StepFrames(20); } // every pop-in is over in 0.6 s
};

TEST_F(MenuScene, FollowsTheSelectedGroupAndCountsOnlyAStoredOneAsSolved) {
    Build(8);
    InstrumentGroup* brass = catalogue.Add("Brass", 3);
    SolvedFlags::MarkSolved(prefs, *brass->Instruments()[0]);
    prefs.SetInt(brass->Instruments()[1]->instrumentName, 2); // not what the quiz writes
    Select(brass);
    Settle();
    EXPECT_EQ(title->GetText(), "Brass");
    EXPECT_EQ(percentage->GetText(), "33% Complete");
    EXPECT_EQ(menu->CompletedInCurrentGroup(), 1);
    EXPECT_EQ(ActiveTiles(), 3);
    EXPECT_EQ(tiles[0]->label->GetText(), "Brass A");
    EXPECT_EQ(tiles[1]->label->GetText(), "???");
    EXPECT_EQ(tiles[0]->icon->GetColor(), glm::vec4(1.0f));
    // An unsolved icon is tinted black but keeps an alpha of 1, so it is shown as a silhouette and
    // not hidden.
    EXPECT_EQ(tiles[1]->icon->GetColor(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(ResetScale(), 1.0f);
    EXPECT_FLOAT_EQ(title->GetTransform().localScale.x, 1.0f);

    // This tile's instrument is still unsolved: a tile can be picked whatever its state, and puts
    // its own instrument in the shared variable.
    tiles[2]->SetSelectedInstrument();
    EXPECT_EQ(selectedInstrument.ValueAs<InstrumentInfo>().Get(), brass->Instruments()[2].Get());

    // Reset: the quiz logic forgets the flags; the view follows without reading them.
    menu->ResetAllButtons();
    EXPECT_EQ(tiles[0]->label->GetText(), "???");
    EXPECT_EQ(tiles[0]->icon->GetColor(), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(percentage->GetText(), "0% Complete");
    EXPECT_FLOAT_EQ(ResetScale(), 0.0f) << "at once";
    EXPECT_EQ(prefs.GetInt("Brass A", 0), 1) << "the view alone does not forget progress";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MenuScene, NothingSolvedShowsNoResetButtonAndARefreshDuringItsPopStartsNoSecond) {
    Build(8);
    InstrumentGroup* brass = catalogue.Add("Brass", 8);
    Select(brass);
    EXPECT_EQ(percentage->GetText(), "0% Complete");
    EXPECT_FLOAT_EQ(ResetScale(), 0.0f);
    // A pop-in also begins at scale 0, so the scale alone can't tell a hidden button from one
    // about to appear. The absence of a tween does.
    EXPECT_FALSE(world.GetService<engine::TweenManager>().IsTweening(reset->GetTransform()));

    SolvedFlags::MarkSolved(prefs, *brass->Instruments()[0]);
    // The group has not changed, so Initialize is called by hand to read the flags again. One of
    // eight is 12.5, which rounds to 12.
    menu->Initialize();
    EXPECT_EQ(percentage->GetText(), "12% Complete");
    driver.Step(0.1f);
    const float midway = ResetScale();
    EXPECT_GT(midway, 0.0f);
    menu->Initialize(); // still popping: left alone
    // A restarted pop would be back at 0 here, as it is at the end of this test, so an unchanged
    // scale proves the running one was kept.
    EXPECT_FLOAT_EQ(ResetScale(), midway);
    driver.StepFrames(10);
    EXPECT_FLOAT_EQ(ResetScale(), 1.0f);
    menu->Initialize(); // fully shown: the pop plays again from 0
    EXPECT_FLOAT_EQ(ResetScale(), 0.0f);
}

TEST_F(MenuScene, ASmallerGroupPutsAwayTheSurplusAndStopsAtTheFirstTileAlreadyAway) {
    Build(12, 2); // tiles 11 and 12 start put away
    InstrumentGroup* ten = catalogue.Add("Ten", 10);
    InstrumentGroup* six = catalogue.Add("Six", 6);
    Select(ten);
    EXPECT_EQ(ActiveTiles(), 10);
    // Going from ten to six switches off indices 6 to 9; 10 and 11 were off already. Stopping at
    // the first inactive tile is enough only while the active tiles form one unbroken run from the
    // start of the pool.
    Select(six);
    EXPECT_EQ(ActiveTiles(), 6);
    for (int i = 6; i < 12; ++i)
        EXPECT_FALSE(tiles[static_cast<std::size_t>(i)]->GetEntity().IsActiveSelf()) << i;
    // A tile past the first inactive one is never looked at: one switched on by mistake stays on.
    tiles[11]->GetEntity().SetActive(true);
    Select(six);
    EXPECT_TRUE(tiles[11]->GetEntity().IsActiveSelf());
}

TEST_F(MenuScene, TheGridRefusesTapsWhileItsTilesComeIn) {
    Build(8);
    InstrumentGroup* six = catalogue.Add("Six", 6);
    Select(six); // in the frame's update phase' stead: the lock's delayed call starts in the next tween phase
    // A step of zero seconds lets the tweens start without using up time, so the steps below add
    // up from 0. Tile i waits i times 0.05 s, which is 0.25 s for the sixth, and the grid stays
    // locked for 6 times 0.05, or 0.3 s.
    driver.Step(0.0f);
    EXPECT_FALSE(grid->GetInteractable());
    EXPECT_FLOAT_EQ(tiles[5]->GetTransform().localScale.x, 0.0f) << "waits out its 0.25 s";
    EXPECT_TRUE(tiles[5]->IsInteractable()) << "untouched during the delay";
    // At 0.26 s the last tile is 0.01 s into its growth and the grid's lock has 0.04 s left, so
    // both refuse taps.
    driver.Step(0.26f);
    EXPECT_FALSE(grid->GetInteractable());
    EXPECT_FALSE(tiles[5]->IsInteractable()) << "growing";
    driver.Step(0.05f); // 0.31 s: six tiles times 0.05 s are over
    EXPECT_TRUE(grid->GetInteractable());
    // This makes 0.51 s in all: the last tile has had 0.26 s to grow, and takes taps again once it
    // is done.
    driver.Step(0.2f);
    EXPECT_TRUE(tiles[5]->IsInteractable());
    EXPECT_FLOAT_EQ(tiles[5]->GetTransform().localScale.x, 1.0f);
}

TEST_F(MenuScene, AnEmptyGroupOrNoGroupShowsNothingCompleteAndNoResetButton) {
    Build(8);
    InstrumentGroup* brass = catalogue.Add("Brass", 3);
    SolvedFlags::MarkSolved(prefs, *brass->Instruments()[0]);
    Select(brass);
    Settle();
    // The button must really be showing first, or the later check for 0 would pass without
    // anything having been hidden.
    ASSERT_FLOAT_EQ(ResetScale(), 1.0f);
    InstrumentGroup* empty = catalogue.Add("Empty", 0);
    Select(empty);
    EXPECT_EQ(percentage->GetText(), "0% Complete") << "0 / 0 is no NaN";
    EXPECT_EQ(title->GetText(), "Empty");
    EXPECT_EQ(ActiveTiles(), 0);
    EXPECT_FLOAT_EQ(ResetScale(), 0.0f);
    Select(nullptr);
    EXPECT_EQ(percentage->GetText(), "0% Complete");
    EXPECT_EQ(title->GetText(), "");
    EXPECT_EQ(ActiveTiles(), 0);
    menu->ResetAllButtons(); // nothing to reset: nothing breaks
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MenuScene, AGroupLargerThanThePoolIsOneErrorShowsWhatFitsAndCountsTheWholeGroup) {
    Build(8);
    InstrumentGroup* nine = catalogue.Add("Nine", 9);
    SolvedFlags::MarkSolved(prefs, *nine->Instruments()[0]);
    // Index 8 is past the last tile, so its flag can reach the count only if the menu counts over
    // the group and not over the pool: 2 of 9 is 22.2, shown as 22.
    SolvedFlags::MarkSolved(prefs, *nine->Instruments()[8]); // the one without a tile
    Select(nine);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "group 'Nine' holds 9 instruments but the grid has 8 tiles"))
        << (log.Entries().empty() ? "" : log.Entries()[0].message);
    EXPECT_EQ(ActiveTiles(), 8);
    EXPECT_EQ(tiles[7]->Instrument(), nine->Instruments()[7].Get());
    EXPECT_EQ(menu->CompletedInCurrentGroup(), 2);
    EXPECT_EQ(percentage->GetText(), "22% Complete") << "2 of the 9";
}

TEST_F(MenuScene, AnotherKindOfAssetInTheVariableIsAnInvalidCast) {
    Build(8);
    InstrumentGroup* brass = catalogue.Add("Brass", 1);
    const engine::Handle<engine::DataAsset> instrument(brass->Instruments()[0].Get());
    // The same variable type also holds instruments elsewhere in this fixture, so it is not the
    // variable that insists on a group. The menu's cast fails while it responds to the change, and
    // the exception travels out through SetValue to whoever set the value.
    EXPECT_THROW(selectedGroup.SetValue(instrument), engine::InvalidCastError);
}

TEST(InstrumentGroupButtons, TheSelectedOneIsOpaqueGrownAndShutTheOthersClearAndOpen) {
    RegisterGameTypes();
    engine::HeadlessDriver driver;
    engine::World& world = driver.GetWorld();
    Catalogue catalogue;
    InstrumentGroup* a = catalogue.Add("A", 1);
    InstrumentGroup* b = catalogue.Add("B", 1);
    AssetVariable selected("SelectedGroup");
    engine::Scene* scene = world.CreateScene("Groups");
    std::vector<InstrumentGroupButton*> buttons;
    for (InstrumentGroup* g : {a, b}) {
        engine::Entity* e = scene->CreateEntity(g->GroupName());
        e->SetActive(false);
        e->AddComponent<engine::RectTransform>();
        // A colour that is neither of the two looks, so the transparent background checked below
        // must have been set by the button itself.
        e->AddComponent<engine::Image>()->SetColor(glm::vec4(0.5f));
        e->AddComponent<engine::Button>();
        auto* button = e->AddComponent<InstrumentGroupButton>();
        button->selectedInstrumentGroup = &selected;
        button->instrumentGroup = g;
        button->groupIconRect = scene->CreateEntity("Icon", e)->AddComponent<engine::RectTransform>();
        e->SetActive(true);
        buttons.push_back(button);
    }
    const auto bg = [](InstrumentGroupButton* button) {
        return button->GetEntity().GetComponent<engine::Image>()->GetColor();
    };
    const auto icon = [](InstrumentGroupButton* button) {
        return button->groupIconRect->GetTransform().localScale.x;
    };
    const auto open = [](InstrumentGroupButton* button) {
        return button->GetEntity().GetComponent<engine::Button>()->GetInteractable();
    };
    EXPECT_EQ(bg(buttons[0]), glm::vec4(0.0f)) << "every button starts unselected in look";

    buttons[0]->SelectAssignedInstrumentGroup();
    EXPECT_EQ(selected.ValueAs<InstrumentGroup>().Get(), a);
    EXPECT_TRUE(buttons[0]->IsSelected());
    EXPECT_FALSE(open(buttons[0]));
    EXPECT_TRUE(open(buttons[1]));
    EXPECT_EQ(bg(buttons[0]), glm::vec4(1.0f));
    EXPECT_EQ(bg(buttons[1]), glm::vec4(0.0f));
    // Speed-based: from 1 to 1.5 is sqrt(0.75) / 3, about 0.289 s.
    driver.Step(0.0f);
    auto& tweens = world.GetService<engine::TweenManager>();
    // The distance is measured over all three axes: 0.5 on each gives sqrt(0.75), about 0.866, and
    // at 3 units per second that takes 0.289 s. The tween is thus still running at 0.28 s and over
    // at 0.30 s.
    driver.Step(0.28f);
    EXPECT_TRUE(tweens.IsTweening(buttons[0]->groupIconRect->GetTransform()));
    EXPECT_GT(icon(buttons[0]), 1.4f) << "OutBack, near its end";
    driver.Step(0.02f);
    EXPECT_FALSE(tweens.IsTweening(buttons[0]->groupIconRect->GetTransform()));
    EXPECT_FLOAT_EQ(icon(buttons[0]), 1.5f);
    EXPECT_FLOAT_EQ(icon(buttons[1]), 1.0f);

    // B while A's icon is halfway back: A restarts from where it is, B grows.
    buttons[1]->SelectAssignedInstrumentGroup();
    driver.Step(0.0f);
    driver.Step(0.1f);
    const float halfway = icon(buttons[0]);
    EXPECT_LT(halfway, 1.5f);
    buttons[0]->SelectAssignedInstrumentGroup();
    // A is picked and dropped again with no step between, so its growth is replaced before it can
    // advance. The last selection must win: a leftover tween would keep A's icon from settling at
    // 1.
    buttons[1]->SelectAssignedInstrumentGroup();
    driver.StepFrames(12);
    EXPECT_FLOAT_EQ(icon(buttons[0]), 1.0f);
    EXPECT_FLOAT_EQ(icon(buttons[1]), 1.5f);
    EXPECT_TRUE(open(buttons[0]));
    EXPECT_FALSE(open(buttons[1]));

    // No group: every button unselected; Initialize shows what the variable holds.
    selected.SetValue({});
    EXPECT_FALSE(buttons[0]->IsSelected() || buttons[1]->IsSelected());
    selected.runtimeValue = engine::Handle<engine::DataAsset>(a); // a change nobody heard
    buttons[0]->Initialize();
    EXPECT_TRUE(buttons[0]->IsSelected());

    EXPECT_THROW(selected.SetValue(engine::Handle<engine::DataAsset>(catalogue.instruments[0].get())),
                 engine::InvalidCastError);
    // The variable kept the wrong asset although SetValue threw: had it gone back to group A,
    // Initialize would succeed here. Catching the exception does not restore the earlier
    // selection.
    EXPECT_THROW(buttons[0]->Initialize(), engine::InvalidCastError);
}

} // namespace
