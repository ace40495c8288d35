#pragma once
// Ray casts from a point of the screen against what the device tracks (the planes), through the
// AR camera: the camera on this object or below it, else the main camera. While disabled it
// casts nothing.
//
//   static std::vector<engine::ArRaycastHit> hits;                 // reused frame after frame
//   if (raycast->Raycast(centre, hits, engine::ArTrackableType::PlaneWithinBounds))
//       placed.SetWorldPosition(hits[0].pose.position);            // the nearest hit
//
// In a scene file: {"type": "ArRaycastManager"}
#include "engine/ar/ArTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ray.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

class Camera;

class ArRaycastManager final : public Component {
public:
    static void Reflect(TypeBuilder<ArRaycastManager>& t); // its stored fields and entry points (ArRaycastManager.cpp)
    // Fills `hits` (cleared first) nearest first; true when there is one. `screenPoint` is in
    // pixels from the lower-left corner.
    bool Raycast(glm::vec2 screenPoint, std::vector<ArRaycastHit>& hits,
                 ArTrackableType mask = ArTrackableType::Planes);
    bool Raycast(const Ray& ray, std::vector<ArRaycastHit>& hits,
                 ArTrackableType mask = ArTrackableType::Planes);
    Camera* GetCamera() const;
};

} // namespace engine
