#pragma once
// A world stepped in frames of exact binary fractions of a second, so that delays and durations
// land on frame boundaries without rounding, with one entity to tween.
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

namespace tweentest {

// A component with a float property, as a canvas group's alpha.
struct Fader : engine::Component {
    float alpha = 1.0f;
    int sets = 0;
    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) {
        alpha = a;
        ++sets;
    }
};

struct TweenTest : ::testing::Test {
    explicit TweenTest(float frame = 0.125f) : driver(frame) {}
    engine::HeadlessDriver driver;
    engine::World& world = driver.GetWorld();
    engine::TweenManager& tweens = world.GetService<engine::TweenManager>();
    engine::Scene* scene = world.CreateScene("Tweens");
    engine::Entity* box = scene->CreateEntity("Box");
    engine::Transform& transform = box->GetTransform();

    float ScaleX() const { return transform.localScale.x; }
};

} // namespace tweentest
