#pragma once
// Casts a world ray against a list of planes: the hits of the kinds asked for, nearest first.
// Providers whose toolkit has no ray cast of its own (the simulated one) answer with this.
#include "engine/ar/ArTypes.h"
#include "engine/core/Ray.h"

#include <vector>

namespace engine {

class ArPlaneRaycaster {
public:
    // Appends to `hits` (cleared first); true when there is at least one. A plane seen edge-on or
    // behind the ray's origin is not hit. A hit is reported once, as the narrowest kind it is.
    static bool Raycast(const Ray& ray, const std::vector<ArPlaneData>& planes, ArTrackableType mask,
                        std::vector<ArRaycastHit>& hits);
    static bool InsidePolygon(glm::vec2 point, const std::vector<glm::vec2>& polygon);
};

} // namespace engine
