// Position shakes: they swing within their strength and come back to where they started.
#include "TweenTestWorld.h"

#include "engine/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs position shakes in a world stepped in frames of 1/64 s, then checks paths of shake offsets
// on their own. The fixture tests start shakes through the tween manager and read the transform
// after stepping. The ShakePath tests build paths directly, so single points, the fade and the
// effect of the seed can be read without frames. Both parts hold shakes to one rule: they are
// offsets from a resting position and come back to zero at the end.
struct ShakeTest : tweentest::TweenTest {
    ShakeTest() : TweenTest(1.0f / 64.0f) {}
};

TEST_F(ShakeTest, SwingsWithinItsStrengthInWholeUnitsAndReturnsToTheStart) {
    // The answer panel after a wrong answer: 0.5 s, horizontal only, vibrato 20, randomness 90.
    const glm::vec3 rest(3.0f, 4.0f, 5.0f);
    transform.localPosition = rest;
    int completions = 0;
    tweens.ShakePosition(transform, 0.5f, glm::vec3(10.0f, 0.0f, 0.0f), 20, 90.0f, true, true)
        .OnComplete([&] { ++completions; });
    float largest = 0.0f, largestLate = 0.0f;
    // 32 frames of 1/64 s are exactly 0.5 s, so the last pass is the frame that completes the
    // shake and the checks below need no further step.
    for (int frame = 1; frame <= 32; ++frame) {
        driver.Step();
        const glm::vec3 offset = transform.localPosition - rest;
        ASSERT_LE(std::abs(offset.x), 10.0f) << "frame " << frame;
        ASSERT_EQ(offset.x, std::round(offset.x)) << "frame " << frame;
        ASSERT_EQ(offset.y, 0.0f);
        ASSERT_EQ(offset.z, 0.0f);
        largest = std::max(largest, std::abs(offset.x));
        if (frame > 26)
            largestLate = std::max(largestLate, std::abs(offset.x));
    }
    EXPECT_GE(largest, 3.0f);             // it did shake
    EXPECT_LE(largestLate, 0.5f * 10.0f); // and faded out towards the end
    EXPECT_EQ(transform.localPosition, rest);
    EXPECT_EQ(completions, 1);
}

TEST_F(ShakeTest, CompletingARunningShakePutsItBackSoTheNextStartsFromRest) {
    // Two wrong answers in quick succession.
    const glm::vec3 rest(0.0f);
    for (int shake = 0; shake < 2; ++shake) {
        // Does nothing on the first pass. On the second it completes a shake that is 5 frames into
        // its 32; otherwise the next one would start from a displaced position.
        tweens.Kill(transform, true);
        EXPECT_EQ(transform.localPosition, rest);
        tweens.ShakePosition(transform, 0.5f, glm::vec3(10.0f, 0.0f, 0.0f), 20, 90.0f, true);
        driver.StepFrames(5);
        EXPECT_NE(transform.localPosition, rest);
    }
    driver.StepFrames(40);
    EXPECT_EQ(transform.localPosition, rest);
}

TEST(ShakePath, PointsFadeTowardsZeroAtBothEndsAndComeFromTheSeed) {
    const glm::vec3 strength(10.0f, 5.0f, 2.0f);
    // Duration times vibrato: 0.5 * 20 = 10 points. The product 0.01 * 10 = 0.1 still gives 2.
    const int n = engine::ShakePath::PointCount(0.5f, 20);
    EXPECT_EQ(n, 10);
    EXPECT_EQ(engine::ShakePath::PointCount(0.01f, 10), 2);
    const engine::ShakePath path(strength, n, 90.0f, true, 1234u);
    EXPECT_EQ(path.OffsetAt(0.0f), glm::vec3(0.0f));
    EXPECT_EQ(path.OffsetAt(1.0f), glm::vec3(0.0f));
    bool differs = false;
    const engine::ShakePath other(strength, n, 90.0f, true, 4321u);
    for (int i = 1; i < n; ++i) {
        const glm::vec3 p = path.Point(i);
        // With 10 points the fade is 0.9 at point 1 and 0.1 at point 9, so x may reach 9 and then
        // only 1.
        const float fade = static_cast<float>(n - i) / static_cast<float>(n);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LE(std::abs(p[axis]), strength[axis] * fade + 1e-5f) << "point " << i << " axis " << axis;
        EXPECT_EQ(p, engine::ShakePath(strength, n, 90.0f, true, 1234u).Point(i));
        differs = differs || p != other.Point(i);
    }
    EXPECT_TRUE(differs);
}

TEST(ShakePath, WithoutRandomnessEachSwingGoesTheOtherWay) {
    const engine::ShakePath path(glm::vec3(1.0f, 1.0f, 0.0f), 8, 0.0f, false, 99u);
    for (int i = 1; i + 1 < 8; ++i) {
        const glm::vec3 a = path.Point(i), b = path.Point(i + 1);
        EXPECT_NEAR(a.x, -b.x, 1e-5f);
        EXPECT_NEAR(a.y, -b.y, 1e-5f);
        // The length stays 1 because this path passes false for the flag that is true in the test
        // above, so its swings do not shrink.
        EXPECT_NEAR(a.x * a.x + a.y * a.y, 1.0f, 1e-5f);
    }
}

} // namespace
