// When tweens move: delays, start callbacks, speed-based durations, from values, time scale.
#include "TweenTestWorld.h"

#include <cmath>
#include <vector>

namespace {

using engine::Ease;
using tweentest::Fader;
using tweentest::TweenTest;

// Checks when tweens begin, move and finish by stepping a world in frames of 0.125 s and comparing
// the target with values worked out by hand. A tween waits out its delay, starts from the value
// its target has at that moment, moves with the updates and ends with its completion callback. A
// From value is the exception: it is written as soon as it is set. With linear easing the expected
// value is simply the elapsed share of the duration, applied to the distance between start and
// end.
TEST_F(TweenTest, WithoutAnEasingTheCurveIsOutQuad) {
    transform.localScale = glm::vec3(0.0f);
    tweens.ScaleTo(transform, 1.0f, 1.0f);
    // Four frames are 0.5 s of 1 s, and OutQuad gives 1 - 0.5 * 0.5 = 0.75 where a linear curve
    // would give 0.5.
    driver.StepFrames(4); // half way
    EXPECT_FLOAT_EQ(ScaleX(), 0.75f);
}

TEST_F(TweenTest, StartsOnTheFirstUpdateAfterItsDelayAndCompletesAfterItsDuration) {
    transform.localScale = glm::vec3(0.0f);
    // A list rather than a single value, so that it records how often the start callback ran as
    // well as the scale it saw.
    std::vector<float> scaleAtStart;
    int completions = 0;
    engine::Tween t = tweens.ScaleTo(transform, 1.0f, 0.5f)
                          .SetEase(Ease::Linear)
                          .SetDelay(0.25f)
                          .OnStart([&] { scaleAtStart.push_back(ScaleX()); })
                          .OnComplete([&] { ++completions; });
    driver.Step(); // 0.125: still waiting
    EXPECT_TRUE(scaleAtStart.empty());
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsStarted());
    driver.Step(); // 0.25: the delay is over, the tween starts at its start value
    // An assertion that stops the test, since the next line reads the first element.
    ASSERT_EQ(scaleAtStart.size(), 1u);
    EXPECT_EQ(scaleAtStart[0], 0.0f);
    EXPECT_TRUE(t.IsStarted());
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
    driver.StepFrames(3); // 0.625: 0.375 into it
    // 0.375 of 0.5 s is 0.75 of the way from 0 to 1.
    EXPECT_FLOAT_EQ(ScaleX(), 0.75f);
    EXPECT_EQ(completions, 0);
    driver.Step(); // 0.75: done
    EXPECT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scaleAtStart.size(), 1u);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t);
    driver.StepFrames(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TimeLeftOverFromTheDelayCountsTowardsTheTween) {
    transform.localScale = glm::vec3(0.0f);
    // This delay does not fall on a frame boundary. The first frame ends 0.025 s after it, and
    // that remainder moves the tween at once instead of being dropped.
    tweens.ScaleTo(transform, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.1f);
    driver.Step(); // 0.125 = delay + 0.025
    EXPECT_NEAR(ScaleX(), 0.025f, 1e-6f);
}

// Starts a tween from its first every-frame hook, as game components do.
struct Starter : engine::Component {
    // Must be set before the first frame, because OnUpdate uses it to make the tween.
    engine::TweenManager* tweens = nullptr;
    // OnUpdate runs again in later frames; this keeps it from resetting the scale and making
    // another tween.
    bool made = false;
    bool started = false;
    // Starts at -1 so that a callback that never ran cannot be mistaken for one that saw a scale
    // of 0.
    float scaleWhenStarted = -1.0f;
    void OnUpdate() override {
        if (made)
            return;
        made = true;
        GetTransform().localScale = glm::vec3(0.0f);
        tweens->ScaleTo(GetTransform(), 1.0f, 1.0f).SetEase(Ease::Linear).OnStart([this] {
            started = true;
            scaleWhenStarted = GetTransform().localScale.x;
        });
    }
};

TEST_F(TweenTest, MadeDuringAFrameItStartsInThatFrameWithNoTimePassed) {
    auto* starter = box->AddComponent<Starter>();
    starter->tweens = &tweens;
    driver.Step(); // the component starts and makes the tween; the tween phase follows
    EXPECT_TRUE(starter->started);
    EXPECT_EQ(starter->scaleWhenStarted, 0.0f);
    EXPECT_EQ(ScaleX(), 0.0f); // the frame it was made in does not count
    driver.Step();
    EXPECT_FLOAT_EQ(ScaleX(), 0.125f);
}

TEST_F(TweenTest, MadeInACallbackItMovesFromTheNextFrame) {
    transform.localScale = glm::vec3(0.0f);
    bool secondStarted = false;
    tweens.ScaleTo(transform, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        tweens.ScaleTo(transform, 2.0f, 0.5f).SetEase(Ease::Linear).OnStart([&] { secondStarted = true; });
    });
    driver.StepFrames(2); // the first completes
    EXPECT_EQ(ScaleX(), 1.0f);
    EXPECT_FALSE(secondStarted);
    // The second tween starts from the 1 that the first one left and is 0.125 s into its 0.5 s: a
    // quarter of the way from 1 to 2.
    driver.Step(); // made at 0.25, so 0.125 into the second
    EXPECT_TRUE(secondStarted);
    EXPECT_FLOAT_EQ(ScaleX(), 1.25f);
}

TEST_F(TweenTest, SpeedBasedDurationIsTheLengthOfTheChangeOverTheSpeed) {
    // From 1 to 1.5 on every axis at 3 units a second: sqrt(0.75) / 3, about 0.289 s.
    int completions = 0;
    // With SetSpeedBased the third argument is read as units a second instead of a duration in
    // seconds.
    tweens.ScaleTo(transform, 1.5f, 3.0f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    driver.StepFrames(2); // 0.25
    // 0.25 s of about 0.289 s is 0.866 of the way, so the scale is about 1.433. The next frame
    // ends at 0.375 s, past the end.
    EXPECT_NEAR(ScaleX(), 1.0f + 0.5f * 0.25f / (std::sqrt(0.75f) / 3.0f), 1e-5f);
    EXPECT_EQ(completions, 0);
    driver.Step(); // 0.375
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ScaleX(), 1.5f);
}

TEST_F(TweenTest, SpeedBasedDurationIsFixedWhenTheDelayEnds) {
    tweens.ScaleTo(transform, 1.5f, 3.0f).SetSpeedBased().SetEase(Ease::Linear).SetDelay(0.25f);
    driver.Step();
    // Had the duration been fixed when the tween was made, it would be about 0.289 s. Measured
    // from 0.5 to 1.5 it is about 0.577 s, and 0.25 s of that brings the scale to about 0.933.
    transform.localScale = glm::vec3(0.5f); // changed during the delay: the change is now sqrt(3)
    driver.Step();                          // starts
    driver.StepFrames(2);                   // 0.25 into a tween of sqrt(3) / 3 s
    EXPECT_NEAR(ScaleX(), 0.5f + 0.25f / (std::sqrt(3.0f) / 3.0f), 1e-5f);
}

TEST_F(TweenTest, SpeedBasedTweenAlreadyAtItsEndStartsAndCompletesInItsFirstUpdate) {
    std::vector<const char*> calls;
    // The scale is already 1, so the change has length 0 and the duration is 0 / 15 = 0. Both
    // callbacks must still run, start before completion.
    tweens.ScaleTo(transform, 1.0f, 15.0f)
        .SetSpeedBased()
        .OnStart([&] { calls.push_back("start"); })
        .OnComplete([&] { calls.push_back("complete"); });
    driver.Step();
    EXPECT_EQ(calls, (std::vector<const char*>{"start", "complete"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, FromValueIsAppliedAtOnceAndHeldThroughTheDelay) {
    // From writes 0 immediately, and the SetDelay that follows it does not take that back.
    // Otherwise the box would show at full size until the delay was over.
    tweens.ScaleTo(transform, 1.0f, 0.25f).From(0.0f).SetEase(Ease::OutBack, 2.0f).SetDelay(0.25f);
    EXPECT_EQ(transform.localScale, glm::vec3(0.0f)); // before any frame
    driver.StepFrames(2);
    EXPECT_EQ(transform.localScale, glm::vec3(0.0f)); // the delay has just ended
    driver.Step();
    // OutBack with overshoot s is 1 + (s + 1)(t - 1)^3 + s(t - 1)^2. For t = 0.5 and s = 2 that is
    // 1 - 0.375 + 0.5 = 1.125, beyond the end value.
    EXPECT_FLOAT_EQ(ScaleX(), 1.125f); // OutBack at half way with overshoot 2
    driver.Step();
    EXPECT_EQ(transform.localScale, glm::vec3(1.0f));
}

TEST_F(TweenTest, FromWithoutAValueJumpsToTheEndValueAndGoesBackToTheCurrentOne) {
    transform.localScale = glm::vec3(2.0f);
    // The ends swap roles: the tween now runs from (0.5, 1, 0) to the 2 the transform had on each
    // axis. Half way, x is (0.5 + 2) / 2 = 1.25.
    tweens.ScaleTo(transform, glm::vec3(0.5f, 1.0f, 0.0f), 0.25f).From().SetEase(Ease::Linear);
    EXPECT_EQ(transform.localScale, glm::vec3(0.5f, 1.0f, 0.0f));
    driver.Step();
    EXPECT_EQ(transform.localScale, glm::vec3(1.25f, 1.5f, 1.0f));
    driver.Step();
    EXPECT_EQ(transform.localScale, glm::vec3(2.0f));
}

TEST_F(TweenTest, FloatPropertyReadsItsStartAtTheStartAndFromsSetItAtOnce) {
    auto* fader = box->AddComponent<Fader>();
    fader->alpha = 0.2f;
    tweens.FloatTo(*fader, &Fader::GetAlpha, &Fader::SetAlpha, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.125f);
    fader->alpha = 0.5f; // read when the tween starts, not when it is made
    // One frame of delay and two of the tween: half way from 0.5 to 1. A start value read at
    // creation would give 0.6 instead.
    driver.StepFrames(3);
    EXPECT_FLOAT_EQ(fader->alpha, 0.75f);

    // A new Fader has alpha 1, which is also the end value here, so only the From value gives this
    // tween a distance to cover.
    auto* other = box->AddComponent<Fader>();
    tweens.FloatTo(*other, &Fader::GetAlpha, &Fader::SetAlpha, 1.0f, 0.25f).From(0.0f).SetEase(Ease::Linear);
    EXPECT_EQ(other->alpha, 0.0f);
    driver.Step();
    EXPECT_FLOAT_EQ(other->alpha, 0.5f);
}

TEST_F(TweenTest, ValueTweensCallTheirSetterWithEachValue) {
    std::vector<float> volumes;
    glm::vec2 v2(0.0f);
    glm::vec3 v3(0.0f);
    tweens.Value(0.0f, 1.0f, 0.25f, [&](float v) { volumes.push_back(v); }).SetEase(Ease::Linear);
    tweens.Value(glm::vec2(0.0f, 2.0f), glm::vec2(4.0f, 0.0f), 0.25f, [&](glm::vec2 v) { v2 = v; })
        .SetEase(Ease::Linear);
    tweens.Value(glm::vec3(1.0f), glm::vec3(3.0f), 0.25f, [&](glm::vec3 v) { v3 = v; }).SetEase(Ease::Linear);
    driver.Step();
    EXPECT_EQ(v2, glm::vec2(2.0f, 1.0f));
    EXPECT_EQ(v3, glm::vec3(2.0f));
    driver.Step();
    // The list holds no 0: the setter is first called in the first update, not when the tween is
    // made.
    EXPECT_EQ(volumes, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(v2, glm::vec2(4.0f, 0.0f));
}

TEST_F(TweenTest, DelayedCallFiresOnceItsTimeHasPassed) {
    std::vector<const char*> calls;
    // The time of a delayed call acts as its duration, not as a delay. So its start callback runs
    // in the first frame, and the call itself fires in the third, the first to end after 0.3 s.
    tweens.DelayedCall(0.3f, [&] { calls.push_back("fired"); }).OnStart([&] { calls.push_back("start"); });
    driver.Step();
    EXPECT_EQ(calls, (std::vector<const char*>{"start"}));
    driver.Step();
    EXPECT_EQ(calls.size(), 1u);
    driver.Step(); // 0.375
    EXPECT_EQ(calls, (std::vector<const char*>{"start", "fired"}));
}

// A time scale and the value a linear game-time tween of 1 s should reach after half a real
// second.
struct TimeScaleCase {
    float timeScale;
    float gameScaleAfterHalfASecond;
};

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    for (const TimeScaleCase c :
         {TimeScaleCase{0.0f, 0.0f}, TimeScaleCase{0.5f, 0.25f}, TimeScaleCase{2.0f, 1.0f}}) {
        SCOPED_TRACE(c.timeScale);
        world.GetTime().timeScale = c.timeScale;
        float gameValue = 0.0f, realValue = 0.0f;
        bool realCallFired = false;
        tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { gameValue = v; }).SetEase(Ease::Linear);
        tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { realValue = v; })
            .SetEase(Ease::Linear)
            .SetIgnoreTimeScale();
        tweens.DelayedCall(0.5f, [&] { realCallFired = true; }).SetIgnoreTimeScale();
        // Four frames are 0.5 s of real time. Game time is that times the scale: 0, 0.25 or 1 s,
        // the last of which just finishes the tween.
        driver.StepFrames(4);
        EXPECT_FLOAT_EQ(gameValue, c.gameScaleAfterHalfASecond);
        EXPECT_FLOAT_EQ(realValue, 0.5f);
        EXPECT_TRUE(realCallFired);
        // The setters capture variables of this round by reference, so tweens that are still
        // running must end before those go out of scope.
        tweens.KillAll();
    }
}

} // namespace
