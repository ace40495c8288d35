// Tracking with the simulated device: ray casts against planes, the plane objects and their
// visuals, the camera's pose.
#include "engine/ar/Ar.h"
#include "engine/core/Entity.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Keyboard.h"
#include "engine/input/QueuedKeyInput.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ArPlaneData;
using engine::ArPose;
using engine::ArRaycastHit;
using engine::ArTrackableId;
using engine::ArTrackableType;

// The identity rotation, with w first: a plane with this pose lies level and its normal points
// along +y.
const glm::quat kFlat{1.0f, 0.0f, 0.0f, 0.0f};

// For a ray straight down onto a level plane the hit distance is simply the difference in height.
engine::Ray Down(glm::vec3 from) {
    return {from, {0.0f, -1.0f, 0.0f}};
}

TEST(ArPlaneRaycaster, HitsComeNearestFirstWithTheirPoseAndPlane) {
    const std::vector<ArPlaneData> planes = {
        ArPlaneData::Rectangle({1}, {{0, 0, 0}, kFlat}, {4, 4}),    // the floor
        ArPlaneData::Rectangle({2}, {{0, 0.7f, 0}, kFlat}, {1, 1}), // a table over it
    };
    std::vector<ArRaycastHit> hits;
    ASSERT_TRUE(
        engine::ArPlaneRaycaster::Raycast(Down({0.2f, 2, 0.1f}), planes, ArTrackableType::Planes, hits));
    // The floor is listed first but must come second: from a height of 2 the table at 0.7 is 1.3
    // away and the floor 2. The ray at x 0.2 and z 0.1 passes inside both rectangles.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].trackableId, ArTrackableId{2});
    EXPECT_NEAR(hits[0].distance, 1.3f, 1e-5f);
    EXPECT_NEAR(glm::distance(hits[0].pose.position, glm::vec3(0.2f, 0.7f, 0.1f)), 0.0f, 1e-5f);
    EXPECT_NEAR(hits[0].pose.Up().y, 1.0f, 1e-5f) << "the pose's up is the plane's normal";
    EXPECT_EQ(hits[1].trackableId, ArTrackableId{1});
}

TEST(ArPlaneRaycaster, AHitCountsOnlyForTheKindsAskedFor) {
    // An L-shaped floor: its bounds are 2 x 2, but the corner at +x, +z is not part of it.
    ArPlaneData floor{{1}, {{0, 0, 0}, kFlat}, {2, 2}, {{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}}};
    struct Case {
        glm::vec3 from;
        ArTrackableType mask;
        ArTrackableType hit; // None: no hit
    };
    // Three places tell the kinds apart. The point (-0.5, -0.5) is inside the outline, (0.5, 0.5)
    // is in the missing corner and so only within the bounds, and (3, 0) is outside both but still
    // on the endless plane. With all kinds asked for, the hit reports the narrowest one, the
    // polygon.
    const Case cases[] = {
        {{-0.5f, 1, -0.5f}, ArTrackableType::PlaneWithinPolygon, ArTrackableType::PlaneWithinPolygon},
        {{-0.5f, 1, -0.5f}, ArTrackableType::PlaneWithinBounds, ArTrackableType::PlaneWithinBounds},
        {{0.5f, 1, 0.5f}, ArTrackableType::PlaneWithinPolygon, ArTrackableType::None},
        {{0.5f, 1, 0.5f}, ArTrackableType::PlaneWithinBounds, ArTrackableType::PlaneWithinBounds},
        {{3, 1, 0}, ArTrackableType::PlaneWithinBounds, ArTrackableType::None},
        {{3, 1, 0}, ArTrackableType::PlaneWithinInfinity, ArTrackableType::PlaneWithinInfinity},
        {{-0.5f, 1, -0.5f}, ArTrackableType::Planes, ArTrackableType::PlaneWithinPolygon},
    };
    for (const Case& c : cases) {
        std::vector<ArRaycastHit> hits;
        const bool hit = engine::ArPlaneRaycaster::Raycast(Down(c.from), {floor}, c.mask, hits);
        EXPECT_EQ(hit, c.hit != ArTrackableType::None) << c.from.x << "," << c.from.z;
        if (hit) {
            EXPECT_EQ(hits[0].hitType, c.hit) << c.from.x << "," << c.from.z;
        }
    }
}

TEST(ArPlaneRaycaster, PlanesBehindTheRayOrSeenEdgeOnAreNotHit) {
    const std::vector<ArPlaneData> floor = {ArPlaneData::Rectangle({1}, {{0, 0, 0}, kFlat}, {4, 4})};
    // Starts with a stale entry so that the test can see the call empty the list even when it hits
    // nothing.
    std::vector<ArRaycastHit> hits{ArRaycastHit{}};
    // The ray starts one unit above the floor and points up, so the plane lies behind it.
    EXPECT_FALSE(
        engine::ArPlaneRaycaster::Raycast({{0, 1, 0}, {0, 1, 0}}, floor, ArTrackableType::Planes, hits));
    EXPECT_TRUE(hits.empty()) << "the list is cleared";
    // The ray runs level at half a unit above the floor, so it is parallel to the plane and has no
    // meeting point.
    EXPECT_FALSE(
        engine::ArPlaneRaycaster::Raycast({{0, 0.5f, 0}, {1, 0, 0}}, floor, ArTrackableType::Planes, hits));
}

TEST(ArPlaneMeshBuilder, TheEdgeFadesOutAndTheFacesPointUp) {
    engine::Mesh mesh;
    const ArPlaneData floor = ArPlaneData::Rectangle({1}, {}, {2, 2});
    engine::ArPlaneMeshBuilder::Build(mesh, floor.boundary, 0.2f);
    ASSERT_EQ(mesh.GetPositions().size(), 9u); // centre, inner ring, boundary
    // Vertex 0 is the centre, 1 to 4 the inner ring and 5 to 8 the boundary. The x texture
    // coordinate carries the fade, 0 at the edge and 1 inside.
    for (int i = 5; i < 9; ++i) {
        EXPECT_EQ(mesh.GetUvs()[i].x, 0.0f) << "the boundary is transparent";
        EXPECT_NEAR(std::abs(mesh.GetPositions()[i].x), 1.0f, 1e-5f);
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(mesh.GetUvs()[i].x, 1.0f) << "inside it is opaque";
    // The inner ring is drawn in by the feather width along the line to the centre: a corner at
    // 1.414 goes to 1.214.
    EXPECT_NEAR(glm::length(glm::vec2(mesh.GetPositions()[1].x, mesh.GetPositions()[1].z)),
                glm::length(glm::vec2(1, 1)) - 0.2f, 1e-4f);
    const auto& p = mesh.GetPositions();
    const auto& idx = mesh.GetIndices();
    // Nine indices for each corner make three triangles, twelve in all, which fits one from the
    // centre to the inner ring and two across the fading strip.
    ASSERT_EQ(idx.size(), 4u * 9u);
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        // The cross product of two edges follows the winding order, so a positive y means the
        // triangle faces up.
        const glm::vec3 n = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        EXPECT_GT(n.y, 0.0f) << "triangle " << t / 3;
    }
    const auto feather = engine::ArPlaneMeshBuilder::FeatherTexture();
    // Read along one row, the alpha starts at nothing, is nearly full at pixel 9 and falls to half
    // by pixel 31.
    EXPECT_EQ(feather->GetPixel(0, 0).a, 0.0f);
    EXPECT_NEAR(feather->GetPixel(31, 0).a, 0.5f, 0.01f) << "the fill";
    EXPECT_GT(feather->GetPixel(9, 0).a, 0.9f) << "the rim";
    // The mesh still holds the square here, so a boundary of fewer than three points must clear it
    // and not leave the old shape.
    engine::ArPlaneMeshBuilder::Build(mesh, {{0, 0}, {1, 0}}, 0.2f);
    EXPECT_TRUE(mesh.GetPositions().empty()) << "two points make no plane";
}

// A session origin with the two services and the AR camera below it, as an AR scene has them.
struct ArTrackingTest : ::testing::Test {
    engine::HeadlessDriver driver;
    engine::ArSession& session = driver.GetWorld().GetService<engine::ArSession>();
    // Chosen as a member, so the simulated device is in place before the constructor's body adds
    // the components that use it.
    engine::SimulatedArProvider& device = session.UseSimulated();
    engine::Scene* scene = nullptr;
    engine::Entity* origin = nullptr;
    engine::ArPlaneManager* planes = nullptr;
    engine::ArRaycastManager* raycast = nullptr;
    engine::Entity* eye = nullptr;

    ArTrackingTest() {
        // Casts from the screen's centre depend on this size: half of 540 x 1170 is the point
        // (270, 585).
        driver.GetWorld().GetService<engine::RenderService>().SetScreenSize({540, 1170});
        scene = driver.GetWorld().CreateScene("Ar");
        origin = scene->CreateEntity("SessionOrigin");
        raycast = origin->AddComponent<engine::ArRaycastManager>();
        planes = origin->AddComponent<engine::ArPlaneManager>();
        // The camera hangs below the origin, as do the plane objects, so device poses and planes
        // share one space.
        eye = scene->CreateEntity("ArCamera", origin);
        eye->AddComponent<engine::Camera>()->SetMainCamera(true);
        eye->AddComponent<engine::ArCameraPose>();
    }
    // Casts through the middle of the screen against plane bounds only. An empty list means that
    // nothing was hit or that casting is switched off.
    std::vector<ArRaycastHit> CastFromCentre() {
        std::vector<ArRaycastHit> hits;
        raycast->Raycast(glm::vec2(270, 585), hits, ArTrackableType::PlaneWithinBounds);
        return hits;
    }
};

TEST_F(ArTrackingTest, TheFloorIsDetectedAfterTheDelayAndBecomesAPlaneObject) {
    EXPECT_TRUE(device.IsDetectingPlanes()) << "an enabled plane manager runs detection";
    // Forty frames fall short of the 1.5 s delay; six more make 46, or 1.53 s, and the floor must
    // be there.
    driver.StepFrames(40, 1.0f / 30.0f); // 1.33 s
    EXPECT_EQ(planes->GetTrackableCount(), 0);
    EXPECT_TRUE(CastFromCentre().empty());
    driver.StepFrames(6, 1.0f / 30.0f); // past 1.5 s
    ASSERT_EQ(planes->GetTrackableCount(), 1);
    engine::ArPlane* floor = planes->GetPlane(ArTrackableId{1});
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->GetEntity().GetParent(), origin);
    EXPECT_EQ(floor->GetEntity().GetTransform().WorldPosition(),
              engine::SimulatedArProvider::FloorPlane().pose.position);
    auto* visual = floor->GetEntity().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->GetMesh(), floor->GetMesh());
    EXPECT_FALSE(floor->GetMesh()->GetIndices().empty());
    // The mesh fades out towards its edge, which only shows if the material blends by alpha.
    EXPECT_EQ(visual->GetMaterial()->GetBlendMode(), engine::BlendMode::Alpha);

    const auto hits = CastFromCentre();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].trackableId, ArTrackableId{1});
    EXPECT_NEAR(hits[0].pose.position.y, 0.0f, 1e-5f);
    // The centre ray leaves the camera 35 degrees down from 1.35 m: it meets the floor 1.93 m ahead.
    EXPECT_NEAR(hits[0].pose.position.z, -1.35f / std::tan(glm::radians(35.0f)), 1e-3f);
    // An id that no plane has gives null, not an error.
    EXPECT_EQ(planes->GetPlane(ArTrackableId{9}), nullptr);
}

TEST_F(ArTrackingTest, TheCameraFollowsTheDeviceAsItWalksAndTurns) {
    driver.Step();
    EXPECT_NEAR(glm::distance(eye->GetTransform().WorldPosition(), glm::vec3(0, 1.35f, 0)), 0.0f, 1e-5f);
    // One metre ahead is one unit along -z, as the device starts out facing that way.
    device.MoveCamera(1.0f, 0.0f);
    device.TurnCamera(90.0f, 0.0f);
    driver.Step();
    EXPECT_NEAR(glm::distance(eye->GetTransform().WorldPosition(), glm::vec3(0, 1.35f, -1)), 0.0f, 1e-5f);
    const glm::vec3 forward = eye->GetComponent<engine::Camera>()->GetForward();
    // After a quarter turn to the left the level part of the view lies along -x. With the camera
    // still 35 degrees down, that part is about 0.819 and the downward part about 0.574.
    EXPECT_NEAR(forward.x, -std::cos(glm::radians(35.0f)), 1e-4f) << "turned left, still looking down";
    EXPECT_NEAR(forward.y, -std::sin(glm::radians(35.0f)), 1e-4f);
    // From 35 degrees down, 200 more would end at 165. The tilt stops at 85 degrees instead, where
    // the upward part is about 0.996.
    device.TurnCamera(0.0f, 200.0f);
    driver.Step();
    EXPECT_NEAR(eye->GetComponent<engine::Camera>()->GetForward().y, std::sin(glm::radians(85.0f)), 1e-4f)
        << "the tilt stops short of straight up";
}

TEST_F(ArTrackingTest, PlanesCanBeHiddenAllAtOnceAndComeHiddenMeanwhile) {
    // Without the delay the floor is found in the very next frame.
    device.SetFloorDelay(0.0f);
    driver.Step();
    planes->SetTrackablesActive(false);
    EXPECT_FALSE(planes->GetPlane(ArTrackableId{1})->GetEntity().IsActiveSelf());
    // Added while planes are hidden: the setting must hold for planes that come later, not just
    // for those already there.
    device.AddPlane(ArPlaneData::Rectangle(device.NextId(), {{0, 0.7f, -1}, kFlat}, {1, 1}));
    driver.Step();
    ASSERT_EQ(planes->GetTrackableCount(), 2);
    for (engine::ArPlane* p : planes->GetTrackables())
        EXPECT_FALSE(p->GetEntity().IsActiveSelf());
    planes->SetTrackablesActive(true);
    for (engine::ArPlane* p : planes->GetTrackables())
        EXPECT_TRUE(p->GetEntity().IsActiveSelf());
}

TEST_F(ArTrackingTest, SwitchedOffTheServicesFindAndCastNothing) {
    planes->SetEnabled(false);
    EXPECT_FALSE(device.IsDetectingPlanes());
    // Longer than the 46 frames that bring the floor when detection runs, so finding nothing is
    // due to the manager being off.
    driver.StepFrames(60);
    EXPECT_EQ(planes->GetTrackableCount(), 0) << "no detection while plane tracking is off";
    planes->SetEnabled(true);
    driver.StepFrames(46);
    EXPECT_EQ(planes->GetTrackableCount(), 1);
    // The floor is still tracked here, so the empty result comes from the raycast service alone.
    raycast->SetEnabled(false);
    EXPECT_TRUE(CastFromCentre().empty());
    raycast->SetEnabled(true);
    EXPECT_EQ(CastFromCentre().size(), 1u);
}

TEST_F(ArTrackingTest, APlaneTheDeviceLosesIsDestroyedAndOneItMovesFollows) {
    device.SetFloorDelay(0.0f);
    driver.Step();
    // Kept in a variable because the update and the removal below must name the same plane.
    const ArTrackableId table = device.NextId();
    device.AddPlane(ArPlaneData::Rectangle(table, {{0, 0.7f, -1}, kFlat}, {1, 1}));
    driver.Step();
    // A handle, so that the object can be asked after its destruction.
    engine::Handle<engine::Entity> tableObject = &planes->GetPlane(table)->GetEntity();
    // No frame follows before the lookup, so GetPlane itself must take in the device's latest
    // change. The object must also stay the same one, moved and not replaced, so that references
    // to it keep working.
    device.UpdatePlane(ArPlaneData::Rectangle(table, {{0, 0.8f, -1}, kFlat}, {1.2f, 1}));
    EXPECT_NEAR(planes->GetPlane(table)->GetCenter().y, 0.8f, 1e-6f) << "a lookup takes the latest planes";
    EXPECT_EQ(&planes->GetPlane(table)->GetEntity(), tableObject.Get());
    EXPECT_TRUE(device.RemovePlane(table));
    // The frame lets the manager notice the loss and destroy the object. The floor is the one
    // plane left.
    driver.Step();
    EXPECT_EQ(planes->GetPlane(table), nullptr);
    EXPECT_FALSE(tableObject) << "its object is destroyed";
    EXPECT_EQ(planes->GetTrackableCount(), 1);
}

TEST_F(ArTrackingTest, TheSimulatedRoomIsBuiltOnlyForTheSimulatedDevice) {
    // The room is already built when AddComponent returns, with no frame needed.
    auto* room = origin->AddComponent<engine::ArSimulatedRoom>();
    EXPECT_TRUE(room->IsBuilt());
    session.UseProvider("unsupported");
    // The provider is asked when the component is added, so a new room after the switch stays
    // unbuilt.
    auto* none = scene->CreateEntity("Other")->AddComponent<engine::ArSimulatedRoom>();
    EXPECT_FALSE(none->IsBuilt());
}

TEST_F(ArTrackingTest, TheArrowKeysWalkAndTurnTheSimulatedDevice) {
    engine::QueuedKeyInput keys;
    driver.GetWorld().GetService<engine::Keyboard>().SetKeyInput(&keys);
    auto* controls = eye->AddComponent<engine::ArSimulatedCameraControls>();
    keys.Press(engine::Key::Up);
    // One second of walking covers walkSpeed units along -z. The tolerance of 0.05 leaves room for
    // a slightly different frame count.
    driver.StepFrames(30, 1.0f / 30.0f); // a second
    keys.Release(engine::Key::Up);
    driver.StepFrames(2);
    engine::ArPose pose;
    // Reads the pose from the device itself, so the test shows that the keys move the device and
    // not just the camera entity.
    device.GetCameraPose(pose);
    EXPECT_NEAR(pose.position.z, -controls->walkSpeed, 0.05f) << "walked ahead along the floor";
    EXPECT_NEAR(pose.position.y, 1.35f, 1e-5f);
    keys.Press(engine::Key::Left);
    driver.StepFrames(45, 1.0f / 30.0f); // a second and a half at 60 degrees a second: a quarter turn
    keys.Release(engine::Key::Left);
    driver.StepFrames(2);
    const glm::vec3 forward = eye->GetComponent<engine::Camera>()->GetForward();
    // A full quarter turn would give about -0.819, as the view still points 35 degrees down.
    EXPECT_LT(forward.x, -0.75f) << "turned to the left";
    // At 60 degrees a second a frame turns 2 degrees, which shifts z by about 0.029. One frame too
    // many or too few passes, two do not.
    EXPECT_NEAR(forward.z, 0.0f, 0.05f);
    // The key queue is a local of this test and goes before the fixture's driver does, so the
    // keyboard must let go of it first.
    driver.GetWorld().GetService<engine::Keyboard>().SetKeyInput(nullptr);
}

} // namespace
