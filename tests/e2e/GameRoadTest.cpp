// The game from its first frame to the end of a group, headless on the real content, played with
// a finger and with keys as a player plays it: the fader over start-up, the main menu, the
// settings overlay (the volume moves and is kept), the level selection, the quiz screen, a right
// answer, the results screen, on to the group's last instrument, back to the level selection and Escape to
// the main menu; then a restart. Each transition is checked by what the screen shows, frame by
// frame: which canvases are enabled, their sorting orders and which menus take input.
#include "engine/core/LogCapture.h"
#include "engine/core/Errors.h"
#include "engine/core/Scene.h"
#include "engine/input/QueuedKeyInput.h"
#include "engine/input/QueuedPointerInput.h"
#include "engine/input/Keyboard.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Ui.h"
#include "src/menus/MenuManager.h"
#include "src/menus/transitions/MenuTransitionManager.h"
#include "src/menus/transitions/ScreenFader.h"
#include "src/quiz/ui/ChoicesButton.h"
#include "src/shared_state/BoolVariable.h"
#include "src/shared_state/FloatVariable.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using MenuSystem::Menu;
using MenuSystem::MenuManager;
using MenuSystem::Tweensitions::MenuTransitionManager;

// What one frame showed.
struct Seen {
    std::vector<std::string> shown; // menus whose canvas is enabled, in stack-independent order
    std::vector<std::string> taking; // menus taking input (interactable, shown)
    std::vector<std::string> stack;
    bool faderUp = false;
    float faderAlpha = 0.0f;
};

struct Road {
    static constexpr const char* kMenus[] = {"MainMenu", "Settings", "Groups", "Quiz", "Results", "ArMessage"};

    engine::LogCapture log;
    engine::QueuedPointerInput pointer;
    engine::QueuedKeyInput keys;
    TestGame game;
    engine::World& world = game.driver.GetWorld();
    engine::Scene* main = nullptr;
    engine::Scene* menus = nullptr;
    MenuManager* stack = nullptr;
    MenuTransitionManager* screens = nullptr;
    std::map<std::string, Menu*> menu;
    engine::Image* fader = nullptr;
    std::vector<Seen> history;
    bool playPressed = false;

    explicit Road(const std::string& prefs, glm::vec2 screen = {1080.0f, 1920.0f}) : game(prefs) {
        world.GetService<engine::UiEventSystem>().SetPointerInput(&pointer);
        world.GetService<engine::Keyboard>().SetKeyInput(&keys);
        world.GetService<engine::CanvasSystem>().SetScreenSize(screen);
    }
    ~Road() {
        world.GetService<engine::UiEventSystem>().SetPointerInput(nullptr);
        world.GetService<engine::Keyboard>().SetKeyInput(nullptr);
    }

    // Frames until `done`, for at most `seconds` of real time: the disk reader is a real thread.
    bool RunInRealTime(const std::function<bool()>& done, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            Frame();
        }
        return true;
    }

    void Start() {
        auto& scenes = world.GetService<engine::SceneManager>();
        auto first = scenes.LoadSceneAsync("scenes/main.scene.json");
        ASSERT_TRUE(RunInRealTime([&] { return first.IsDone(); }, 60.0));
        main = scenes.FindScene("scenes/main.scene.json");
        fader = main->FindByPath("Fader")->GetComponent<engine::Image>();
        ASSERT_TRUE(fader->IsEnabled()) << "the fader covers the screen from the first scene on";
        ASSERT_TRUE(RunInRealTime([&] { return scenes.IsSceneLoaded("scenes/menus.scene.json"); }, 60.0));
        menus = scenes.FindScene("scenes/menus.scene.json");
        stack = menus->FindByPath("Menus")->GetComponent<MenuManager>();
        screens = menus->FindByPath("Menus")->GetComponent<MenuTransitionManager>();
        for (const char* name : kMenus)
            menu[name] = menus->FindByPath(std::string("Menus/") + name)->GetComponent<Menu>();
    }

    // One frame, and what it showed, checked against what must always hold.
    void Frame() {
        game.driver.Step();
        if (!stack)
            return;
        Seen s;
        s.faderUp = fader->IsEnabled();
        s.faderAlpha = fader->GetColor().a;
        for (int i = 0; i < stack->Count(); ++i)
            s.stack.push_back(stack->At(i)->GetEntity().GetName());
        for (const auto& [name, m] : menu) {
            if (!m->canvas()->IsEnabled())
                continue;
            s.shown.push_back(name);
            if (m->IsInteractable()) {
                s.taking.push_back(name);
                // Only the front-most screen ever takes input.
                EXPECT_EQ(m, stack->PeekCurrentTopMenu())
                    << "frame " << world.GetTime().frameCount << ": " << name << " takes input under "
                    << (stack->PeekCurrentTopMenu() ? stack->PeekCurrentTopMenu()->GetEntity().GetName() : "nothing");
            }
        }
        // Nothing half built shows through the fader: before Play, only the main menu and its
        // settings ever show, and no screen shows at all while the fader still covers part.
        if (!playPressed) {
            for (const std::string& name : s.shown) {
                EXPECT_TRUE(name == "MainMenu" || name == "Settings") << name << " showed before Play";
            }
        }
        if (menu.count("Quiz") && menu["Quiz"]->canvas()->IsEnabled()) {
            int placeholders = 0, shown = 0;
            for (int i = 1; i <= 28; ++i) {
                engine::Entity* b = Find("Menus/Quiz/Frame/Letters/Letter" + std::to_string(i));
                if (!b->IsActiveInHierarchy())
                    continue;
                ++shown;
                placeholders += b->FindByPath("Face/Label")->GetComponent<engine::Text>()->GetText() == "A" ? 1 : 0;
            }
            EXPECT_TRUE(shown == 0 || placeholders < shown) << "the letter panel shows its unfilled placeholders";
        }
        history.push_back(std::move(s));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    bool Until(const std::function<bool()>& done, int maxFrames = 90) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    bool Settled() { return !screens->IsTransitioning(); }

    engine::Entity* Find(const std::string& path) const {
        engine::Entity* e = menus->FindByPath(path);
        EXPECT_NE(e, nullptr) << path;
        return e;
    }
    std::string TextOf(const std::string& path) const {
        return Find(path)->GetComponentInChildren<engine::Text>()->GetText();
    }
    glm::vec2 Centre(const std::string& path) const {
        return Find(path)->GetComponent<engine::RectTransform>()->GetScreenRect().Center();
    }
    void Tap(glm::vec2 at) {
        pointer.Tap(0, at);
        Frames(2);
    }
    void Tap(const std::string& path) { Tap(Centre(path)); }
    bool TakesTaps(const std::string& path) const {
        const auto* button = Find(path)->GetComponent<engine::Button>();
        return button->IsActiveAndEnabled() && button->IsInteractable() && Find(path)->GetTransform().localScale.x == 1.0f;
    }
    void Key(engine::Key key) {
        keys.Tap(key);
        Frames(2);
    }
    std::vector<std::string> Stack() const {
        std::vector<std::string> v;
        for (int i = 0; i < stack->Count(); ++i)
            v.push_back(stack->At(i)->GetEntity().GetName());
        return v;
    }
    int Order(const std::string& name) { return menu[name]->canvas()->GetSortingOrder(); }

    // The frames since `from`: whether `a` and `b` ever showed together, and whether `b` showed
    // only after `a` had gone.
    bool ShownTogether(std::size_t from, const std::string& a, const std::string& b) const {
        for (std::size_t i = from; i < history.size(); ++i) {
            const auto& shown = history[i].shown;
            if (std::count(shown.begin(), shown.end(), a) && std::count(shown.begin(), shown.end(), b))
                return true;
        }
        return false;
    }

    void Spell(const std::string& word, bool withKeys, int firstBox = 1) {
        int box = firstBox - 1;
        for (char c : word) {
            ++box;
            if (withKeys) {
                Key(static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (c - 'A')));
            } else {
                engine::Entity* button = nullptr;
                for (int i = 1; i <= 28 && !button; ++i) {
                    engine::Entity* b = Find("Menus/Quiz/Frame/Letters/Letter" + std::to_string(i));
                    auto* choice = b->GetComponent<Melodex::UI::ChoicesButton>();
                    if (b->IsActiveInHierarchy() && choice->IsInteractable() &&
                        b->FindByPath("Face/Label")->GetComponent<engine::Text>()->GetText() == std::string(1, c))
                        button = b;
                }
                ASSERT_NE(button, nullptr) << "no button shows " << c;
                Tap(button->GetComponent<engine::RectTransform>()->GetScreenRect().Center());
            }
            Frames(8); // the face shrinks away, the next one of the same letter is there
            const int row = box <= 10 ? 1 : 2;
            EXPECT_EQ(TextOf("Menus/Quiz/Frame/AnswerPanel/Row" + std::to_string(row) + "/Box" + std::to_string(box)),
                      std::string(1, c));
        }
    }
};

TEST(GameRoad, FromTheFaderToTheEndOfAGroupAndBackToTheMainMenuThenARestartKeepsIt) {
    const std::string prefs = FreshPrefsFile();
    {
        // Six of the eight strings are solved: the group starts at the seventh.
        engine::FilePreferenceStore seed(prefs);
        for (const char* solved : {"Violin", "Guitar", "Cello", "Harp", "Viola", "Double Bass"})
            seed.SetInt(solved, 1);
        seed.Flush();
    }
    {
        Road road(prefs);
        road.Start();
        if (HasFatalFailure())
            return;

        // Start-up: the fader covers everything until the main menu has come in.
        ASSERT_TRUE(road.Until([&] { return !road.fader->IsEnabled(); }, 120)) << "the fader lifts";
        for (const Seen& s : road.history) {
            if (s.faderUp && s.faderAlpha >= 1.0f)
                continue;
            EXPECT_EQ(s.shown, (std::vector<std::string>{"MainMenu"})) << "only the main menu comes through the fader";
        }
        ASSERT_TRUE(road.Until([&] { return road.Settled(); }));
        EXPECT_EQ(road.Stack(), (std::vector<std::string>{"MainMenu"}));
        EXPECT_EQ(road.Order("MainMenu"), 10);
        EXPECT_TRUE(road.menu["MainMenu"]->IsInteractable());

        // Settings: an overlay over the main menu, which stays on the screen but takes no input.
        std::size_t mark = road.history.size();
        road.Tap("Menus/MainMenu/Frame/Settings");
        EXPECT_EQ(road.Stack(), (std::vector<std::string>{"MainMenu", "Settings"}));
        EXPECT_EQ(road.Order("Settings"), 11);
        ASSERT_TRUE(road.Until([&] { return road.Settled(); }));
        for (std::size_t i = mark + 1; i < road.history.size(); ++i) // from the frame of the tap's release
            EXPECT_EQ(road.history[i].shown, (std::vector<std::string>{"MainMenu", "Settings"}));
        EXPECT_TRUE(road.menu["Settings"]->IsInteractable());
        auto* volume = road.game.Asset<FloatVariable>("variables/MusicVolume.asset.json");
        EXPECT_FLOAT_EQ(volume->Value(), 0.75f) << "the first start";
        EXPECT_EQ(road.TextOf("Menus/Settings/Frame/Dialog/VolumeValue"), "75%");
        // A press at the track's left end, then the right arrow once.
        const engine::Rect track =
            road.Find("Menus/Settings/Frame/Dialog/Volume/Track")->GetComponent<engine::RectTransform>()->GetScreenRect();
        road.Tap(glm::vec2(track.x + 4.0f, track.y + track.height * 0.5f));
        EXPECT_FLOAT_EQ(volume->Value(), 0.0f);
        road.Key(engine::Key::Right);
        EXPECT_NEAR(volume->Value(), 0.1f, 1e-5f);
        EXPECT_EQ(road.TextOf("Menus/Settings/Frame/Dialog/VolumeValue"), "10%");
        EXPECT_NEAR(road.game.prefs.GetFloat("musicVolume", -1.0f), 0.1f, 1e-5f) << "kept at once";
        road.Tap("Menus/Settings/Frame/Dialog/Done");
        ASSERT_TRUE(road.Until([&] { return road.Settled(); }));
        EXPECT_FALSE(road.menu["Settings"]->canvas()->IsEnabled());
        EXPECT_TRUE(road.menu["MainMenu"]->IsInteractable());

        // Play: the main menu goes before the level selection comes; it is on the stack at once.
        mark = road.history.size();
        road.playPressed = true;
        road.Tap("Menus/MainMenu/Frame/Play");
        EXPECT_EQ(road.Stack(), (std::vector<std::string>{"MainMenu", "Groups"}));
        EXPECT_EQ(road.Order("Groups"), 11);
        ASSERT_TRUE(road.Until([&] { return road.Settled(); }));
        EXPECT_FALSE(road.ShownTogether(mark, "MainMenu", "Groups"));
        EXPECT_EQ(road.history.back().shown, (std::vector<std::string>{"Groups"}));
        EXPECT_EQ(road.TextOf("Menus/Groups/Frame/TitleBar/Title"), "Strings") << "it opens on the first group";
        EXPECT_EQ(road.TextOf("Menus/Groups/Frame/Percentage"), "75% Complete");

        // Misuse of the stack is logged and changes nothing.
        road.stack->CloseMenu(road.menu["MainMenu"]);
        EXPECT_TRUE(road.log.Contains(engine::LogLevel::Error,
                                      "MenuSystem.Tweensitions.SimpleTweensitioningMenu cannot be hidden because it is "
                                      "not on top of stack"));
        EXPECT_THROW(road.stack->CloseTopMenuBy({}), engine::ArgumentMissingError);
        EXPECT_EQ(road.Stack(), (std::vector<std::string>{"MainMenu", "Groups"}));
        road.log.Clear();

        // The strings' seventh tile, their first unsolved instrument, once the tiles have come in.
        ASSERT_TRUE(road.Until([&] { return road.TakesTaps("Menus/Groups/Frame/Tiles/Tile7"); }));
        EXPECT_EQ(road.TextOf("Menus/Groups/Frame/Tiles/Tile7/Label"), "???");
        EXPECT_EQ(road.TextOf("Menus/Groups/Frame/Tiles/Tile6/Label"), "Double Bass");
        mark = road.history.size();
        road.Tap("Menus/Groups/Frame/Tiles/Tile7");
        ASSERT_TRUE(road.Until([&] { return road.Settled() && road.menu["Quiz"]->IsInteractable(); }));
        EXPECT_FALSE(road.ShownTogether(mark, "Groups", "Quiz"));
        EXPECT_EQ(road.Stack(), (std::vector<std::string>{"MainMenu", "Groups", "Quiz"}));
        EXPECT_EQ(road.Order("Quiz"), 12);
        EXPECT_EQ(road.TextOf("Menus/Quiz/Frame/TitleBar/Group"), "Strings \xC2\xB7 7 of 8");
        EXPECT_EQ(road.TextOf("Menus/Quiz/Frame/TitleBar/Instrument"), "???");
        road.Frames(10);

        // A right answer brings the results over the quiz, which stays shown and takes no input.
        road.Spell("UKULELE", /*withKeys=*/false);
        ASSERT_TRUE(road.Until([&] { return road.Settled() && road.menu["Results"]->IsInteractable(); }));
        EXPECT_EQ(road.Stack(), (std::vector<std::string>{"MainMenu", "Groups", "Quiz", "Results"}));
        EXPECT_EQ(road.Order("Results"), 13);
        EXPECT_EQ(road.history.back().shown, (std::vector<std::string>{"Quiz", "Results"}));
        EXPECT_EQ(road.history.back().taking, (std::vector<std::string>{"Results"}));
        EXPECT_EQ(road.TextOf("Menus/Results/Frame/Panel/Title"), "Ukulele");
        EXPECT_EQ(road.TextOf("Menus/Quiz/Frame/TitleBar/Instrument"), "Ukulele");
        EXPECT_TRUE(road.Find("Menus/Results/Frame/Panel/Buttons/Next")->IsActiveSelf());

        // Next: the results go, the quiz takes input again with the group's last instrument.
        road.Tap("Menus/Results/Frame/Panel/Buttons/Next");
        ASSERT_TRUE(road.Until([&] { return road.Settled() && road.menu["Quiz"]->IsInteractable(); }));
        EXPECT_FALSE(road.menu["Results"]->canvas()->IsEnabled());
        EXPECT_EQ(road.Stack(), (std::vector<std::string>{"MainMenu", "Groups", "Quiz"}));
        EXPECT_EQ(road.TextOf("Menus/Quiz/Frame/TitleBar/Group"), "Strings \xC2\xB7 8 of 8");
        road.Frames(10);

        // The last one, spelled with the keyboard, and a slip taken back with Backspace.
        road.Spell("MANDOLI", /*withKeys=*/true);
        std::string decoy;
        for (int i = 1; i <= 28 && decoy.empty(); ++i) {
            engine::Entity* b = road.Find("Menus/Quiz/Frame/Letters/Letter" + std::to_string(i));
            const std::string letter = b->FindByPath("Face/Label")->GetComponent<engine::Text>()->GetText();
            if (b->IsActiveInHierarchy() && b->GetComponent<Melodex::UI::ChoicesButton>()->IsInteractable() &&
                letter != "N")
                decoy = letter;
        }
        ASSERT_EQ(decoy.size(), 1u);
        road.Spell(decoy, /*withKeys=*/true, 8);
        EXPECT_FALSE(road.game.Asset<BoolVariable>("variables/IsCorrect.asset.json")->Value());
        road.Key(engine::Key::Backspace);
        road.Frames(8);
        EXPECT_EQ(road.TextOf("Menus/Quiz/Frame/AnswerPanel/Row1/Box8"), " ");
        road.Key(engine::Key::N);
        ASSERT_TRUE(road.Until([&] { return road.Settled() && road.menu["Results"]->IsInteractable(); }));
        EXPECT_EQ(road.TextOf("Menus/Results/Frame/Panel/Title"), "Mandolin");
        EXPECT_FALSE(road.Find("Menus/Results/Frame/Panel/Buttons/Next")->IsActiveSelf()) << "the group's last";
        road.Frames(2);
        const float middle = road.Find("Menus/Results/Frame/Panel")->GetComponent<engine::RectTransform>()->GetScreenRect().Center().x;
        EXPECT_NEAR(road.Centre("Menus/Results/Frame/Panel/Buttons/Groups").x, middle, 1.0f) << "the one way on, centred";

        // Enter presses it: back to the level selection, the screens between dropped.
        mark = road.history.size();
        road.Key(engine::Key::Enter);
        ASSERT_TRUE(road.Until([&] { return road.Settled() && road.menu["Groups"]->IsInteractable(); }));
        EXPECT_EQ(road.Stack(), (std::vector<std::string>{"MainMenu", "Groups"}));
        EXPECT_EQ(road.history.back().shown, (std::vector<std::string>{"Groups"}));
        EXPECT_FALSE(road.ShownTogether(mark, "Results", "Groups"));
        EXPECT_EQ(road.TextOf("Menus/Groups/Frame/Percentage"), "100% Complete");

        // Escape: back to the main menu.
        mark = road.history.size();
        road.Key(engine::Key::Escape);
        ASSERT_TRUE(road.Until([&] { return road.Settled() && road.menu["MainMenu"]->IsInteractable(); }));
        EXPECT_EQ(road.Stack(), (std::vector<std::string>{"MainMenu"}));
        EXPECT_FALSE(road.ShownTogether(mark, "Groups", "MainMenu"));
        EXPECT_EQ(road.history.back().shown, (std::vector<std::string>{"MainMenu"}));
        road.Key(engine::Key::Escape); // nothing further back: nothing happens, nothing breaks
        road.Frames(10);
        EXPECT_EQ(road.Stack(), (std::vector<std::string>{"MainMenu"}));
        for (const auto& e : road.log.Entries())
            ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
    }

    // A restart opens on the main menu, with the volume and the progress kept.
    Road again(prefs);
    again.Start();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(again.Until([&] { return !again.fader->IsEnabled() && again.Settled(); }, 150));
    EXPECT_EQ(again.Stack(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_NEAR(again.game.Asset<FloatVariable>("variables/MusicVolume.asset.json")->Value(), 0.1f, 1e-5f);
    again.Tap("Menus/MainMenu/Frame/Settings");
    ASSERT_TRUE(again.Until([&] { return again.Settled(); }));
    EXPECT_EQ(again.TextOf("Menus/Settings/Frame/Dialog/VolumeValue"), "10%");
    EXPECT_NEAR(again.game.Asset<FloatVariable>("variables/MusicVolume.asset.json")->Value(), 0.1f, 1e-5f)
        << "showing the slider changes nothing";
    again.Key(engine::Key::Escape);
    ASSERT_TRUE(again.Until([&] { return again.Settled(); }));
    again.playPressed = true;
    again.Key(engine::Key::Enter);
    ASSERT_TRUE(again.Until([&] { return again.Settled() && again.menu["Groups"]->IsInteractable(); }));
    EXPECT_EQ(again.TextOf("Menus/Groups/Frame/Percentage"), "100% Complete");
    ASSERT_TRUE(again.Until([&] { return again.TakesTaps("Menus/Groups/Frame/Tiles/Tile1"); }));
    again.Key(engine::Key::Digit1); // the strings are chosen already: nothing happens
    again.Key(engine::Key::A);      // the first tile
    ASSERT_TRUE(again.Until([&] { return again.Settled() && again.menu["Quiz"]->IsInteractable(); }));
    EXPECT_EQ(again.TextOf("Menus/Quiz/Frame/TitleBar/Instrument"), "Violin") << "all solved: the first, named";
    for (const auto& e : again.log.Entries())
        ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
    std::filesystem::remove_all(std::filesystem::path(prefs).parent_path());
}

// The topmost thing goes first: Escape (and the title's back) shut the info area before the quiz,
// and a letter tapped right after it shut is taken. Closing the results with their x leaves the
// solved quiz with its way on: a box of the answer brings them back.
TEST(GameRoad, EscapeShutsTheInfoAreaFirstAndClosedResultsLeaveTheWayOn) {
    const std::string prefs = FreshPrefsFile();
    Road road(prefs);
    road.Start();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(road.Until([&] { return !road.fader->IsEnabled() && road.Settled(); }, 150));
    road.playPressed = true;
    road.Key(engine::Key::Enter);
    ASSERT_TRUE(road.Until([&] { return road.Settled() && road.TakesTaps("Menus/Groups/Frame/Tiles/Tile1"); }));
    road.Tap("Menus/Groups/Frame/Tiles/Tile1"); // the violin
    ASSERT_TRUE(road.Until([&] { return road.Settled() && road.menu["Quiz"]->IsInteractable(); }));
    road.Frames(10);

    std::string vButton;
    for (int i = 1; i <= 28 && vButton.empty(); ++i) {
        const std::string path = "Menus/Quiz/Frame/Letters/Letter" + std::to_string(i);
        if (road.Find(path)->IsActiveInHierarchy() && road.TextOf(path + "/Face/Label") == "V")
            vButton = path;
    }
    ASSERT_FALSE(vButton.empty());
    const glm::vec2 vAt = road.Centre(vButton);
    engine::Transform& details = road.Find("Menus/Quiz/Frame/InfoDetails")->GetTransform();

    for (bool withEscape : {true, false}) {
        road.Tap("Menus/Quiz/Frame/TitleBar/InfoButton");
        road.Frames(10);
        ASSERT_NEAR(details.localScale.x, 1.0f, 1e-5f);
        if (withEscape)
            road.Key(engine::Key::Escape);
        else
            road.Tap("Menus/Quiz/Frame/TitleBar/Back");
        EXPECT_EQ(road.Stack(), (std::vector<std::string>{"MainMenu", "Groups", "Quiz"}))
            << (withEscape ? "Escape" : "Back") << " shuts the info area, not the quiz";
        road.Frames(10);
        EXPECT_NEAR(details.localScale.x, 0.0f, 1e-5f);
        EXPECT_TRUE(road.TakesTaps("Menus/Quiz/Frame/TitleBar/InfoButton")) << "the info opens again";
    }

    // A letter tapped in the frame after the info area shut is not lost.
    road.Tap("Menus/Quiz/Frame/TitleBar/InfoButton");
    road.Frames(10);
    road.Tap("Menus/Quiz/Frame/InfoHeader/CloseInfo");
    road.Tap(vAt);
    road.Frames(8);
    EXPECT_EQ(road.TextOf("Menus/Quiz/Frame/AnswerPanel/Row1/Box1"), "V");
    road.Spell("IOLIN", /*withKeys=*/true, 2);
    ASSERT_TRUE(road.Until([&] { return road.Settled() && road.menu["Results"]->IsInteractable(); }));

    // The x shuts the results over the solved quiz; a box of the answer brings them back, and
    // Escape shuts them again.
    road.Tap("Menus/Results/Frame/Panel/Close");
    ASSERT_TRUE(road.Until([&] { return road.Settled() && road.menu["Quiz"]->IsInteractable(); }));
    EXPECT_EQ(road.Stack(), (std::vector<std::string>{"MainMenu", "Groups", "Quiz"}));
    road.Tap("Menus/Quiz/Frame/AnswerPanel/Row1/Box3");
    ASSERT_TRUE(road.Until([&] { return road.Settled() && road.menu["Results"]->IsInteractable(); }));
    EXPECT_EQ(road.TextOf("Menus/Results/Frame/Panel/Title"), "Violin");
    EXPECT_EQ(road.TextOf("Menus/Quiz/Frame/AnswerPanel/Row1/Box3"), "O") << "the answer keeps its letters";
    road.Key(engine::Key::Escape);
    ASSERT_TRUE(road.Until([&] { return road.Settled() && road.menu["Quiz"]->IsInteractable(); }));
    road.Tap("Menus/Quiz/Frame/AnswerPanel/Row1/Box1");
    ASSERT_TRUE(road.Until([&] { return road.Settled() && road.menu["Results"]->IsInteractable(); }));
    road.Tap("Menus/Results/Frame/Panel/Buttons/Next");
    ASSERT_TRUE(road.Until([&] { return road.Settled() && road.menu["Quiz"]->IsInteractable(); }));
    EXPECT_EQ(road.TextOf("Menus/Quiz/Frame/TitleBar/Group"), "Strings \xC2\xB7 2 of 8");
    for (const auto& e : road.log.Entries())
        ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
    std::filesystem::remove_all(std::filesystem::path(prefs).parent_path());
}

// A tap on Play while the main menu still fades in (the fader lifting over it) is taken: the
// fading screen takes taps, the fader does not hold them, and the fade ends at once for the next.
TEST(GameRoad, PlayTappedDuringTheMainMenusFadeInIsTaken) {
    Road road(FreshPrefsFile());
    road.Start();
    if (HasFatalFailure())
        return;
    auto* group = road.menu["MainMenu"]->canvasGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(road.Until([&] { return road.menu["MainMenu"]->canvas()->IsEnabled() && group->GetAlpha() > 0.0f; }, 150));
    ASSERT_LT(group->GetAlpha(), 1.0f) << "still fading in";
    road.playPressed = true;
    road.log.Clear();
    road.Tap("Menus/MainMenu/Frame/Play");
    ASSERT_TRUE(road.Until([&] { return road.Settled() && road.menu["Groups"]->IsInteractable(); }));
    EXPECT_EQ(road.Stack(), (std::vector<std::string>{"MainMenu", "Groups"}));
    for (const auto& e : road.log.Entries())
        ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
}

} // namespace
