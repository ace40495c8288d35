// The one-finger gestures on a bare anchor: taps within 15 pixels, the decision between turning and
// resizing, the scale bounds, touches over the UI, switched-off gestures and a second finger.
#include "engine/core/Entity.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/input/QueuedPointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiHitTester.h"
#include "src/presentation/RotateAndScaleGesture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace {

struct Gestures {
    engine::HeadlessDriver driver;
    engine::QueuedPointerInput pointer;
    engine::Scene* scene = driver.GetWorld().CreateScene("Stage");
    engine::Entity* anchor = scene->CreateEntity("Anchor");
    RotateAndScaleGesture* gesture = anchor->AddComponent<RotateAndScaleGesture>();
    std::vector<glm::vec2> taps;

    Gestures() {
        driver.GetWorld().GetService<engine::UiEventSystem>().SetPointerInput(&pointer);
        driver.GetWorld().GetService<engine::CanvasSystem>().SetScreenSize({1080.0f, 1920.0f});
        gesture->onTap.AddListener(engine::Callback<glm::vec2>(this, &Gestures::OnTap));
    }
    ~Gestures() { driver.GetWorld().GetService<engine::UiEventSystem>().SetPointerInput(nullptr); }
    void OnTap(glm::vec2 at) { taps.push_back(at); }

    // A panel of UI over the lower half of the screen.
    void AddLowerPanel() {
        engine::Entity* ui = scene->CreateEntity("Ui");
        ui->AddComponent<engine::RectTransform>();
        ui->AddComponent<engine::Canvas>();
        ui->AddComponent<engine::UiHitTester>();
        engine::Entity* panel = scene->CreateEntity("Panel", ui);
        auto* rect = panel->AddComponent<engine::RectTransform>();
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 0.5f};
        rect->sizeDelta = {0.0f, 0.0f};
        panel->AddComponent<engine::Image>();
        driver.Step();
    }
    // Down at `from`, through each point in its own frame of `frame` seconds, up at the last.
    void Drag(glm::vec2 from, const std::vector<glm::vec2>& through, float frame = 1.0f / 30.0f) {
        pointer.Press(0, from);
        driver.Step(frame);
        for (glm::vec2 p : through) {
            pointer.Move(0, p);
            driver.Step(frame);
        }
        pointer.Release(0);
        driver.Step(frame);
    }
    glm::vec3 Scale() const { return anchor->GetTransform().localScale; }
};

TEST(Gestures, ATouchUpWithinFifteenPixelsIsOneTapAtItsLastPosition) {
    struct Case {
        glm::vec2 end;
        bool tap;
    } cases[] = {
        {{500.0f, 800.0f}, true},  // no movement
        {{514.0f, 800.0f}, true},  // 14 pixels
        {{509.0f, 812.0f}, false}, // 15 pixels exactly (9, 12)
        {{500.0f, 830.0f}, false}, // a drag
    };
    for (const Case& c : cases) {
        Gestures g;
        g.Drag({500.0f, 800.0f}, {c.end});
        ASSERT_EQ(g.taps.size(), c.tap ? 1u : 0u) << c.end.x << "," << c.end.y;
        if (c.tap) {
            EXPECT_EQ(g.taps[0], c.end);
        }
    }
}

TEST(Gestures, TheDecisionComesAtFifteenPixelsAndATieTurns) {
    struct Case {
        glm::vec2 offset;
        GestureMode mode;
    } cases[] = {
        {{20.0f, 20.0f}, GestureMode::Rotation}, // a tie turns
        {{-30.0f, 5.0f}, GestureMode::Rotation},
        {{5.0f, -30.0f}, GestureMode::Scaling},
        {{8.0f, 8.0f}, GestureMode::None}, // under 15 pixels: not decided yet
    };
    for (const Case& c : cases) {
        Gestures g;
        const glm::vec2 start{400.0f, 900.0f};
        g.pointer.Press(0, start);
        g.driver.Step();
        g.pointer.Move(0, start + c.offset);
        g.driver.Step();
        EXPECT_EQ(g.gesture->gestureMode, c.mode) << c.offset.x << "," << c.offset.y;
        // Nothing moves in the frame of the decision.
        EXPECT_EQ(g.Scale(), glm::vec3(1.0f));
        EXPECT_EQ(g.anchor->GetTransform().localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

TEST(Gestures, AHorizontalDragTurnsAboutTheUpAxisByFrameTimeAndDelta) {
    Gestures g;
    // Decide with 20 pixels, then 30 more in one frame of 0.1 s: 0.1 * 30 * -10 = -30 degrees.
    g.Drag({300.0f, 900.0f}, {{320.0f, 900.0f}, {350.0f, 900.0f}}, 0.1f);
    const glm::quat expected = glm::angleAxis(glm::radians(-30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat turned = g.anchor->GetTransform().localRotation;
    EXPECT_NEAR(glm::abs(glm::dot(turned, expected)), 1.0f, 1e-5f);
    EXPECT_EQ(g.Scale(), glm::vec3(1.0f));
    EXPECT_TRUE(g.taps.empty());
}

TEST(Gestures, AVerticalDragResizesWithinAQuarterAndTwo) {
    struct Case {
        float dy;    // pixels of the one frame after the decision
        float frame; // seconds
        float scale; // uniform, after
    } cases[] = {
        {100.0f, 0.1f, 1.5f},   // up: 0.1 * 100 * 0.05 = +0.5
        {-100.0f, 0.1f, 0.5f},  // down
        {400.0f, 0.1f, 2.0f},   // up past 2 stops at exactly 2
        {-300.0f, 0.1f, 0.25f}, // down past a quarter stops there
        // A long frame and a fast drag down: a step of -2.5 from 1 stops at a quarter instead of
        // turning the model inside out (uniform -1.5 has the squared length of a scale in bounds).
        {-100.0f, 0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        Gestures g;
        g.Drag({500.0f, 900.0f}, {{500.0f, 920.0f}, {500.0f, 920.0f + c.dy}}, c.frame);
        EXPECT_EQ(g.Scale(), glm::vec3(c.scale)) << c.dy << " pixels in " << c.frame << " s";
    }
}

TEST(Gestures, ATurnThatEndsNearItsStartIsAlsoATap) {
    Gestures g;
    g.Drag({500.0f, 900.0f}, {{530.0f, 900.0f}, {505.0f, 900.0f}});
    EXPECT_EQ(g.gesture->gestureMode, GestureMode::Rotation);
    ASSERT_EQ(g.taps.size(), 1u);
    EXPECT_EQ(g.taps[0], glm::vec2(505.0f, 900.0f));
}

TEST(Gestures, ADragLogsNothingByDefault) {
    Gestures g;
    engine::LogCapture log;
    g.Drag({500.0f, 900.0f}, {{500.0f, 930.0f}, {560.0f, 930.0f}});
    g.Drag({500.0f, 900.0f}, {{540.0f, 900.0f}});
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(Gestures, WithLogTouchesEachReadFrameLogsItsPhaseModeAndScale) {
    Gestures g;
    RotateAndScaleGesture::SetLogTouches(true);
    engine::LogCapture log;
    g.Drag({500.0f, 900.0f}, {{500.0f, 930.0f}});
    RotateAndScaleGesture::SetLogTouches(false);
    ASSERT_EQ(log.Count(engine::LogLevel::Info), 3);
    EXPECT_EQ(log.Entries()[0].message, "Began None (1.00, 1.00, 1.00)");
    EXPECT_EQ(log.Entries()[1].message, "Moved None (1.00, 1.00, 1.00)");
    EXPECT_EQ(log.Entries()[2].message, "Ended Scaling (1.00, 1.00, 1.00)");
}

// The pose the anchor was made with (the AR anchor's is turned and smaller) comes back on
// ResetPose after a turn, a resize and a pinch; a drag under way when it comes turns nothing more.
TEST(Gestures, ResetPoseBringsBackThePoseFromCreationAndDropsTheTouchUnderWay) {
    const glm::quat authored = glm::angleAxis(glm::radians(25.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    engine::HeadlessDriver driver;
    engine::QueuedPointerInput pointer;
    driver.GetWorld().GetService<engine::UiEventSystem>().SetPointerInput(&pointer);
    driver.GetWorld().GetService<engine::CanvasSystem>().SetScreenSize({1080.0f, 1920.0f});
    engine::Entity* anchor = driver.GetWorld().CreateScene("Stage")->CreateEntity("Anchor");
    anchor->GetTransform().localRotation = authored;
    anchor->GetTransform().localScale = glm::vec3(0.6f);
    auto* gesture = anchor->AddComponent<RotateAndScaleGesture>();
    driver.Step();

    auto drag = [&](glm::vec2 by) {
        pointer.Press(0, {500.0f, 900.0f});
        driver.Step();
        pointer.Move(0, glm::vec2(500.0f, 900.0f) + by * 0.5f);
        driver.Step();
        pointer.Move(0, glm::vec2(500.0f, 900.0f) + by);
        driver.Step();
    };
    drag({200.0f, 0.0f});
    pointer.Release(0);
    driver.Step();
    drag({0.0f, 300.0f});
    ASSERT_NE(anchor->GetTransform().localScale, glm::vec3(0.6f));
    gesture->ResetPose(); // while the resize is still under way
    EXPECT_EQ(anchor->GetTransform().localRotation, authored);
    EXPECT_EQ(anchor->GetTransform().localScale, glm::vec3(0.6f));
    pointer.Move(0, {500.0f, 1500.0f});
    driver.Step();
    pointer.Release(0);
    driver.Step();
    EXPECT_EQ(anchor->GetTransform().localScale, glm::vec3(0.6f)) << "the old touch resizes nothing";
    drag({0.0f, 300.0f});
    EXPECT_GT(anchor->GetTransform().localScale.x, 0.6f) << "the next touch is read again";
    driver.GetWorld().GetService<engine::UiEventSystem>().SetPointerInput(nullptr);
}

TEST(Gestures, ATouchOverTheUiDoesNothing) {
    Gestures g;
    g.AddLowerPanel();
    engine::LogCapture log;
    g.Drag({500.0f, 300.0f}, {{500.0f, 250.0f}, {500.0f, 100.0f}});
    g.Drag({500.0f, 300.0f}, {{505.0f, 300.0f}});
    EXPECT_TRUE(g.taps.empty());
    EXPECT_EQ(g.Scale(), glm::vec3(1.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 0);
}

// A touch that comes down on a control and slides off is the control's: it neither turns nor
// resizes with the last touch's start and mode, and its end is no tap.
TEST(Gestures, ATouchThatBeganOverTheUiIsIgnoredAfterItSlidesOff) {
    Gestures g;
    g.AddLowerPanel();
    g.Drag({500.0f, 1500.0f}, {{500.0f, 1530.0f}}); // a resize, deciding Scaling
    ASSERT_EQ(g.gesture->gestureMode, GestureMode::Scaling);
    const glm::vec3 before = g.Scale();
    // Down on the panel, then up onto the stage and back to where the last touch began.
    g.Drag({500.0f, 900.0f}, {{500.0f, 1000.0f}, {500.0f, 1200.0f}, {500.0f, 1500.0f}});
    EXPECT_EQ(g.Scale(), before);
    EXPECT_TRUE(g.taps.empty());
    // The next touch off the UI is read again.
    g.Drag({300.0f, 1200.0f}, {});
    EXPECT_EQ(g.taps.size(), 1u);
}

TEST(Gestures, SwitchedOffTheyIgnoreTouchesAndKeepTheEarlierStart) {
    Gestures g;
    g.Drag({100.0f, 1000.0f}, {{160.0f, 1000.0f}}); // decides Rotation from (100, 1000)
    g.gesture->SetDeactivateGestures(true);
    g.pointer.Press(0, {700.0f, 1000.0f});
    g.driver.Step();
    EXPECT_EQ(g.gesture->startingPosition, glm::vec2(100.0f, 1000.0f));
    g.gesture->SetDeactivateGestures(false);
    g.pointer.Release(0, {700.0f, 1000.0f});
    g.driver.Step();
    EXPECT_EQ(g.gesture->gestureMode, GestureMode::Rotation);
    EXPECT_TRUE(g.taps.empty()) << "measured from the earlier start, 600 pixels away";
}

TEST(Gestures, TwoFingersPinchWithinTheSameBoundsAndTheFirstFingerTurnsNothing) {
    Gestures g;
    g.pointer.Press(0, {400.0f, 1000.0f});
    g.driver.Step();
    g.pointer.Press(1, {600.0f, 1000.0f});
    g.driver.Step();
    g.pointer.Move(0, {350.0f, 1000.0f});
    g.pointer.Move(1, {650.0f, 1000.0f}); // 200 pixels apart, now 300
    g.driver.Step();
    EXPECT_FLOAT_EQ(g.Scale().x, 1.5f);
    g.pointer.Move(0, {100.0f, 1000.0f});
    g.pointer.Move(1, {900.0f, 1000.0f});
    g.driver.Step();
    EXPECT_EQ(g.Scale(), glm::vec3(2.0f));
    g.pointer.Release(1);
    g.driver.Step();
    g.pointer.Move(0, {400.0f, 1000.0f});
    g.driver.Step();
    g.pointer.Release(0, {400.0f, 1000.0f});
    g.driver.Step();
    EXPECT_EQ(g.anchor->GetTransform().localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(g.taps.empty()) << "back where it came down, but it pinched";
}

} // namespace
