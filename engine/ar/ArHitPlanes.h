#pragma once
// Planes made of hit-test hits, for a device that reports hits on real surfaces but no planes
// (WebXR's hit test). Hits on one flat surface (normals within 10 degrees, offsets along the
// normal within 5 cm) belong to one plane with a stable id; its rectangle, in the plane of the
// surface's first hit, covers every hit seen on it with a 25 cm margin and grows as hits land
// further out.
//
//   engine::ArHitPlanes planes;
//   engine::ArTrackableId id = planes.Add(hitPose);    // the plane of that hit's surface
//   provider's GetPlanes() -> planes.GetPlanes(), GetPlanesVersion() -> planes.GetVersion()
//   planes.Clear();                                   // a new session: a new reference space
//
// Not here: a plane's boundary beyond its rectangle, or merging two planes that grow together.
#include "engine/ar/ArTypes.h"

#include <cstdint>
#include <vector>

namespace engine {

class ArHitPlanes {
public:
    static constexpr float kSameNormal = 0.985f; // cos 10 degrees
    static constexpr float kSameOffset = 0.05f;  // metres
    static constexpr float kMargin = 0.25f;      // metres around the hits seen on a surface

    ArTrackableId Add(const ArPose& hit); // the hit's pose: up is the surface's normal
    const std::vector<ArPlaneData>& GetPlanes() const { return planes_; }
    uint64_t GetVersion() const { return version_; } // moves whenever GetPlanes changes
    void Clear();

private:
    struct Surface {
        glm::vec3 normal{0.0f};
        float offset = 0.0f;            // along the normal
        glm::vec2 min{0.0f}, max{0.0f}; // of the hits, in the first hit's local x, z
        ArPose origin;                  // the first hit
    };

    std::vector<Surface> surfaces_; // and planes_ alike, index for index
    std::vector<ArPlaneData> planes_;
    uint64_t version_ = 0;
    uint64_t nextId_ = 1;
};

} // namespace engine
