// The AR-mode switch and the decision to show the AR message.
#include "engine/ar/ArSession.h"
#include "engine/ar/SimulatedArProvider.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/presentation/ar/ARMessagePopup.h"
#include "src/presentation/ar/ARModeToggle.h"
#include "src/shared_state/IBaseGameEventListener.h"

#include <gtest/gtest.h>

namespace {

// Tests two AR controls: the switch that flips the AR-mode variable and its button's picture, and
// the popup that raises an event when the AR message is due. The switch takes its image and its
// off sprite from the button on creation, flips on each tap, and watches the device's session so
// that it can leave AR mode by itself. The popup looks at its two variables when it is asked, and
// keeps a shown mark that its caller has to set.
struct ARModeToggleTest : ::testing::Test {
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("Ui");
    engine::Sprite offSprite{"ArOff"};
    engine::Sprite onSprite{"ArOn"};
    BoolVariable mode{"IsInArMode"};
    engine::Image* image = nullptr;
    Melodex::UI::ARModeToggle* toggle = nullptr;
    std::vector<bool> raised;

    ARModeToggleTest() {
        engine::Entity* e = scene->CreateEntity("ArSwitch");
        // The button's target image is on a child: the component must take the button's, not its own
        // object's.
        image = scene->CreateEntity("Face", e)->AddComponent<engine::Image>();
        // Sprite and target graphic must be set before the switch is added, as it records both on
        // creation.
        image->SetSprite(&offSprite);
        e->AddComponent<engine::Button>()->SetTargetGraphic(image);
        toggle = e->AddComponent<Melodex::UI::ARModeToggle>();
        toggle->isInARMode = &mode;
        toggle->spriteWhenToggleOn = &onSprite;
        mode.Register(engine::Callback<bool>::FromFunction([this](bool v) { raised.push_back(v); }),
                      VariableBase::kDeriveKey);
    }
};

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

TEST_F(ARModeToggleTest, InitializeShowsTheSpriteOfTheCurrentModeWithoutRaisingIt) {
    // Writing runtimeValue directly tells no listener, which is why the sprite stays until
    // Initialize and raised ends empty.
    mode.runtimeValue = true; // changed elsewhere; the switch does not follow on its own
    EXPECT_EQ(image->GetSprite(), &offSprite);
    toggle->Initialize();
    EXPECT_EQ(image->GetSprite(), &onSprite);
    mode.runtimeValue = false;
    toggle->Initialize();
    EXPECT_EQ(image->GetSprite(), &offSprite);
    EXPECT_TRUE(raised.empty());
}

// A device session (WebXR) that ends, or is refused before it tracks, leaves AR mode as a tap on
// the switch would; the states a device without sessions stays in change nothing.
TEST_F(ARModeToggleTest, LeavesArModeWhenTheDevicesSessionEndsOrIsRefused) {
    using S = engine::ArSessionState;
    // The rule behind the rows: Ready ends AR mode only after a session began. Ready in three
    // frames running keeps it on, while SessionInitializing followed by Ready turns it off.
    struct Case {
        const char* what;
        // An empty inner list is a frame in which the device reports no new state.
        std::vector<std::vector<S>> frames; // the states the device goes through in each frame
        bool modeAfter;
    };
    const Case cases[] = {
        {"no session of its own (simulated, desktop)", {{S::Ready}, {S::Ready}, {S::Ready}}, true},
        {"a session that starts and tracks", {{S::SessionInitializing}, {S::SessionTracking}, {}}, true},
        {"still waiting for the browser", {{S::SessionInitializing}, {}}, true},
        {"ended by the browser", {{S::SessionInitializing}, {S::SessionTracking}, {S::Ready}}, false},
        {"refused before it tracked", {{S::SessionInitializing}, {S::Ready}}, false},
        {"refused between two frames", {{S::SessionInitializing, S::Ready}}, false},
        {"refused, the device then unsupported", {{S::SessionInitializing}, {S::Unsupported}}, false},
    };
    for (const Case& c : cases) {
        // A new world per case, so no session or AR state carries over from the row before; the
        // fixture's own switch takes no part.
        engine::HeadlessDriver local;
        engine::Scene* ui = local.GetWorld().CreateScene("Ui");
        BoolVariable arMode{"IsInArMode"};
        engine::Entity* e = ui->CreateEntity("ArSwitch");
        e->AddComponent<engine::Image>()->SetSprite(&offSprite);
        auto* button = e->AddComponent<engine::Button>();
        auto* t = e->AddComponent<Melodex::UI::ARModeToggle>();
        t->isInARMode = &arMode;
        t->spriteWhenToggleOn = &onSprite;
        int clicks = 0;
        // Counting clicks, not just reading the variable, shows that the switch leaves AR mode by
        // invoking the button's onClick: one click turns the mode on, and a second, made by the
        // switch itself, turns it off.
        button->onClick.AddListener(engine::Callback<>::FromFunction([&] {
            ++clicks;
            t->ToggleARMode();
        }));
        button->onClick.Invoke(); // AR mode on
        engine::SimulatedArProvider& device = local.GetWorld().GetService<engine::ArSession>().UseSimulated();
        for (const std::vector<S>& frame : c.frames) {
            // All states of a frame are set before the step, so in the row with
            // SessionInitializing and Ready together a look at the state once per frame would find
            // just Ready and miss the refusal.
            for (S state : frame)
                device.SetState(state);
            local.Step();
        }
        // Another automatic click would switch AR mode back on; these frames give it time to show.
        local.StepFrames(3); // nothing more happens after
        EXPECT_EQ(arMode.Value(), c.modeAfter) << c.what;
        EXPECT_EQ(clicks, c.modeAfter ? 1 : 2) << c.what << ": the switch's whole click, once";
    }
}

// Counts the raises of whichever event it is registered with.
struct Counter : IBaseGameEventListener {
    int count = 0;
    void OnEventRaised(GameEvent*) override { ++count; }
};

TEST(ARMessagePopup, RaisesOnlyWhileAvailableInArModeAndNotYetShown) {
    struct Case {
        bool available, inArMode, alreadyShown;
        int raises;
    };
    const Case cases[] = {
        {true, true, false, 1},   {false, true, false, 0}, {true, false, false, 0},
        {false, false, false, 0}, {true, true, true, 0},
    };
    for (const Case& c : cases) {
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
        // Set directly, since the popup reads both values when ShowARMessage is called and needs
        // no notification.
        available.runtimeValue = c.available;
        mode.runtimeValue = c.inArMode;
        popup->SetIsPopupAlreadyShown(c.alreadyShown);
        popup->ShowARMessage();
        // On failure the three inputs print as digits, so 110 means available, in AR mode, not yet
        // shown.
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
    popup->ShowARMessage();
    popup->ShowARMessage();
    // The two calls before this each raised the event, as raising does not set the mark; the call
    // after it raises nothing, which leaves the count at 2.
    popup->SetIsPopupAlreadyShown(true);
    popup->ShowARMessage();
    EXPECT_EQ(counter.count, 2);
}

} // namespace
