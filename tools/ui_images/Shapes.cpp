/*
 * The shape functions give a distance, and Coverage or Soft turns it into an opacity. Keeping the
 * two steps apart lets a caller join shapes by taking the smallest distance first.
 */
#include "tools/ui_images/Shapes.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace tools {

float Shapes::RoundedRect(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius) {
    radius = std::min({radius, halfSize.x, halfSize.y});
    // Symmetry folds the point into one quadrant, measured from the corner of the box shrunk by
    // the radius. At the centre of a box with half size (10, 5) and radius 2, q is (-8, -3) and
    // the result -3 - 2 = -5.
    const glm::vec2 q = glm::abs(p - center) - (halfSize - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Shapes::Circle(glm::vec2 p, glm::vec2 center, float radius) {
    return glm::length(p - center) - radius;
}

float Shapes::Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // Clamping gives the round ends; a segment of zero length becomes a dot.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t)) - halfWidth;
}

float Shapes::Ellipse(glm::vec2 p, glm::vec2 center, glm::vec2 radii, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const glm::vec2 d = p - center;
    const glm::vec2 local{d.x * c + d.y * s, -d.x * s + d.y * c};
    const float k = glm::length(local / radii);
    // At the centre the gradient is zero and could not be divided by.
    if (k <= 0.0f)
        return -std::min(radii.x, radii.y);
    // Scaled by the gradient's length, the implicit value is the distance near the edge.
    const glm::vec2 gradient = local / (radii * radii);
    // With radii (10, 5) and local (12, 0), k is 1.2 and the result 0.2 * 1.2 / 0.12 = 2.
    return (k - 1.0f) * k / glm::length(gradient);
}

float Shapes::Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float Shapes::Soft(float d, float blur) {
    if (blur <= 0.0f)
        return Coverage(d);
    const float t = std::clamp((blur - d) / (2.0f * blur), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace tools
