// The scripted pointers tests drive: one phase change per pointer and frame.
#include "engine/input/QueuedPointerInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "id:Phase@x,y" for every pointer of the frame just sampled.
std::vector<std::string> Frame(engine::QueuedPointerInput& input) {
    // Samples first, so every call moves the input on by one frame, even where a test ignores the
    // result.
    input.Sample();
    std::vector<std::string> out;
    for (int i = 0; i < input.GetPointerCount(); ++i) {
        const engine::Pointer& p = input.GetPointer(i);
        // Coordinates are cut to whole numbers, and the delta is added only when it is not zero: a
        // move from 10,10 to 20,30 reads "0:Moved@20,30 d10,20".
        out.push_back(std::to_string(p.id) + ":" + engine::PointerPhaseName(p.phase) + "@" +
                      std::to_string(static_cast<int>(p.position.x)) + "," +
                      std::to_string(static_cast<int>(p.position.y)) +
                      (p.delta != glm::vec2(0.0f) ? " d" + std::to_string(static_cast<int>(p.delta.x)) + "," +
                                                        std::to_string(static_cast<int>(p.delta.y))
                                                  : ""));
    }
    return out;
}

using Frames = std::vector<std::string>;

TEST(QueuedPointerInput, PressMoveHoldReleaseGoesThroughEveryPhase) {
    engine::QueuedPointerInput input;
    input.Press(0, {10, 10});
    EXPECT_EQ(Frame(input), (Frames{"0:Began@10,10"}));
    input.Move(0, {15, 12});
    input.Move(0, {20, 30}); // moves of one frame add up
    EXPECT_EQ(Frame(input), (Frames{"0:Moved@20,30 d10,20"}));
    EXPECT_EQ(Frame(input), (Frames{"0:Stationary@20,30"}));
    input.Release(0);
    EXPECT_EQ(Frame(input), (Frames{"0:Ended@20,30"}));
    // The pointer leaves the list in the frame after its Ended.
    EXPECT_EQ(Frame(input), Frames{});
}

TEST(QueuedPointerInput, TapQueuedAtOnceSpansTwoFrames) {
    engine::QueuedPointerInput input;
    input.Tap(1, {5, 6});
    EXPECT_EQ(Frame(input), (Frames{"1:Began@5,6"}));
    EXPECT_EQ(Frame(input), (Frames{"1:Ended@5,6"}));
    EXPECT_FALSE(input.HasQueuedEvents());
}

TEST(QueuedPointerInput, ReleaseAtAPlaceMovesAndLiftsInOneFrame) {
    engine::QueuedPointerInput input;
    input.Press(0, {0, 0});
    // Uses up the Began frame. Otherwise the release below would have to wait behind the press.
    Frame(input);
    input.Release(0, {8, -4});
    EXPECT_EQ(Frame(input), (Frames{"0:Ended@8,-4 d8,-4"}));
}

// A move leaves room for the release in the same frame, but Began and Ended each close the frame
// for their pointer. So pointer 0 needs three frames: Began, then the move and release together as
// Ended at 5,0, then Began again at 50,50.
TEST(QueuedPointerInput, EventsAfterAPhaseChangeWaitInOrder) {
    engine::QueuedPointerInput input;
    input.Press(0, {0, 0});
    input.Move(0, {5, 0});
    input.Release(0);
    input.Press(0, {50, 50}); // the same finger again
    input.Press(1, {9, 9});   // another finger is not held up
    EXPECT_EQ(Frame(input), (Frames{"0:Began@0,0", "1:Began@9,9"}));
    EXPECT_EQ(Frame(input), (Frames{"0:Ended@5,0 d5,0", "1:Stationary@9,9"}));
    // Pointer 0 now comes after pointer 1: the list follows the order of coming down, not the ids.
    EXPECT_EQ(Frame(input), (Frames{"1:Stationary@9,9", "0:Began@50,50"}));
}

TEST(QueuedPointerInput, EventsForPointersThatAreNotDownAreDropped) {
    engine::QueuedPointerInput input;
    input.Move(4, {1, 1});
    input.Release(4);
    EXPECT_EQ(Frame(input), Frames{});
    input.Press(4, {1, 1});
    input.Press(4, {2, 2}); // already down by then: dropped a frame later
    EXPECT_EQ(Frame(input), (Frames{"4:Began@1,1"}));
    // The second press neither restarts the pointer nor moves it to 2,2.
    EXPECT_EQ(Frame(input), (Frames{"4:Stationary@1,1"}));
    EXPECT_NE(input.FindPointer(4), nullptr);
    EXPECT_EQ(input.FindPointer(5), nullptr);
}

} // namespace
