// The AR-mode switch and the decision to show the AR message.
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "presentation/ar/ARMessagePopup.h"
#include "presentation/ar/ARModeToggle.h"
#include "shared_state/IBaseGameEventListener.h"

#include <gtest/gtest.h>

namespace {

// Sets up a switch whose image sits on a child entity. The scene is made from the driver in its
// own initialiser, so the driver has to stay declared above it.
struct ARModeToggleTest : ::testing::Test {
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("Ui");
    engine::Sprite offSprite{"ArOff"};
    engine::Sprite onSprite{"ArOn"};
    BoolVariable mode{"IsInArMode"};
    engine::Image* image = nullptr;
    Melodex::UI::ARModeToggle* toggle = nullptr;
    // Filled only when the variable is raised. Writing runtimeValue directly leaves it untouched,
    // which is how the tests tell the two apart.
    std::vector<bool> raised;

    ARModeToggleTest() {
        engine::Entity* e = scene->CreateEntity("ArSwitch");
        // The button's target image is on a child: the component must take the button's, not its own
        // object's.
        image = scene->CreateEntity("Face", e)->AddComponent<engine::Image>();
        image->SetSprite(&offSprite);
        // The button and its target graphic have to be in place before the toggle is added: the
        // entity is active, and the toggle takes the image and its sprite on creation. The mode
        // and the second sprite follow later, so creation cannot depend on them.
        e->AddComponent<engine::Button>()->SetTargetGraphic(image);
        toggle = e->AddComponent<Melodex::UI::ARModeToggle>();
        toggle->isInARMode = &mode;
        toggle->spriteWhenToggleOn = &onSprite;
        mode.Register(engine::Callback<bool>::FromFunction([this](bool v) { raised.push_back(v); }),
                      VariableBase::kDeriveKey);
    }
};

// The sprite found here is the one shown again when the mode is off; the fixture sets no separate
// off sprite.
TEST_F(ARModeToggleTest, RemembersTheButtonsImageAndItsSpriteOnCreation) {
    EXPECT_EQ(toggle->buttonImage.Get(), image);
    EXPECT_EQ(toggle->origSprite.Get(), &offSprite);
}

TEST_F(ARModeToggleTest, TwoTapsRaiseTheVariableTwiceAndEndWhereTheyStarted) {
    toggle->ToggleARMode();
    EXPECT_TRUE(mode.Value());
    EXPECT_EQ(image->GetSprite(), &onSprite);
    toggle->ToggleARMode();
    EXPECT_FALSE(mode.Value());
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_EQ(image->GetSprite(), &offSprite);
}

// Initialize only reads the mode and picks the sprite from it. Raising the variable here would
// tell its listeners of a change that nobody made.
TEST_F(ARModeToggleTest, InitializeShowsTheSpriteOfTheCurrentModeWithoutRaisingIt) {
    mode.runtimeValue = true; // changed elsewhere; the switch does not follow on its own
    EXPECT_EQ(image->GetSprite(), &offSprite);
    toggle->Initialize();
    EXPECT_EQ(image->GetSprite(), &onSprite);
    mode.runtimeValue = false;
    toggle->Initialize();
    EXPECT_EQ(image->GetSprite(), &offSprite);
    EXPECT_TRUE(raised.empty());
}

// Counts raises without looking at which event was raised, so one counter should be registered
// with one event.
struct Counter : IBaseGameEventListener {
    int count = 0;
    void OnEventRaised(GameEvent*) override { ++count; }
};

TEST(ARMessagePopup, RaisesOnlyWhileAvailableInArModeAndNotYetShown) {
    struct Case {
        bool available, inArMode, alreadyShown;
        int raises;
    };
    // Only the first row meets all three conditions. Each of the next rows breaks at least one,
    // and the last breaks only the already-shown one.
    const Case cases[] = {
        {true, true, false, 1},   {false, true, false, 0}, {true, false, false, 0},
        {false, false, false, 0}, {true, true, true, 0},
    };
    for (const Case& c : cases) {
        // A new world, event and counter for each row, so no count carries over from the row
        // before.
        engine::HeadlessDriver driver;
        BoolVariable available{"IsArAvailable"}, mode{"IsInArMode"};
        GameEvent message{"ShowArMessage"};
        Counter counter;
        message.Register(&counter);
        auto* popup = driver.GetWorld()
                          .CreateScene("Ui")
                          ->CreateEntity("Popup")
                          ->AddComponent<Melodex::UI::ARMessagePopup>();
        popup->isARAvailable = &available;
        popup->isInARMode = &mode;
        popup->OnShowARMessage = &message;
        available.runtimeValue = c.available;
        mode.runtimeValue = c.inArMode;
        popup->SetIsPopupAlreadyShown(c.alreadyShown);
        popup->ShowARMessage();
        // On failure the three flags are printed as digits: 110 stands for available, in AR mode
        // and not yet shown.
        EXPECT_EQ(counter.count, c.raises) << c.available << c.inArMode << c.alreadyShown;
        EXPECT_EQ(popup->isPopupAlreadyShown(), c.alreadyShown) << "the popup never marks itself";
    }
}

TEST(ARMessagePopup, AsksOnEveryCallUntilMarkedAsShown) {
    engine::HeadlessDriver driver;
    BoolVariable available{"IsArAvailable"}, mode{"IsInArMode"};
    available.runtimeValue = mode.runtimeValue = true;
    GameEvent message{"ShowArMessage"};
    Counter counter;
    message.Register(&counter);
    auto* popup = driver.GetWorld()
                      .CreateScene("Ui")
                      ->CreateEntity("Popup")
                      ->AddComponent<Melodex::UI::ARMessagePopup>();
    popup->isARAvailable = &available;
    popup->isInARMode = &mode;
    popup->OnShowARMessage = &message;
    EXPECT_FALSE(popup->isPopupAlreadyShown());
    // Two calls while unmarked give two raises; the third, after marking, adds none, hence 2.
    // Whoever shows the message has to do the marking.
    popup->ShowARMessage();
    popup->ShowARMessage();
    popup->SetIsPopupAlreadyShown(true);
    popup->ShowARMessage();
    EXPECT_EQ(counter.count, 2);
}

} // namespace
