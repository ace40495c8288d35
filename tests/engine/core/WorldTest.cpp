/*
 * Checks time, services, scenes, handles and transforms through a headless driver. Every test
 * builds its own driver, so no world state carries over from one test to the next. Frames advance
 * only when a test calls Step, whose optional argument is the frame time in seconds. Entities
 * given to Destroy are checked after a following Step, while a destroyed scene is checked at once.
 */
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(World, TimeFollowsFrameTimesScaleAndStallLimit) {
    engine::HeadlessDriver driver;
    engine::Time& time = driver.GetWorld().GetTime();
    driver.Step(0.1f);
    // The scale counts from the next step on, so the first frame keeps its full 0.1.
    time.timeScale = 0.5f;
    driver.Step(0.2f);
    driver.Step(2.0f); // a stall counts as the maximum frame time
    EXPECT_EQ(time.frameCount, 3);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime, time.maximumDeltaTime);
    // The limit comes before the scale: the frames add 0.1, then 0.2 * 0.5 = 0.1, then half of
    // maximumDeltaTime rather than half of 2.0.
    EXPECT_NEAR(time.time, 0.1 + 0.1 + time.maximumDeltaTime * 0.5, 1e-6);
    EXPECT_NEAR(time.unscaledTime, 0.1 + 0.2 + time.maximumDeltaTime, 1e-6);
    // Real time ignores both the scale and the limit: 0.1 + 0.2 + 2.0 = 2.3.
    EXPECT_NEAR(time.realtimeSinceStartup, 2.3, 1e-6);
}

// Notes the phases it is run in. The constructor subscribes in an order unlike the frame's, so a
// record in frame order cannot come from the subscriptions.
struct PhaseProbe : engine::WorldService {
    explicit PhaseProbe(engine::World& w) : WorldService(w) {
        for (auto p : {engine::FramePhase::EndOfFrame, engine::FramePhase::Input, engine::FramePhase::Tweens})
            w.Subscribe(p, this);
    }
    void RunPhase(engine::FramePhase phase) override { seen.push_back(phase); }
    std::vector<engine::FramePhase> seen;
};

TEST(World, ServicesRunInFrameOrderWhateverTheSubscriptionOrder) {
    engine::HeadlessDriver driver;
    auto& probe = driver.GetWorld().GetService<PhaseProbe>();
    // A second request must give the same object, or the record read below could belong to another
    // probe.
    EXPECT_EQ(&probe, &driver.GetWorld().GetService<PhaseProbe>());
    driver.Step();
    EXPECT_EQ(probe.seen, (std::vector<engine::FramePhase>{engine::FramePhase::Input, engine::FramePhase::Tweens,
                                                           engine::FramePhase::EndOfFrame}));
}

TEST(World, DestroyedSceneEmptiesItsHandlesAndIsNoLongerFound) {
    engine::HeadlessDriver driver;
    engine::World& world = driver.GetWorld();
    engine::Scene* scene = world.CreateScene("Level", "scenes/level.json");
    engine::Handle<engine::Entity> e(scene->CreateEntity("E"));
    engine::Handle<engine::Scene> s(scene);
    EXPECT_EQ(world.FindScene("scenes/level.json"), scene);
    world.DestroyScene(scene);
    // Both handles are empty as soon as the scene is destroyed, without waiting for a step.
    EXPECT_FALSE(e);
    EXPECT_FALSE(s);
    EXPECT_EQ(world.FindScene("scenes/level.json"), nullptr);
    // The next frame must still run with the scene gone.
    driver.Step();
}

TEST(World, EntitiesDestroyedInAnyOrderLeaveTheRestOfTheSceneWhole) {
    struct Counted : engine::Component {
        // Must be set before the component is destroyed, since OnDestroy counts through it.
        int* destroyed = nullptr;
        void OnDestroy() override { ++*destroyed; }
    };
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("Crowd");
    int destroyed = 0;
    std::vector<engine::Entity*> roots;
    for (int i = 0; i < 8; ++i) {
        roots.push_back(scene->CreateEntity("R" + std::to_string(i)));
        roots.back()->AddComponent<Counted>()->destroyed = &destroyed;
        scene->CreateEntity("Child", roots.back())->AddComponent<Counted>()->destroyed = &destroyed;
    }
    // The last made, the first, one in the middle and one child alone.
    for (engine::Entity* gone : {roots[7], roots[0], roots[4], roots[2]->FindChild("Child")})
        driver.GetWorld().Destroy(gone);
    driver.Step();
    // Three roots take their children with them, 3 * 2 = 6, and the single child makes 7.
    EXPECT_EQ(destroyed, 7);
    EXPECT_EQ(scene->EntityCount(), 16 - 7);
    std::vector<std::string> names;
    for (const engine::Entity* root : scene->GetRootEntities())
        names.push_back(root->GetName());
    // The survivors keep the order they were made in, and R2 stays although its child is gone.
    EXPECT_EQ(names, (std::vector<std::string>{"R1", "R2", "R3", "R5", "R6"}));
    EXPECT_NE(scene->FindByPath("R6/Child"), nullptr);
    EXPECT_EQ(roots[2]->FindChild("Child"), nullptr);

    driver.GetWorld().DestroyScene(scene); // the rest, last root first
    driver.Step();
    EXPECT_EQ(destroyed, 16);
}

TEST(Handle, StaleIdFindsNothingEvenWhenTheSlotIsReused) {
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("S");
    engine::Entity* first = scene->CreateEntity("First");
    engine::Handle<engine::Entity> old(first);
    driver.GetWorld().Destroy(first);
    // The step completes the destruction before Second is made, so that Second can take the slot
    // First had.
    driver.Step();
    engine::Handle<engine::Entity> fresh(scene->CreateEntity("Second"));
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(fresh->GetName(), "Second");
    EXPECT_FALSE(old == fresh);
}

TEST(Transform, WorldPlacementComposesTheParentChain) {
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("S");
    engine::Entity* parent = scene->CreateEntity("P");
    engine::Entity* child = scene->CreateEntity("C", parent);
    parent->GetTransform().localPosition = {1, 2, 3};
    parent->GetTransform().localScale = glm::vec3(2.0f);
    child->GetTransform().localPosition = {1, 0, 0};
    // The parent's scale stretches the child's offset before the parent's position is added: 1 + 2
    // * 1 = 3.
    EXPECT_NEAR(child->GetTransform().WorldPosition().x, 3.0f, 1e-5f);
    child->GetTransform().SetWorldPosition({5, 2, 3});
    // Setting a world position solves the same sum backwards: (5 - 1) / 2 = 2.
    EXPECT_NEAR(child->GetTransform().localPosition.x, 2.0f, 1e-5f);
    EXPECT_NEAR(child->GetTransform().LossyScale().y, 2.0f, 1e-5f);
}

} // namespace
