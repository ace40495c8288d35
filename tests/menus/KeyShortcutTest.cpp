// Keys that press buttons and move sliders: only what a tap could reach now, the front-most
// screen's first, one press a key and a frame.
#include "MenuFixture.h"

#include "engine/input/QueuedKeyInput.h"
#include "engine/input/Keyboard.h"
#include "src/menus/KeyShortcut.h"
#include "src/menus/SliderKeys.h"

namespace {

using namespace menustest;
using MenuSystem::KeyShortcut;
using MenuSystem::SliderKeys;

// Tests share one path: Wake the manager, put buttons on its menus, open a menu, tap a key and
// compare pressed, which holds the name of each button fired, in order. The taps go in through the
// keyboard service of the stage's world, so shortcuts meet them as the frames are stepped. An
// empty list means nothing answered, and since the list is not cleared between taps, later
// expectations include the earlier presses.
struct Keys : MenuStage {
    engine::QueuedKeyInput keys;
    std::vector<std::string> pressed;

    Keys() { world.GetService<engine::Keyboard>().SetKeyInput(&keys); }
    // Members of this struct are destroyed before the base, whose driver owns the world. Detaching
    // first keeps the keyboard from holding a pointer to keys once it is gone.
    ~Keys() override { world.GetService<engine::Keyboard>().SetKeyInput(nullptr); }

    // A button on the menu's canvas with a shortcut; its presses are noted by name.
    engine::Button* AddButton(Menu* menu, const std::string& name, const std::string& key, int priority = 0,
                              float x = 400.0f) {
        engine::Entity* e = scene->CreateEntity(name, &menu->GetEntity());
        // Inactive until the end, so the shortcut wakes with its key and priority already set
        // rather than with an empty key.
        e->SetActive(false);
        auto* rt = e->AddComponent<engine::RectTransform>();
        rt->sizeDelta = {200.0f, 100.0f};
        // x is counted from the left edge of the 1080-wide stage, and 540 is half of that: 400
        // becomes -140 and 800 becomes 260. At 200 wide, buttons at 400 and 800 do not overlap, so
        // neither covers the other.
        rt->anchoredPosition = {x - 540.0f, 0.0f};
        e->AddComponent<engine::Image>();
        auto* button = e->AddComponent<engine::Button>();
        button->onClick.AddListener(engine::Callback<>::FromFunction([this, name] { pressed.push_back(name); }));
        auto* shortcut = e->AddComponent<KeyShortcut>();
        shortcut->key = key;
        shortcut->priority = priority;
        e->SetActive(true);
        return button;
    }
    void Press(engine::Key key) {
        keys.Tap(key);
        // One frame is enough for a tap to reach a button; the second leaves a gap before the next
        // press of the same key.
        Frames(2);
    }
};

// Both menus are made with sorting order 0, so the order of opening decides which is in front.
// Front does not hide what is underneath, so Back's button is still on show and loses only because
// it is further back.
TEST_F(Keys, TheFrontMostScreensShortcutPressesItsButtonAndNothingBehindIt) {
    PlainMenu* back = AddMenu<PlainMenu>("Back", true, 0);
    PlainMenu* front = AddMenu<PlainMenu>("Front", false, 0);
    MenuManager* manager = Wake();
    AddButton(back, "BackClose", "Escape");
    // Written in lower case on purpose: key names match whatever their case.
    AddButton(front, "FrontClose", "escape", 0, 800.0f);
    manager->OpenMenu(back);
    manager->OpenMenu(front);
    Press(engine::Key::Escape);
    EXPECT_EQ(pressed, (std::vector<std::string>{"FrontClose"}));
    manager->CloseMenu(front);
    Press(engine::Key::Escape);
    EXPECT_EQ(pressed, (std::vector<std::string>{"FrontClose", "BackClose"}));
    Press(engine::Key::Enter); // nobody's key
    EXPECT_EQ(pressed.size(), 2u);
    ExpectNoLog();
}

// A shortcut that presses its button uses the key's press (so a tool that wants the key only when
// nothing took it stays quiet); a key that pressed nothing is left unused.
TEST_F(Keys, APressAnsweredByAShortcutIsMarkedUsed) {
    PlainMenu* menu = AddMenu<PlainMenu>("Menu", true, 0);
    MenuManager* manager = Wake();
    AddButton(menu, "Third", "C");
    manager->OpenMenu(menu);
    Frames(2);
    auto& keyboard = world.GetService<engine::Keyboard>();
    keys.Tap(engine::Key::C);
    // One frame instead of the two that Press runs, so WasUsed is asked right after the frame that
    // answered the tap.
    Frames(1);
    EXPECT_TRUE(keyboard.WasUsed(engine::Key::C));
    EXPECT_EQ(pressed, (std::vector<std::string>{"Third"}));
    keys.Tap(engine::Key::D);
    Frames(1);
    EXPECT_FALSE(keyboard.WasUsed(engine::Key::D));
}

TEST_F(Keys, OnlyWhatATapCouldReachIsPressed) {
    PlainMenu* menu = AddMenu<PlainMenu>("Menu", true);
    MenuManager* manager = Wake();
    engine::Button* button = AddButton(menu, "Ok", "Enter");
    // Each block below sets one obstacle, taps, then takes it away before the next. The last tap
    // has to work, which shows that the obstacles, and not a faulty setup, kept the list empty.
    Press(engine::Key::Enter);
    EXPECT_TRUE(pressed.empty()) << "a hidden menu";
    manager->OpenMenu(menu);
    menu->SetIsInteractable(false);
    Press(engine::Key::Enter);
    EXPECT_TRUE(pressed.empty()) << "a menu that takes no input";
    menu->SetIsInteractable(true);
    button->SetInteractable(false);
    Press(engine::Key::Enter);
    EXPECT_TRUE(pressed.empty()) << "a button that takes no input";
    button->SetInteractable(true);
    // The button stays active and interactable here; only its area is gone, so the shortcut has to
    // consider the size on screen and not just the flags.
    button->GetTransform().localScale = glm::vec3(0.0f);
    Press(engine::Key::Enter);
    EXPECT_TRUE(pressed.empty()) << "a button shrunk away";
    button->GetTransform().localScale = glm::vec3(1.0f);
    menu->GetEntity().GetComponent<engine::UiHitTester>()->SetEnabled(false);
    Press(engine::Key::Enter);
    EXPECT_TRUE(pressed.empty()) << "a canvas that takes no pointer events";
    menu->GetEntity().GetComponent<engine::UiHitTester>()->SetEnabled(true);
    Press(engine::Key::Enter);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Ok"}));
    // Press without a release keeps the key down over five frames. The count goes from 1 to 2, so
    // the shortcut answers the key going down and not each frame it is held.
    keys.Press(engine::Key::Enter);
    Frames(5); // held down: one press
    keys.Release(engine::Key::Enter);
    Frames(2);
    EXPECT_EQ(pressed.size(), 2u);
    ExpectNoLog();
}

TEST_F(Keys, OnOneScreenTheHigherPriorityWinsWhileItIsThere) {
    PlainMenu* menu = AddMenu<PlainMenu>("Results", false);
    MenuManager* manager = Wake();
    // Same key and same menu, so only the priority, 1 against 0, separates the two buttons.
    engine::Button* next = AddButton(menu, "Next", "Enter", 1, 800.0f);
    AddButton(menu, "Groups", "Enter", 0);
    manager->OpenMenu(menu);
    Press(engine::Key::Enter);
    // An inactive button no longer competes, so the second tap falls through to the lower
    // priority.
    next->GetEntity().SetActive(false);
    Press(engine::Key::Enter);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Next", "Groups"}));
    ExpectNoLog();
}

TEST_F(Keys, APressThatOpensAScreenDoesNotPressThatScreensButtonInTheSameFrame) {
    PlainMenu* first = AddMenu<PlainMenu>("First", true, 0);
    PlainMenu* second = AddMenu<PlainMenu>("Second", false, 0);
    MenuManager* manager = Wake();
    engine::Button* open = AddButton(first, "Open", "Enter");
    // A second listener beside the one that notes the name, so the menu opens while the press is
    // being handled. Confirm waits for the same key and is now in front, yet the tap has already
    // been spent on Open.
    open->onClick.AddListener(engine::Callback<>::FromFunction([manager, second] { manager->OpenMenu(second); }));
    AddButton(second, "Confirm", "Enter", 0, 800.0f);
    manager->OpenMenu(first);
    Press(engine::Key::Enter);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Open"}));
    Press(engine::Key::Enter);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Open", "Confirm"}));
    ExpectNoLog();
}

TEST_F(Keys, AnUnknownKeyNameIsLoggedAndTakesNoPart) {
    PlainMenu* menu = AddMenu<PlainMenu>("Menu", true);
    MenuManager* manager = Wake();
    AddButton(menu, "Odd", "Hyper");
    manager->OpenMenu(menu);
    Press(engine::Key::Enter);
    EXPECT_TRUE(pressed.empty());
    // The count is exact: the bad name is reported once, not on each frame that looks for keys.
    // ExpectNoLog is left out because this error is expected.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "KeyShortcut on 'Odd': 'Hyper' names no key"));
}

TEST_F(Keys, ArrowKeysMoveASliderByItsStepAsADragWould) {
    PlainMenu* menu = AddMenu<PlainMenu>("Settings", false);
    MenuManager* manager = Wake();
    engine::Entity* e = scene->CreateEntity("Volume", &menu->GetEntity());
    e->SetActive(false);
    e->AddComponent<engine::RectTransform>()->sizeDelta = {600.0f, 80.0f};
    e->AddComponent<engine::Image>();
    auto* slider = e->AddComponent<engine::Slider>();
    // Set before the listener is added, so the starting value is not among the reports.
    slider->SetValue(0.75f);
    std::vector<float> reported;
    slider->onValueChanged.AddListener(engine::Callback<float>::FromFunction([&](float v) { reported.push_back(v); }));
    e->AddComponent<SliderKeys>();
    e->SetActive(true);
    Press(engine::Key::Right);
    EXPECT_TRUE(reported.empty()) << "hidden";
    manager->OpenMenu(menu);
    Press(engine::Key::Right);
    Press(engine::Key::Right);
    Press(engine::Key::Right); // clamped at the end
    Press(engine::Key::Left);
    // With a step of 0.1 from 0.75 the reports are 0.85, 0.95, then 1.05 held to 1.0, then 0.9.
    // The last shows that Left starts from the clamped value; from 1.05 it would give 0.95. The
    // tap made while the menu was hidden adds no report.
    ASSERT_EQ(reported.size(), 4u);
    EXPECT_NEAR(reported[0], 0.85f, 1e-5f);
    EXPECT_NEAR(reported[1], 0.95f, 1e-5f);
    EXPECT_NEAR(reported[2], 1.0f, 1e-5f);
    EXPECT_NEAR(reported[3], 0.9f, 1e-5f);
    ExpectNoLog();
}

} // namespace
