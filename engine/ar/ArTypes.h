#pragma once
// The values the AR toolkit hands out: trackable ids, poses, hit types, ray-cast hits and the
// description of a detected plane.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Names one trackable (a plane) for the session's life; 0 is no trackable.
struct ArTrackableId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(ArTrackableId, ArTrackableId) = default;
};

// A position and a rotation in the world (the session origin's space).
struct ArPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
};

// What a ray cast may hit, as flags.
enum class ArTrackableType : uint32_t {
    None = 0,
    PlaneWithinPolygon = 1,  // inside a plane's boundary polygon
    PlaneWithinBounds = 2,   // inside the rectangle of a plane's extents
    PlaneWithinInfinity = 4, // anywhere on a plane's infinite extension
    Planes = 7,
};
constexpr ArTrackableType operator|(ArTrackableType a, ArTrackableType b) {
    return static_cast<ArTrackableType>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasAny(ArTrackableType set, ArTrackableType flags) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) != 0;
}

// One hit of a ray cast: where (the pose's up is the plane's normal), how far along the ray,
// which trackable and as what kind of hit.
struct ArRaycastHit {
    ArPose pose;
    float distance = 0.0f;
    ArTrackableId trackableId;
    ArTrackableType hitType = ArTrackableType::None;
};

// A detected plane: its pose (centre; local +Y is the normal), its extents along local X and Z,
// and its boundary polygon in local (x, z), counter-clockwise seen from above.
struct ArPlaneData {
    ArTrackableId id;
    ArPose pose;
    glm::vec2 size{0.0f};
    std::vector<glm::vec2> boundary;

    // A rectangle of that size, its boundary the four corners.
    static ArPlaneData Rectangle(ArTrackableId id, ArPose pose, glm::vec2 size);
};

} // namespace engine
