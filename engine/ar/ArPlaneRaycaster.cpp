/*
 * Intersects the ray with each plane's unbounded surface, then moves the point into the plane's
 * local x-z to class it as inside the polygon, inside the size rectangle or merely on the infinite
 * plane. The mask decides whether the hit is reported, and as which kind.
 */
#include "engine/ar/ArPlaneRaycaster.h"

#include <algorithm>
#include <cmath>

namespace engine {

ArPlaneData ArPlaneData::Rectangle(ArTrackableId id, ArPose pose, glm::vec2 size) {
    const glm::vec2 h = size * 0.5f;
    return {id, pose, size, {{-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}, {-h.x, -h.y}}};
}

bool ArPlaneRaycaster::InsidePolygon(glm::vec2 p, const std::vector<glm::vec2>& polygon) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const glm::vec2 a = polygon[i], b = polygon[j];
        // Even-odd test: each edge crossed to the right of p flips the result. Comparing both ends
        // with > counts a shared corner once and skips horizontal edges, so the divisor is never
        // zero. An empty polygon never enters the loop.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool ArPlaneRaycaster::Raycast(const Ray& ray, const std::vector<ArPlaneData>& planes, ArTrackableType mask,
                               std::vector<ArRaycastHit>& hits) {
    hits.clear();
    for (const ArPlaneData& plane : planes) {
        const glm::vec3 normal = plane.pose.Up();
        const float facing = glm::dot(ray.direction, normal);
        if (std::abs(facing) < 1e-6f)
            continue;
        // The sign of facing cancels, so either face can be hit: from 2 above, looking straight
        // down, -2 / -1 gives 2.
        const float distance = glm::dot(plane.pose.position - ray.origin, normal) / facing;
        if (distance < 0.0f)
            continue;
        const glm::vec3 point = ray.GetPoint(distance);
        const glm::vec3 local = glm::inverse(plane.pose.rotation) * (point - plane.pose.position);
        const glm::vec2 flat{local.x, local.z};
        ArTrackableType kind = ArTrackableType::PlaneWithinInfinity;
        if (std::abs(flat.x) <= plane.size.x * 0.5f && std::abs(flat.y) <= plane.size.y * 0.5f)
            kind = ArTrackableType::PlaneWithinBounds;
        if (kind == ArTrackableType::PlaneWithinBounds && plane.boundary.size() >= 3 &&
            InsidePolygon(flat, plane.boundary))
            kind = ArTrackableType::PlaneWithinPolygon;
        // A narrower kind is also inside the wider ones: report it when any of them is asked for.
        ArTrackableType reported = ArTrackableType::None;
        // Relies on narrower kinds having smaller values. A point within bounds, with a mask of
        // PlaneWithinInfinity alone, passes over the first two kinds and is reported as the third.
        for (ArTrackableType k : {ArTrackableType::PlaneWithinPolygon, ArTrackableType::PlaneWithinBounds,
                                  ArTrackableType::PlaneWithinInfinity}) {
            if (static_cast<uint32_t>(k) < static_cast<uint32_t>(kind))
                continue;
            if (HasAny(mask, k)) {
                reported = k;
                break;
            }
        }
        if (reported == ArTrackableType::None)
            continue;
        hits.push_back({{point, plane.pose.rotation}, distance, plane.id, reported});
    }
    // Stable, so hits at equal distances keep the order of the plane list.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const ArRaycastHit& a, const ArRaycastHit& b) { return a.distance < b.distance; });
    return !hits.empty();
}

} // namespace engine
