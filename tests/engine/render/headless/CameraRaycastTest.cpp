// Ray casts from a camera through a screen point against box colliders (engine/physics): the
// nearest box entered, with its point, normal and distance; scaled, turned and switched-off boxes;
// the ignored layer.
#include "RenderTestWorld.h"

#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

using rendertest::RenderTestWorld;

// The returned pointer is what the tests compare with hit.collider. With the default size the box
// is a unit cube, so at the origin its faces lie 0.5 from the centre on each axis.
engine::BoxCollider* AddBox(RenderTestWorld& w, const char* name, glm::vec3 position,
                            glm::vec3 size = glm::vec3(1.0f)) {
    engine::Entity* e = w.scene->CreateEntity(name);
    e->GetTransform().localPosition = position;
    auto* box = e->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

TEST(CameraRaycast, TheNearestBoxUnderTheScreenPointIsHitWhereTheRayEntersIt) {
    RenderTestWorld w; // a 64 x 48 screen; the camera at z = 5 looks down -Z
    engine::Camera* camera = w.AddCamera("Main");
    AddBox(w, "Far", {0.0f, 0.0f, -3.0f});
    engine::BoxCollider* nearBox = AddBox(w, "Near", {0.0f, 0.0f, 0.0f});
    auto& physics = w.world.GetService<engine::PhysicsWorld>();
    engine::RaycastHit hit;
    // Pixel (32, 24) is the middle of the 64 x 48 screen, so the ray runs straight down the
    // camera's axis and passes through both boxes. Far was added first, so an answer that depended
    // on creation order would return the wrong box.
    ASSERT_TRUE(physics.Raycast(camera->ScreenPointToRay({32.0f, 24.0f}), hit));
    EXPECT_EQ(hit.collider, nearBox);
    EXPECT_NEAR(hit.point.z, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-5f);
    // The ray starts on the near clip plane, not at the camera itself. The distance from z = 5 to
    // the face at z = 0.5 is therefore shortened by the near plane's distance.
    EXPECT_NEAR(hit.distance, 5.0f - 0.5f - camera->GetNearClipPlane(), 1e-3f);
    // Off to the side: nothing.
    engine::RaycastHit missed;
    // A fresh hit is used here, since the earlier one still holds nearBox and could not show that
    // a miss leaves the collider null.
    EXPECT_FALSE(physics.Raycast(camera->ScreenPointToRay({1.0f, 1.0f}), missed));
    EXPECT_EQ(missed.collider, nullptr);
}

TEST(CameraRaycast, BoxesFollowTheirEntitysScaleTurnAndCentre) {
    RenderTestWorld w;
    auto& physics = w.world.GetService<engine::PhysicsWorld>();
    // Size and centre are in the entity's own space, so the entity's scale multiplies both: at
    // scale 1 the box is 0.2 wide around y = 1.
    engine::BoxCollider* box = AddBox(w, "Box", {0.0f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f});
    box->SetCenter({0.0f, 1.0f, 0.0f});
    engine::Transform& t = box->GetEntity().GetTransform();
    engine::RaycastHit hit;
    const engine::Ray down{{0.5f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    EXPECT_FALSE(physics.Raycast(down, hit)) << "0.5 to the side of a box 0.2 wide";
    t.localScale = glm::vec3(10.0f); // now 2 wide, its centre at y = 10 (the ray starts inside)
    // The transform is changed between casts with no frame stepped, so Raycast has to read the
    // current scale. At scale 10 the box spans y = 9 to 11, and a ray starting inside counts as a
    // hit at distance 0.
    ASSERT_TRUE(physics.Raycast(down, hit));
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    t.localScale = glm::vec3(5.0f); // 1 wide, centre at y = 5, top at 5.5
    ASSERT_TRUE(physics.Raycast(down, hit));
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    t.localRotation =
        glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)); // centre now at x = -5
    // The quarter turn about z carries the centre from (0, 5, 0) to (-5, 0, 0). The box then spans
    // x = -5.5 to -4.5, far from the ray at x = 0.5.
    EXPECT_FALSE(physics.Raycast(down, hit));
    t.localScale = glm::vec3(0.0f); // flattened: nothing to hit, nothing undefined
    EXPECT_FALSE(physics.Raycast({{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, -1.0f}}, hit));
}

TEST(CameraRaycast, DisabledInactiveIgnoredAndTooFarBoxesAreNotHit) {
    // Each case alters one thing about the same box. The first is the control that must hit, and
    // layer 5 shows that a layer alone does not hide a box.
    struct Case {
        const char* what;
        void (*change)(engine::BoxCollider&);
        float maxDistance;
        bool hit;
    } cases[] = {
        {"as it is", [](engine::BoxCollider&) {}, 100.0f, true},
        {"disabled", [](engine::BoxCollider& b) { b.SetEnabled(false); }, 100.0f, false},
        {"inactive", [](engine::BoxCollider& b) { b.GetEntity().SetActive(false); }, 100.0f, false},
        {"ignore-ray-cast layer",
         [](engine::BoxCollider& b) { b.GetEntity().SetLayer(engine::PhysicsWorld::kIgnoreRaycastLayer); },
         100.0f, false},
        {"another layer", [](engine::BoxCollider& b) { b.GetEntity().SetLayer(5); }, 100.0f, true},
        {"beyond the distance", [](engine::BoxCollider&) {}, 4.0f, false},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps a disabled or moved-off box from leaking into the next
        // one.
        RenderTestWorld w;
        engine::BoxCollider* box = AddBox(w, "Box", {0.0f, 0.0f, 0.0f});
        c.change(*box);
        engine::RaycastHit hit;
        // The ray starts at z = 5 and meets the front face at z = 0.5, so the hit is 4.5 away:
        // within 100, but past the limit of 4.
        EXPECT_EQ(w.world.GetService<engine::PhysicsWorld>().Raycast(
                      {{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, -1.0f}}, hit, c.maxDistance),
                  c.hit)
            << c.what;
    }
}

} // namespace
