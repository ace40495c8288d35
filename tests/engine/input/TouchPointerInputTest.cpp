// A touch screen's fingers as pointers: ids from 0 in the order the fingers come down, window
// points in pixels from the lower left, the mouse's phases, and no id reused before its end shows.
#include "engine/input/TouchPointerInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "id:Phase@x,y" for every pointer of the frame just sampled.
std::vector<std::string> TouchFrame(engine::TouchPointerInput& input) {
    input.Sample();
    std::vector<std::string> out;
    for (int i = 0; i < input.GetPointerCount(); ++i) {
        const engine::Pointer& p = input.GetPointer(i);
        out.push_back(std::to_string(p.id) + ":" + engine::PointerPhaseName(p.phase) + "@" +
                      std::to_string(static_cast<int>(p.position.x)) + "," +
                      std::to_string(static_cast<int>(p.position.y)));
    }
    return out;
}

using TouchFrames = std::vector<std::string>;

TEST(TouchPointerInput, FingersArePointersFromZeroInPixelsFromTheLowerLeft) {
    engine::TouchPointerInput touches;
    touches.SetWindowSize({100, 200}, {200, 400}); // two pixels a point
    touches.OnTouchStart(901, {10, 10});
    EXPECT_EQ(TouchFrame(touches), (TouchFrames{"0:Began@20,380"}));
    touches.OnTouchStart(457, {50, 100}); // a second finger: a pinch
    touches.OnTouchMove(901, {20, 10});
    EXPECT_EQ(TouchFrame(touches), (TouchFrames{"0:Moved@40,380", "1:Began@100,200"}));
    EXPECT_FLOAT_EQ(touches.GetPointer(0).delta.x, 20.0f);
    touches.OnTouchEnd(901, {20, 10});
    EXPECT_EQ(TouchFrame(touches), (TouchFrames{"0:Ended@40,380", "1:Stationary@100,200"}));
    touches.OnTouchCancel(457);
    EXPECT_EQ(TouchFrame(touches), (TouchFrames{"1:Canceled@100,200"}));
    EXPECT_EQ(TouchFrame(touches), TouchFrames{});
    EXPECT_EQ(touches.GetFingerCount(), 0);
}

TEST(TouchPointerInput, AFingerDownWhileAnotherLiftsInTheSameFrameGetsAnotherId) {
    engine::TouchPointerInput touches;
    touches.SetWindowSize({100, 100}, {100, 100});
    touches.OnTouchStart(1, {10, 90});
    TouchFrame(touches);
    touches.OnTouchEnd(1, {10, 90});
    touches.OnTouchStart(2, {30, 90});
    EXPECT_EQ(TouchFrame(touches), (TouchFrames{"0:Ended@10,10", "1:Began@30,10"}));
    touches.OnTouchStart(3, {50, 90}); // id 0 is free again once its end was seen
    EXPECT_EQ(TouchFrame(touches), (TouchFrames{"1:Stationary@30,10", "0:Began@50,10"}));
    // Events of fingers that are not down change nothing.
    touches.OnTouchMove(99, {0, 0});
    touches.OnTouchEnd(99, {0, 0});
    touches.OnTouchStart(3, {70, 90});
    EXPECT_EQ(TouchFrame(touches), (TouchFrames{"1:Stationary@30,10", "0:Stationary@50,10"}));
}

} // namespace
