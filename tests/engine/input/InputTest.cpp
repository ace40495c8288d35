// Keys and the mouse as the frame loop sees them: one change of a key or of the pointer a frame,
// so that a quick press and release still shows as a frame down and a frame up.
#include "engine/input/Input.h"
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;

// Tap queues the press and the release together, and each Sample lets one of them through, so the
// third frame shows no change at all.
TEST(QueuedKeyInput, ATapIsAFrameDownThenAFrameUp) {
    engine::QueuedKeyInput keys;
    keys.Tap(Key::C);
    keys.Sample();
    EXPECT_TRUE(keys.WentDown(Key::C));
    EXPECT_TRUE(keys.IsHeld(Key::C));
    EXPECT_FALSE(keys.WentUp(Key::C));
    keys.Sample();
    EXPECT_FALSE(keys.WentDown(Key::C));
    EXPECT_FALSE(keys.IsHeld(Key::C));
    EXPECT_TRUE(keys.WentUp(Key::C));
    keys.Sample();
    EXPECT_FALSE(keys.WentUp(Key::C));
    EXPECT_FALSE(keys.HasQueuedEvents());
}

TEST(QueuedKeyInput, KeysChangeIndependentlyAndRepeatsChangeNothing) {
    engine::QueuedKeyInput keys;
    keys.Press(Key::A);
    keys.Press(Key::A); // a repeat of a held key
    keys.Tap(Key::B);
    keys.Sample();
    EXPECT_TRUE(keys.WentDown(Key::A));
    EXPECT_TRUE(keys.WentDown(Key::B));
    // This frame takes A's repeated press, which must not count as going down again, and B's
    // release, which had to wait a frame behind its press.
    keys.Sample();
    EXPECT_TRUE(keys.IsHeld(Key::A));
    EXPECT_FALSE(keys.WentDown(Key::A));
    EXPECT_TRUE(keys.WentUp(Key::B));
    keys.Release(Key::Z); // never down
    keys.Sample();
    EXPECT_FALSE(keys.WentUp(Key::Z));
    // Only A is still down here. Its release shows in the next sampled frame, like that of a
    // single key.
    keys.ReleaseAll();
    keys.Sample();
    EXPECT_TRUE(keys.WentUp(Key::A));
    EXPECT_FALSE(keys.IsHeld(Key::A));
}

// The four queued changes take four frames: down, up, down, up. The downs fall in the first and
// third samples, and the fifth shows that nothing more follows.
TEST(QueuedKeyInput, TwoTapsInOneFrameAreTwoPresses) {
    engine::QueuedKeyInput keys;
    keys.Tap(Key::C);
    keys.Tap(Key::C);
    int downs = 0;
    for (int i = 0; i < 5; ++i) {
        keys.Sample();
        downs += keys.WentDown(Key::C) ? 1 : 0;
    }
    EXPECT_EQ(downs, 2);
}

TEST(Keyboard, SamplesInTheInputPhaseSoTheWholeFrameSeesTheSameKeys) {
    engine::HeadlessDriver driver;
    engine::QueuedKeyInput keys;
    auto& keyboard = driver.GetWorld().GetService<engine::Keyboard>();
    EXPECT_FALSE(keyboard.GetKeyDown(Key::C)); // no keyboard yet
    keyboard.SetKeyInput(&keys);
    keys.Tap(Key::C);
    // The tap is queued but the keyboard answers from the last sample, so code asking earlier or
    // later in one frame gets the same answer.
    EXPECT_FALSE(keyboard.GetKeyDown(Key::C)); // not before the frame samples it
    driver.Step();
    EXPECT_TRUE(keyboard.GetKeyDown(Key::C));
    EXPECT_TRUE(keyboard.GetKey(Key::C));
    driver.Step();
    EXPECT_TRUE(keyboard.GetKeyUp(Key::C));
    // The keyboard holds a pointer to the local keys, which are destroyed before the driver
    // because they were declared after it. Detaching them leaves no dangling pointer behind.
    keyboard.SetKeyInput(nullptr);
}

TEST(Key, NamesRoundTripWithoutRegardToCase) {
    // Walks every key value from 0 up to kKeyCount, so a new key without a name of its own fails
    // here.
    for (int i = 0; i < engine::kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key) << engine::KeyName(key);
    }
    EXPECT_EQ(engine::KeyFromName("escape"), Key::Escape);
    // A key can have more than one accepted name: "Return" also gives Enter.
    EXPECT_EQ(engine::KeyFromName("Return"), Key::Enter);
    EXPECT_EQ(engine::KeyFromName("f12"), Key::F12);
    EXPECT_FALSE(engine::KeyFromName("F13"));
    EXPECT_FALSE(engine::KeyFromName(""));
}

TEST(MousePointerInput, WindowPointsBecomePixelsFromTheLowerLeft) {
    engine::MousePointerInput mouse;
    // A 540 x 960 window on a screen of two pixels a point.
    mouse.SetWindowSize({540.0f, 960.0f}, {1080, 1920});
    // Window points count down from the top, pixels up from the bottom. The top left corner
    // becomes y = (960 - 0) * 2 = 1920, and the bottom edge becomes 0.
    EXPECT_EQ(mouse.ToPixels({0.0f, 0.0f}), glm::vec2(0.0f, 1920.0f));
    EXPECT_EQ(mouse.ToPixels({270.0f, 960.0f}), glm::vec2(540.0f, 0.0f));
    // A minimised window (no size) keeps the last usable mapping.
    mouse.SetWindowSize({0.0f, 0.0f}, {0, 0});
    // Still two pixels a point: x = 270 * 2 = 540 and y = (960 - 480) * 2 = 960. A mapping taken
    // from the zero size would have to divide 0 by 0.
    EXPECT_EQ(mouse.ToPixels({270.0f, 480.0f}), glm::vec2(540.0f, 960.0f));
}

TEST(MousePointerInput, TheButtonMakesThePointerBeganMovedStationaryEnded) {
    engine::MousePointerInput mouse;
    mouse.SetWindowSize({100.0f, 200.0f}, {100, 200});
    mouse.OnCursor({10.0f, 20.0f}); // moving with the button up is no pointer
    mouse.Sample();
    EXPECT_EQ(mouse.GetPointerCount(), 0);

    mouse.OnButton(true);
    mouse.Sample();
    ASSERT_EQ(mouse.GetPointerCount(), 1);
    EXPECT_EQ(mouse.GetPointer(0).id, engine::MousePointerInput::kPointerId);
    EXPECT_EQ(mouse.GetPointer(0).phase, engine::PointerPhase::Began);
    // The press takes the place the cursor had already reached, with y turned over: 200 - 20 =
    // 180.
    EXPECT_EQ(mouse.GetPointer(0).position, glm::vec2(10.0f, 180.0f));

    mouse.OnCursor({15.0f, 20.0f});
    mouse.OnCursor({18.0f, 16.0f});
    mouse.Sample();
    EXPECT_EQ(mouse.GetPointer(0).phase, engine::PointerPhase::Moved);
    // Measured from the last sampled frame: x is 18 - 10 = 8, and y is 20 - 16 = 4, positive
    // because moving up the window raises y in pixels.
    EXPECT_EQ(mouse.GetPointer(0).delta, glm::vec2(8.0f, 4.0f)); // both moves of the frame
    mouse.Sample();
    EXPECT_EQ(mouse.GetPointer(0).phase, engine::PointerPhase::Stationary);
    EXPECT_EQ(mouse.GetPointer(0).delta, glm::vec2(0.0f));

    mouse.OnButton(false);
    mouse.Sample();
    EXPECT_EQ(mouse.GetPointer(0).phase, engine::PointerPhase::Ended);
    // The ended pointer is shown for one frame and is gone in the next.
    mouse.Sample();
    EXPECT_EQ(mouse.GetPointerCount(), 0);
}

TEST(MousePointerInput, AClickBetweenTwoFramesStillGivesAFrameDownAndAFrameUp) {
    engine::MousePointerInput mouse;
    mouse.SetWindowSize({100.0f, 100.0f}, {100, 100});
    mouse.OnCursor({50.0f, 50.0f});
    mouse.OnButton(true);
    mouse.OnButton(false);
    mouse.Sample();
    ASSERT_EQ(mouse.GetPointerCount(), 1);
    EXPECT_EQ(mouse.GetPointer(0).phase, engine::PointerPhase::Began);
    // The release waited for this sample, because Began had already used up the first frame's one
    // change.
    mouse.Sample();
    ASSERT_EQ(mouse.GetPointerCount(), 1);
    EXPECT_EQ(mouse.GetPointer(0).phase, engine::PointerPhase::Ended);
}

TEST(MousePointerInput, LosingTheFocusCancelsAPress) {
    engine::MousePointerInput mouse;
    mouse.OnButton(true);
    mouse.Sample();
    mouse.Cancel();
    // The button reads as up at once, but the pointer turns Canceled only with the next sample, so
    // the frame loop still sees how the press ended.
    EXPECT_FALSE(mouse.IsButtonDown());
    mouse.Sample();
    EXPECT_EQ(mouse.GetPointer(0).phase, engine::PointerPhase::Canceled);
}

} // namespace
