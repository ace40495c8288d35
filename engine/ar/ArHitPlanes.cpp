/*
 * Turns single hit poses into a list of rectangles, one for each flat surface met. Add either
 * starts a surface with its plane or widens the one that matches, and Clear drops them all. The
 * two lists change together, so one index serves both, and the version moves only when a rectangle
 * does.
 */
#include "engine/ar/ArHitPlanes.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

ArTrackableId ArHitPlanes::Add(const ArPose& hit) {
    const glm::vec3 normal = glm::normalize(hit.Up());
    const float offset = glm::dot(normal, hit.position);
    // Compared with the surface's first hit, which stays the reference, so matches cannot drift:
    // after a floor hit at offset 0, one at 0.04 joins it and one at 0.10 starts another plane.
    auto it = std::find_if(surfaces_.begin(), surfaces_.end(), [&](const Surface& s) {
        return glm::dot(s.normal, normal) >= kSameNormal && std::abs(s.offset - offset) <= kSameOffset;
    });
    const size_t index = static_cast<size_t>(it - surfaces_.begin());
    if (it == surfaces_.end()) {
        surfaces_.push_back({normal, offset, glm::vec2(0.0f), glm::vec2(0.0f), hit});
        planes_.push_back(ArPlaneData::Rectangle(ArTrackableId{nextId_++}, hit, glm::vec2(2.0f * kMargin)));
        ++version_;
        return planes_.back().id;
    }
    Surface& surface = *it;
    ArPlaneData& plane = planes_[index];
    // In the first hit's axes, hits at x = 0 and x = 1 give a middle of 0.5 and a width of 1 + 2 *
    // 0.25 = 1.5 m.
    const glm::vec3 local = glm::inverse(surface.origin.rotation) * (hit.position - surface.origin.position);
    const glm::vec2 at(local.x, local.z);
    const glm::vec2 min = glm::min(surface.min, at), max = glm::max(surface.max, at);
    if (min == surface.min && max == surface.max)
        return plane.id;
    surface.min = min;
    surface.max = max;
    const glm::vec2 mid = (min + max) * 0.5f;
    ArPose centre = surface.origin;
    centre.position += surface.origin.rotation * glm::vec3(mid.x, 0.0f, mid.y);
    plane = ArPlaneData::Rectangle(plane.id, centre, max - min + glm::vec2(2.0f * kMargin));
    ++version_;
    return plane.id;
}

void ArHitPlanes::Clear() {
    if (planes_.empty())
        return;
    // nextId_ runs on, so an id handed out before is not given to a later plane.
    surfaces_.clear();
    planes_.clear();
    ++version_;
}

} // namespace engine
