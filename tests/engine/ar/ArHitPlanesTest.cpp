// Planes made of hit-test hits: which hits share a plane, and how its rectangle grows.
#include "engine/ar/ArHitPlanes.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::ArHitPlanes;
using engine::ArPose;

// The quaternion takes w first, so this is the identity rotation and the surface lies level. The
// height comes last, after x and z, because most cases leave it at 0.
ArPose Floor(float x, float z, float y = 0.0f) {
    return {{x, y, z}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
}
// A hit on a surface tilted about X by that many degrees, at that height.
ArPose Tilted(float degrees, float y = 0.0f) {
    return {{0.0f, y, 0.0f}, glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f))};
}

TEST(ArHitPlanes, HitsOnOneFlatSurfaceShareAPlane) {
    struct Case {
        const char* what;
        ArPose second; // after a hit on the floor at the origin
        bool samePlane;
    };
    // The rows stand on both sides of each tolerance: 4 cm of height joins the floor's plane and 6
    // cm does not, 8 degrees of tilt joins and 12 does not. A change of either tolerance past
    // these values breaks a row.
    const Case cases[] = {
        {"further along the floor", Floor(1.5f, -2.0f), true},
        {"4 cm higher (the hit test's noise)", Floor(0.3f, 0.3f, 0.04f), true},
        {"6 cm higher (a rug, a step)", Floor(0.3f, 0.3f, 0.06f), false},
        {"a table top", Floor(0.0f, 0.0f, 0.72f), false},
        {"tilted 8 degrees", Tilted(8.0f), true},
        {"tilted 12 degrees", Tilted(12.0f), false},
        {"a wall", Tilted(90.0f), false},
        {"a ceiling (facing down)", Tilted(180.0f, 0.0f), false},
    };
    for (const Case& c : cases) {
        // A fresh set for each row, so the second hit is compared with the floor at the origin and
        // with nothing left by an earlier row.
        ArHitPlanes planes;
        const engine::ArTrackableId first = planes.Add(Floor(0.0f, 0.0f));
        const engine::ArTrackableId second = planes.Add(c.second);
        ASSERT_TRUE(first && second) << c.what;
        EXPECT_EQ(first == second, c.samePlane) << c.what;
        EXPECT_EQ(planes.GetPlanes().size(), c.samePlane ? 1u : 2u) << c.what;
        // For a hit that made its own plane, this also shows that it is found again and does not
        // make a third.
        EXPECT_EQ(planes.Add(c.second), second) << c.what << ": the id is stable";
    }
}

TEST(ArHitPlanes, APlanesRectangleCoversItsHitsWithAMarginAndGrowsOnlyOutward) {
    ArHitPlanes planes;
    planes.Add(Floor(0.0f, 0.0f));
    ASSERT_EQ(planes.GetPlanes().size(), 1u);
    EXPECT_FLOAT_EQ(planes.GetPlanes()[0].size.x, 2.0f * ArHitPlanes::kMargin);

    // The hits now span x from 0 to 2 and z from 0 to -1, so the centre moves to (1, -0.5). The
    // margin is added at both ends of each side, and size.y is the extent along z.
    planes.Add(Floor(2.0f, -1.0f));
    const engine::ArPlaneData& plane = planes.GetPlanes()[0];
    EXPECT_NEAR(plane.pose.position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(plane.pose.position.z, -0.5f, 1e-5f);
    EXPECT_NEAR(plane.size.x, 2.0f + 2.0f * ArHitPlanes::kMargin, 1e-5f);
    EXPECT_NEAR(plane.size.y, 1.0f + 2.0f * ArHitPlanes::kMargin, 1e-5f);
    EXPECT_EQ(plane.boundary.size(), 4u);

    const uint64_t version = planes.GetVersion();
    // The version stays as it was when a hit changes nothing.
    planes.Add(Floor(1.0f, -0.5f)); // inside what it covers already
    EXPECT_EQ(planes.GetVersion(), version);
    // This stretches x from 0..2 to -1..2, three metres before the margins.
    planes.Add(Floor(-1.0f, 0.0f));
    EXPECT_GT(planes.GetVersion(), version);
    EXPECT_NEAR(planes.GetPlanes()[0].size.x, 3.0f + 2.0f * ArHitPlanes::kMargin, 1e-5f);
}

TEST(ArHitPlanes, AClearedSetStartsAgainWithIdsNotSeenBefore) {
    ArHitPlanes planes;
    const engine::ArTrackableId before = planes.Add(Floor(0.0f, 0.0f));
    const uint64_t version = planes.GetVersion();
    // Clearing counts as a change too, so whoever compares versions learns that the planes are
    // gone.
    planes.Clear();
    EXPECT_TRUE(planes.GetPlanes().empty());
    EXPECT_GT(planes.GetVersion(), version);
    const engine::ArTrackableId after = planes.Add(Floor(0.0f, 0.0f));
    EXPECT_NE(after, before) << "a placement holding the old id must not find it on a new surface";
}

} // namespace
