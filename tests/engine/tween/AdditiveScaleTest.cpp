// Additive scale tweens: each adds its change to whatever the others do.
#include "TweenTestWorld.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Ease;

struct AdditiveScaleTest : tweentest::TweenTest {
    AdditiveScaleTest() : TweenTest(1.0f / 64.0f) {}
};

TEST_F(AdditiveScaleTest, ChangesOfSeveralTweensOnOneTargetAddUp) {
    transform.localScale = glm::vec3(1.0f);
    tweens.ScaleBy(transform, glm::vec3(1.0f), 0.25f).SetEase(Ease::InSine);
    tweens.ScaleBy(transform, glm::vec3(0.5f, 0.0f, -1.0f), 0.5f).SetEase(Ease::OutSine).SetDelay(0.125f);
    driver.StepFrames(64);
    EXPECT_NEAR(transform.localScale.x, 2.5f, 1e-5f);
    EXPECT_NEAR(transform.localScale.y, 2.0f, 1e-5f);
    EXPECT_NEAR(transform.localScale.z, 1.0f, 1e-5f);
}

TEST_F(AdditiveScaleTest, SwitchingBackHalfWayReturnsToTheStartWithoutAJump) {
    // The info area: shown (+1 over 0.2 s, InSine), then hidden again 0.1 s later (-1, OutSine).
    transform.localScale = glm::vec3(0.0f);
    tweens.ScaleBy(transform, glm::vec3(1.0f), 0.2f).SetEase(Ease::InSine);
    float largestStep = 0.0f;
    float previous = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 7) // about 0.1 s
            tweens.ScaleBy(transform, glm::vec3(-1.0f), 0.2f).SetEase(Ease::OutSine);
        driver.Step();
        largestStep = std::max(largestStep, std::abs(ScaleX() - previous));
        previous = ScaleX();
    }
    EXPECT_NEAR(ScaleX(), 0.0f, 1e-5f);
    // InSine and OutSine over 0.2 s move at most pi/2 / 0.2 units a second each: one frame of
    // 1/64 s never moves more than twice that.
    EXPECT_LT(largestStep, 2.0f * 1.5708f / 0.2f / 64.0f);
}

TEST_F(AdditiveScaleTest, KillKeepsWhatWasAddedAndCompleteAddsTheRest) {
    transform.localScale = glm::vec3(1.0f);
    engine::Tween killed = tweens.ScaleBy(transform, glm::vec3(1.0f), 0.5f).SetEase(Ease::Linear);
    engine::Tween completed = tweens.ScaleBy(transform, glm::vec3(2.0f), 0.5f).SetEase(Ease::Linear);
    driver.StepFrames(16); // a quarter of a second: +0.5 and +1
    EXPECT_NEAR(ScaleX(), 2.5f, 1e-5f);
    killed.Kill();
    completed.Complete();
    EXPECT_NEAR(ScaleX(), 3.5f, 1e-5f);
    driver.StepFrames(32);
    EXPECT_NEAR(ScaleX(), 3.5f, 1e-5f);
}

TEST_F(AdditiveScaleTest, SpeedBasedAdditiveTweenTakesTheLengthOfItsChangeOverTheSpeed) {
    transform.localScale = glm::vec3(1.0f);
    int completions = 0;
    tweens.ScaleBy(transform, glm::vec3(0.0f, 3.0f, 4.0f), 10.0f).SetSpeedBased().OnComplete([&] {
        ++completions;
    });
    driver.StepFrames(31); // 0.484 s of a 0.5 s tween
    EXPECT_EQ(completions, 0);
    driver.Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(transform.localScale, glm::vec3(1.0f, 4.0f, 5.0f));
}

} // namespace
