// Standing the placed object on a plane, with the simulated AR device: a session origin with the
// ray-cast and plane services and PlaceOnPlane, its camera below it, as the AR scene has them.
#include "src/presentation/ar/PlaceOnPlane.h"
#include "engine/ar/Ar.h"
#include "engine/core/Entity.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::ArPlaneData;
using engine::ArTrackableId;

// Runs the placement component frame by frame against a simulated device and checks where the
// placed object ends up. In the move state a ray from a screen point looks for a plane; the first
// hit shows the object and announces the plane, and later hits move it. Leaving the move state
// switches off the ray-cast and plane services and freezes the object. The fixture wires
// everything in its constructor and wakes the scene in SetUp, so creation sees complete fields.
// kFlat is the identity rotation, w first, used for level planes.
const glm::quat kFlat{1.0f, 0.0f, 0.0f, 0.0f};

struct PlaceOnPlaneTest : ::testing::Test {
    engine::HeadlessDriver driver;
    // Chosen in a member initialiser, so the simulated device is in place before the constructor
    // body builds the scene.
    engine::SimulatedArProvider& device = driver.GetWorld().GetService<engine::ArSession>().UseSimulated();
    BoolVariable moveState{"IsInMoveState"};
    BoolVariable planeFound{"IsPlaneDetected"};
    engine::Scene* scene = nullptr;
    engine::Entity* placed = nullptr;
    engine::ArPlaneManager* planes = nullptr;
    engine::ArRaycastManager* raycast = nullptr;
    PlaceOnPlane* placement = nullptr;
    engine::Camera* camera = nullptr;
    int detected = 0;
    std::vector<bool> moveStates;
    std::vector<bool> foundValues;

    PlaceOnPlaneTest() {
        moveState.runtimeValue = true;
        planeFound.runtimeValue = true; // creation resets it
        // Listening starts before the scene wakes, so the reset to false made at creation is
        // recorded as the first value.
        planeFound.Register(
            engine::Callback<bool>::FromFunction([this](bool v) { foundValues.push_back(v); }),
            VariableBase::kDeriveKey);
        // Set before the scene wakes, as creation already works out the screen point: half of 540
        // x 1170 is (270, 585).
        driver.GetWorld().GetService<engine::RenderService>().SetScreenSize({540, 1170});
        // The last argument leaves the scene asleep until SetUp, so no creation hook runs while
        // fields are still empty.
        scene = driver.GetWorld().CreateScene("Ar", "scenes/game_ar.scene.json", false);
        placed = scene->CreateEntity("PlacedObject");
        placed->GetTransform().localRotation = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
        engine::Entity* origin = scene->CreateEntity("SessionOrigin");
        raycast = origin->AddComponent<engine::ArRaycastManager>();
        planes = origin->AddComponent<engine::ArPlaneManager>();
        placement = origin->AddComponent<PlaceOnPlane>();
        placement->m_PlacedObject = placed;
        placement->isOnMoveState = &moveState;
        placement->isPlaneRaycast = &planeFound;
        placement->onPlaneDetected.AddListener(engine::Callback<>::FromFunction([this] { ++detected; }));
        placement->onMoveStateChanged.AddListener(
            engine::Callback<bool>::FromFunction([this](bool v) { moveStates.push_back(v); }));
        engine::Entity* eye = scene->CreateEntity("ArCamera", origin);
        camera = eye->AddComponent<engine::Camera>();
        camera->SetMainCamera(true);
        eye->AddComponent<engine::ArCameraPose>();
    }
    // gtest calls SetUp after the constructor, so a derived fixture can change fields first and
    // then wake the scene through this one.
    void SetUp() override { scene->Wake(); }
    glm::vec3 Where() const { return placed->GetTransform().WorldPosition(); }
    float Scale() const { return placed->GetTransform().localScale.x; }
    // Where the ray through the screen centre meets the height y, as the device stands now.
    glm::vec3 UnderCentre(float y) const {
        // Uses the device's own pose, not the scene's camera, so the expected point does not come
        // from the code under test.
        engine::ArPose eye;
        device.GetCameraPose(eye);
        const glm::vec3 forward = eye.rotation * glm::vec3(0, 0, -1);
        // The fraction is the distance along the ray to height y: from an eye at 1.5 with
        // forward.y = -0.5, the floor at 0 is (0 - 1.5) / -0.5 = 3 away. The view must not be
        // level, as forward.y would be 0; looking up would give a floor point behind the eye.
        return eye.position + forward * ((y - eye.position.y) / forward.y);
    }
    void ExpectNear(glm::vec3 a, glm::vec3 b) {
        EXPECT_LT(glm::distance(a, b), 1e-3f) << a.x << "," << a.y << "," << a.z;
    }
};

TEST_F(PlaceOnPlaneTest, TheObjectIsHiddenUntilTheFloorAppearsThenStandsOnItUnderTheCentre) {
    EXPECT_EQ(placement->screenCenter, glm::vec2(270, 585));
    EXPECT_EQ(placement->raycastService.Get(), raycast);
    EXPECT_EQ(placement->planeService.Get(), planes);
    // Zero scale is what hides the object; the first placement sets it to 1.
    EXPECT_EQ(placed->GetTransform().localScale, glm::vec3(0.0f));
    EXPECT_EQ(foundValues, std::vector<bool>{false}) << "creation says no plane yet";

    driver.StepFrames(40); // 1.33 s: the floor is not there yet
    EXPECT_EQ(placed->GetTransform().localScale, glm::vec3(0.0f));
    EXPECT_EQ(detected, 0);
    // 46 frames in all, at 30 a second, are 1.53 s, just past the 1.5 s at which the floor comes.
    driver.StepFrames(6);
    EXPECT_EQ(placed->GetTransform().localScale, glm::vec3(1.0f));
    ExpectNear(Where(), UnderCentre(0.0f));
    EXPECT_TRUE(planeFound.Value());
    EXPECT_EQ(detected, 1);
    EXPECT_EQ(placement->currentPlane.Get(), planes->GetPlane(ArTrackableId{1}));
    EXPECT_EQ(placed->GetTransform().localRotation, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)))
        << "only the position is set";

    driver.StepFrames(10);
    EXPECT_EQ(detected, 1) << "the first plane is announced once";
    EXPECT_EQ(foundValues, (std::vector<bool>{false, true}));
}

TEST_F(PlaceOnPlaneTest, ItFollowsTheFloorAsTheCameraMovesAndFreezesWithTrackingOffOutOfTheMoveState) {
    device.SetFloorDelay(0.0f);
    driver.StepFrames(2);
    device.TurnCamera(10.0f, 5.0f);
    device.MoveCamera(0.3f, 0.1f);
    driver.StepFrames(2);
    ExpectNear(Where(), UnderCentre(0.0f));

    // No frame is stepped before the checks that follow, so the services must be switched off and
    // the planes hidden within SetValue.
    moveState.SetValue(false);
    EXPECT_EQ(moveStates, std::vector<bool>{false});
    EXPECT_FALSE(raycast->IsEnabled());
    EXPECT_FALSE(planes->IsEnabled());
    EXPECT_FALSE(device.IsDetectingPlanes());
    EXPECT_FALSE(planes->GetPlane(ArTrackableId{1})->GetEntity().IsActiveSelf()) << "the planes are hidden";
    const glm::vec3 frozen = Where();
    device.TurnCamera(-20.0f, 0.0f);
    driver.StepFrames(5);
    ExpectNear(Where(), frozen);

    moveState.SetValue(true);
    EXPECT_EQ(moveStates, (std::vector<bool>{false, true}));
    EXPECT_TRUE(raycast->IsEnabled());
    EXPECT_TRUE(planes->IsEnabled());
    EXPECT_TRUE(planes->GetPlane(ArTrackableId{1})->GetEntity().IsActiveSelf());
    driver.StepFrames(2);
    ExpectNear(Where(), UnderCentre(0.0f));
}

TEST_F(PlaceOnPlaneTest, WithTwoPlanesUnderTheCentreItStaysOnItsOwnUntilThatOneIsNoLongerThere) {
    device.SetFloorDelay(0.0f);
    driver.StepFrames(2);
    // A table top, nearer than the floor, under the centre ray.
    const glm::vec3 onTable = UnderCentre(0.7f);
    const ArTrackableId table = device.NextId();
    // Centred where the centre ray passes height 0.7, so the ray meets the table before the floor.
    // The object must still keep to its current plane rather than take the nearest hit.
    device.AddPlane(ArPlaneData::Rectangle(table, {{onTable.x, 0.7f, onTable.z}, kFlat}, {0.8f, 0.8f}));
    driver.StepFrames(3);
    ExpectNear(Where(), UnderCentre(0.0f));
    EXPECT_EQ(placement->currentPlane.Get(), planes->GetPlane(ArTrackableId{1}));

    // The camera turns until the floor's edge is passed: only the table is under the centre.
    device.RemovePlane(ArTrackableId{1});
    // Takes a new id and lies away from the ray, so it can neither pass for the object's old plane
    // nor be hit.
    device.AddPlane(ArPlaneData::Rectangle(device.NextId(), {{5, 0, 5}, kFlat}, {1, 1})); // floor elsewhere
    driver.StepFrames(2);
    ExpectNear(Where(), onTable);
    EXPECT_EQ(placement->currentPlane.Get(), planes->GetPlane(table));
    // Moving over to another plane is not announced: onPlaneDetected belongs to the first one.
    EXPECT_EQ(detected, 1);
}

TEST_F(PlaceOnPlaneTest, AFrameWhoseCentreRayHitsNothingLeavesTheObjectWhereItWas) {
    device.SetFloorDelay(0.0f);
    driver.StepFrames(2);
    const glm::vec3 standing = Where();
    // UnderCentre cannot serve here, as the ray no longer comes down to the floor; the position
    // noted before the turn is compared instead.
    device.TurnCamera(0.0f, 60.0f); // up at the ceiling
    driver.StepFrames(3);
    ExpectNear(Where(), standing);
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(PlaceOnPlaneTest, AScaleSetElsewhereIsNeverChangedByPlacement) {
    device.SetFloorDelay(0.0f);
    driver.StepFrames(2);
    // Differs from 0 and 1, the two scales seen when the object is hidden and shown, so a later
    // write of either would be noticed.
    placed->GetTransform().localScale = glm::vec3(0.4f);
    device.TurnCamera(5.0f, 0.0f);
    driver.StepFrames(2);
    EXPECT_EQ(Scale(), 0.4f);
    ExpectNear(Where(), UnderCentre(0.0f));
}

// A resize during the search (a phone turned, a window dragged) and one after the object stands:
// the ray comes from the point of the screen as it is now, and the object stands under it.
TEST_F(PlaceOnPlaneTest, TheScreenPointFollowsAResizeDuringTheSearchAndAfter) {
    driver.StepFrames(9); // 0.3 s into the search
    driver.GetWorld().GetService<engine::RenderService>().SetScreenSize({1920, 1080});
    driver.StepFrames(50); // the floor comes at 1.5 s
    ASSERT_EQ(Scale(), 1.0f) << "placed after the resize";
    EXPECT_EQ(placement->screenCenter, glm::vec2(960, 540));
    // The way back: the object's world position, projected to the screen, must land within half a
    // pixel of the new centre.
    const glm::vec3 seen = camera->WorldToScreenPoint(Where());
    EXPECT_NEAR(seen.x, 960.0f, 0.5f);
    EXPECT_NEAR(seen.y, 540.0f, 0.5f);
    driver.GetWorld().GetService<engine::RenderService>().SetScreenSize({540, 1170});
    device.TurnCamera(5.0f, 0.0f);
    driver.StepFrames(2);
    EXPECT_EQ(placement->screenCenter, glm::vec2(270, 585));
    ExpectNear(Where(), UnderCentre(0.0f));
}

// A scene casts from where the object is seen whole, above the quiz's answer row.
struct PlaceOnPlaneFromAPointTest : PlaceOnPlaneTest {
    void SetUp() override {
        // Must come before the base SetUp, which wakes the scene and has screenCenter computed:
        // 0.3 * 540 = 162 and 0.62 * 1170 = 725.4.
        placement->screenPoint = {0.3f, 0.62f};
        PlaceOnPlaneTest::SetUp();
    }
};

TEST_F(PlaceOnPlaneFromAPointTest, TheObjectStandsWhereThatPointOfTheScreenLooksAtTheFloor) {
    EXPECT_NEAR(placement->screenCenter.x, 162.0f, 1e-3f) << "fractions of the 540 x 1170 screen";
    EXPECT_NEAR(placement->screenCenter.y, 725.4f, 1e-3f);
    device.SetFloorDelay(0.0f);
    driver.StepFrames(2);
    device.TurnCamera(10.0f, 0.0f);
    driver.StepFrames(2);
    ASSERT_EQ(Scale(), 1.0f);
    const engine::Ray ray = camera->ScreenPointToRay(placement->screenCenter);
    // The point where this ray crosses y = 0, the height of the floor.
    ExpectNear(Where(), ray.origin + ray.direction * (-ray.origin.y / ray.direction.y));
    const glm::vec3 seen = camera->WorldToScreenPoint(Where());
    EXPECT_NEAR(seen.x, 162.0f, 0.5f);
    EXPECT_NEAR(seen.y, 725.4f, 0.5f);
    EXPECT_GT(glm::distance(Where(), UnderCentre(0.0f)), 0.3f) << "not under the centre";
}

} // namespace
