// How tweens end: kill, complete, per target, from inside callbacks.
#include "TweenTestWorld.h"

#include "engine/core/Errors.h"
#include "engine/core/LogCapture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using tweentest::TweenTest;

// Ends tweens in different ways and checks what is left: the value on the target, the callbacks
// that ran and whether the handle still reads active. Killing stops a tween where it is, while
// completing writes the end value and runs the completion callback; the manager can do either for
// one target's tweens. The tests step the world in frames of 0.125 s and end tweens both between
// frames and from inside callbacks. Handles may outlive their tweens, so some tests use them again
// afterwards and expect no effect.
enum class End { Kill, Complete };
enum class When { InItsDelay, Running };

// One row of the table: how and when the tween is ended, then the callback counts and the x scale
// expected afterwards.
struct EndCase {
    End end;
    When when;
    int starts;
    int completions;
    float finalScale;
};

TEST_F(TweenTest, KillStaysWhereItIsAndCompleteJumpsToTheEnd) {
    const EndCase cases[] = {
        {End::Kill, When::InItsDelay, 0, 0, 0.0f},
        {End::Kill, When::Running, 1, 0, 0.25f},
        // A start callback that has not run yet never runs.
        {End::Complete, When::InItsDelay, 0, 1, 1.0f},
        {End::Complete, When::Running, 1, 1, 1.0f},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(std::string(c.end == End::Kill ? "kill" : "complete") +
                     (c.when == When::InItsDelay ? " in its delay" : " running"));
        // The rows share one transform, and the row before may have left it at 0.25 or 1.
        transform.localScale = glm::vec3(0.0f);
        int starts = 0, completions = 0;
        engine::Tween t = tweens.ScaleTo(transform, 1.0f, 1.0f)
                              .SetEase(Ease::Linear)
                              .SetDelay(0.25f)
                              .OnStart([&] { ++starts; })
                              .OnComplete([&] { ++completions; });
        // One frame is 0.125 s, still inside the delay of 0.25 s. Four frames are 0.5 s, which is
        // 0.25 s into a linear tween of 1 s, hence the 0.25 in the table.
        driver.StepFrames(c.when == When::InItsDelay ? 1 : 4);
        if (c.end == End::Kill)
            t.Kill();
        else
            t.Complete();
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(ScaleX(), c.finalScale);
        // 12 frames are 1.5 s, longer than delay and duration together, so a tween that was still
        // alive would show here.
        driver.StepFrames(12); // nothing moves or runs any more
        EXPECT_EQ(ScaleX(), c.finalScale);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(completions, c.completions);
        t.Complete(); // a handle to a tween that is over does nothing
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweenTest, KillingATargetReachesOnlyItsTweensWithOrWithoutCompletingThem) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "not completing");
        engine::Entity* other = scene->CreateEntity("Other");
        transform.localScale = glm::vec3(0.0f);
        std::vector<std::string> completions;
        tweens.ScaleTo(transform, 1.0f, 1.0f).OnComplete([&] { completions.push_back("scale"); });
        // Passing the box as target makes the call one of its tweens, so the kill below counts 2.
        tweens.DelayedCall(
            1.0f, [&] { completions.push_back("call"); }, box);
        engine::Tween others = tweens.ScaleTo(other->GetTransform(), 2.0f, 1.0f);
        // One frame moves the scale off 0 but not to 1, so staying put and jumping to the end give
        // different values.
        driver.Step();
        const float before = ScaleX();

        EXPECT_EQ(tweens.Kill(*box, complete), 2);
        EXPECT_FALSE(tweens.IsTweening(*box));
        EXPECT_TRUE(others.IsActive());
        if (complete) {
            EXPECT_EQ(completions,
                      (std::vector<std::string>{"scale", "call"})); // in the order they were made
            EXPECT_EQ(ScaleX(), 1.0f);
        } else {
            EXPECT_TRUE(completions.empty());
            EXPECT_EQ(ScaleX(), before);
        }
        EXPECT_EQ(tweens.Kill(box->GetTransform(), complete), 0); // a second time: nothing left
        // The other entity's tween still runs here; it is ended before its target is destroyed, so
        // the next round starts with no tweens.
        tweens.KillAll();
        world.Destroy(other);
    }
}

TEST_F(TweenTest, IsTweeningCountsTweensStillInTheirDelay) {
    EXPECT_FALSE(tweens.IsTweening(transform));
    tweens.ScaleTo(transform, 2.0f, 0.25f).SetDelay(1.0f);
    tweens.ScaleBy(transform, glm::vec3(1.0f), 0.25f);
    EXPECT_TRUE(tweens.IsTweening(transform));
    EXPECT_TRUE(tweens.IsTweening(*box)); // the transform's entity is its target
    EXPECT_EQ(tweens.CountTweens(box->GetId()), 2);
    // After 0.25 s the second tween has finished, while the first is still waiting out its delay
    // of 1 s and is counted.
    driver.StepFrames(2);
    EXPECT_EQ(tweens.CountTweens(box->GetId()), 1);
}

TEST_F(TweenTest, CompletingATargetLeavesTheTweensItsCompletionsStart) {
    // "Kill what runs on the panel after completing it, then start another": the new one survives.
    engine::Tween next;
    tweens.ScaleTo(transform, 2.0f, 1.0f).OnComplete([&] { next = tweens.ScaleTo(transform, 3.0f, 1.0f); });
    driver.Step();
    // Returns 1: the tween made by the completion is neither ended nor counted by the same call.
    EXPECT_EQ(tweens.Kill(transform, true), 1);
    EXPECT_EQ(ScaleX(), 2.0f);
    EXPECT_TRUE(next.IsActive());
    driver.StepFrames(8);
    EXPECT_EQ(ScaleX(), 3.0f);
}

TEST_F(TweenTest, ATweenMayEndItselfFromItsOwnCallbacks) {
    transform.localScale = glm::vec3(0.0f);
    int completions = 0;
    // Declared before the tween is made because the callbacks capture the handle by reference.
    // They first run in a later step, when the assignment has already filled it.
    engine::Tween self;
    self = tweens.ScaleTo(transform, 1.0f, 1.0f).OnStart([&] { self.Kill(); }).OnComplete([&] {
        ++completions;
    });
    engine::Tween other;
    other = tweens
                .Value(0.0f, 1.0f, 0.5f,
                       [&](float v) {
                           // Already true in the first frame: 0.125 of 0.5 s is a quarter of the
                           // way, and the default curve gives 1 - 0.75 * 0.75 = 0.4375.
                           if (v > 0.2f)
                               other.Complete(); // from inside its own setter
                       })
                .OnComplete([&] {
                    ++completions;
                    other.Complete(); // and again from its completion: it is already over
                });
    driver.StepFrames(8);
    EXPECT_EQ(ScaleX(), 0.0f);
    // The one completion belongs to the value tween; the tween killed in its start callback must
    // not add a second, nor move the scale from 0.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, AnOldHandleNeverReachesTheTweenThatReusesItsRecord) {
    engine::Tween old = tweens.ScaleTo(transform, 5.0f, 1.0f);
    old.Kill();
    driver.Step(); // the record goes back to the pool
    engine::Tween fresh = tweens.ScaleTo(transform, 2.0f, 0.25f).SetEase(Ease::Linear);
    // If these calls reached the new tween, completing would set the scale to 2 and the delay
    // would hold it at 1. Untouched, it is at 1.5 after half of its 0.25 s.
    old.Complete();
    old.SetDelay(10.0f);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old == fresh);
    driver.Step();
    EXPECT_FLOAT_EQ(ScaleX(), 1.5f);
}

TEST_F(TweenTest, CallbacksThatThrowAreLoggedAndTheOtherTweensGoOn) {
    engine::LogCapture log;
    int later = 0;
    float value = 0.0f;
    tweens.DelayedCall(0.0f, [] { throw std::runtime_error("broken call"); });
    tweens.Value(0.0f, 1.0f, 1.0f, [](float v) {
        if (v > 0.0f)
            throw std::runtime_error("broken setter");
    });
    tweens.Value(0.0f, 1.0f, 0.25f, [&](float v) { value = v; }).OnComplete([&] { ++later; });
    // The third tween needs two frames. The extra one gives the broken setter further chances to
    // throw, which would raise the error count above 2.
    driver.StepFrames(3);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken call"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken setter"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2); // the failed setter ended its tween
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, EmptySettersAreRefusedAtCreation) {
    EXPECT_THROW(tweens.Value(0.0f, 1.0f, 1.0f, nullptr), engine::ArgumentMissingError);
    // A missing getter is refused just like a missing setter, and the count below shows that no
    // tween was left registered.
    EXPECT_THROW(tweens.FloatTo(
                     *box, nullptr, [](float) {}, 1.0f, 1.0f),
                 engine::ArgumentMissingError);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, AnEmptyHandleIsInactiveAndHarmless) {
    engine::Tween none;
    EXPECT_FALSE(none);
    // The calls can be chained on an empty handle as on a live one. The completion fails the test
    // if it runs, either at once in Complete or in the step below.
    none.SetEase(Ease::OutBack).SetDelay(1.0f).From(3.0f).OnComplete([] { FAIL(); });
    none.Complete();
    none.Kill();
    driver.Step();
}

} // namespace
