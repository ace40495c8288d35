#include "engine/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegrees = 3.14159265358979323846f / 180.0f;

// A stateless hash of (seed, index, lane) to 0 ... 1, so that any point of the path can be read
// without walking the ones before it.
float Unit(uint32_t seed, uint32_t index, uint32_t lane) {
    uint32_t x = seed ^ (index * 0x9E3779B9u) ^ (lane * 0x85EBCA6Bu);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

} // namespace

ShakePath::ShakePath(glm::vec3 strength, int points, float randomness, bool fadeOut, uint32_t seed,
                     bool snapping)
    : strength_(strength), points_(std::max(points, 2)), randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      seed_(seed), fadeOut_(fadeOut), snapping_(snapping) {}

int ShakePath::PointCount(float duration, int vibrato) {
    const float n = std::round(std::max(0.0f, duration) * static_cast<float>(std::max(vibrato, 0)));
    return n < 2.0f ? 2 : static_cast<int>(std::min(n, 1.0e6f));
}

glm::vec3 ShakePath::Point(int index) const {
    if (index <= 0 || index >= points_)
        return glm::vec3(0.0f);
    // Heading: a random first one, then each point turned half a circle from the one before, give or
    // take the randomness, so the shake swings back and forth.
    const float first = Unit(seed_, 0, 0) * 360.0f;
    const float spread = (Unit(seed_, static_cast<uint32_t>(index), 1) * 2.0f - 1.0f) * randomness_;
    const float heading = (first + 180.0f * static_cast<float>(index - 1) + spread) * kDegrees;
    glm::vec3 direction(std::cos(heading), std::sin(heading), 0.0f);
    if (strength_.z != 0.0f) {
        // Out of the xy plane by up to the randomness (at most a right angle).
        const float tilt = (Unit(seed_, static_cast<uint32_t>(index), 2) * 2.0f - 1.0f) *
                           std::min(randomness_, 90.0f) * kDegrees;
        direction = glm::vec3(direction.x * std::cos(tilt), direction.y * std::cos(tilt), std::sin(tilt));
    }
    const float fade = fadeOut_ ? static_cast<float>(points_ - index) / static_cast<float>(points_) : 1.0f;
    return strength_ * direction * fade;
}

glm::vec3 ShakePath::OffsetAt(float progress) const {
    const float p = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(points_);
    const int segment = std::min(static_cast<int>(p), points_ - 1);
    const float within = p - static_cast<float>(segment);
    const glm::vec3 a = Point(segment);
    const glm::vec3 b = Point(segment + 1);
    glm::vec3 offset = a + (b - a) * within;
    if (snapping_)
        offset = glm::vec3(std::round(offset.x), std::round(offset.y), std::round(offset.z));
    return offset;
}

} // namespace engine
