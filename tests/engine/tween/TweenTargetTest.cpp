// Tweens whose target goes away, and handles that outlive their world.
#include "TweenTestWorld.h"

#include <memory>

namespace {

using engine::Ease;
using tweentest::Fader;
using tweentest::TweenTest;

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSilently) {
    auto* fader = box->AddComponent<Fader>();
    engine::Entity* survivor = scene->CreateEntity("Survivor");
    int callbacks = 0;
    engine::Tween scale = tweens.ScaleTo(transform, 2.0f, 1.0f).OnComplete([&] { ++callbacks; });
    engine::Tween waiting =
        tweens.ScaleTo(transform, 2.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++callbacks; });
    engine::Tween alpha =
        tweens.FloatTo(*fader, &Fader::GetAlpha, &Fader::SetAlpha, 0.0f, 1.0f).OnComplete([&] {
            ++callbacks;
        });
    engine::Tween call = tweens.DelayedCall(
        0.5f, [&] { ++callbacks; }, fader);
    engine::Tween untouched = tweens.ScaleTo(survivor->GetTransform(), 2.0f, 0.5f);
    driver.Step();
    const engine::ObjectId boxId = box->GetId(), faderId = fader->GetId();
    const int setsBefore = fader->sets;
    world.Destroy(box); // its components go with it
    // Completing a dead target's tweens does nothing to it and calls nothing on its behalf.
    EXPECT_EQ(tweens.Kill(boxId, true), 2);
    EXPECT_EQ(tweens.Kill(faderId, true), 2);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(fader->sets, setsBefore); // still in memory until the end of the frame

    // The same without anyone killing them: they end at their next update.
    engine::Entity* second = scene->CreateEntity("Second");
    auto* secondFader = second->AddComponent<Fader>();
    tweens.ScaleTo(second->GetTransform(), 2.0f, 0.25f).OnComplete([&] { ++callbacks; });
    int setsAfterDestruction = 0;
    bool destroyed = false;
    tweens
        .FloatTo(
            *secondFader, [] { return 1.0f; }, [&](float) { setsAfterDestruction += destroyed; }, 0.0f, 0.5f)
        .OnComplete([&] { ++callbacks; });
    tweens.DelayedCall(
        0.25f, [&] { ++callbacks; }, secondFader);
    driver.Step();
    world.Destroy(second);
    destroyed = true;
    driver.StepFrames(6);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(setsAfterDestruction, 0);
    EXPECT_FALSE(scale || waiting || alpha || call);
    EXPECT_FALSE(untouched.IsActive()); // it completed normally
    EXPECT_EQ(survivor->GetTransform().localScale, glm::vec3(2.0f));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ATargetDestroyedByAStartCallbackIsNotTouchedAfterwards) {
    engine::Entity* doomed = scene->CreateEntity("Doomed");
    int completions = 0;
    tweens.ScaleTo(doomed->GetTransform(), 2.0f, 0.0f)
        .OnStart([&] { world.Destroy(doomed); })
        .OnComplete([&] { ++completions; });
    driver.StepFrames(2); // under the address sanitizer a write to the freed entity would fail here
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST(TweenHandle, OutlivesItsWorldAndReadsInactive) {
    engine::Tween kept;
    bool completed = false;
    {
        engine::HeadlessDriver driver;
        auto& tweens = driver.GetWorld().GetService<engine::TweenManager>();
        kept = tweens.DelayedCall(1.0f, [&] { completed = true; });
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    kept.Complete();
    kept.Kill();
    EXPECT_FALSE(completed); // a world that goes runs nothing of its tweens
    // A new world in the old one's place does not answer for the old handle.
    engine::HeadlessDriver next;
    auto& tweens = next.GetWorld().GetService<engine::TweenManager>();
    engine::Tween fresh = tweens.DelayedCall(1.0f, [] {});
    EXPECT_FALSE(kept.IsActive());
    EXPECT_TRUE(fresh.IsActive());
}

TEST(TweenManager, EachWorldAdvancesOnlyItsOwnTweens) {
    engine::HeadlessDriver a(0.25f), b(0.25f);
    float va = 0.0f, vb = 0.0f;
    a.GetWorld()
        .GetService<engine::TweenManager>()
        .Value(0.0f, 1.0f, 1.0f, [&](float v) { va = v; })
        .SetEase(Ease::Linear);
    b.GetWorld()
        .GetService<engine::TweenManager>()
        .Value(0.0f, 1.0f, 1.0f, [&](float v) { vb = v; })
        .SetEase(Ease::Linear);
    a.StepFrames(2);
    b.Step();
    EXPECT_EQ(va, 0.5f);
    EXPECT_EQ(vb, 0.25f);
}

} // namespace
