#pragma once
// The path of a position shake: offsets from the resting position through a run of points, each
// roughly opposite the one before (turned by up to `randomness` degrees), `vibrato` points a
// second, shrinking towards the end when it fades out, and back to zero at the end.
//
//   engine::ShakePath path(strength, engine::ShakePath::PointCount(0.5f, 20), 90.0f, true, seed);
//   glm::vec3 offset = path.OffsetAt(0.3f);  // 0 at progress 0 and 1
//
// Each component of an offset stays within the strength's component (snapped offsets within the
// strength rounded). The points come from the seed alone: the same seed gives the same path.
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

class ShakePath {
public:
    ShakePath(glm::vec3 strength, int points, float randomness, bool fadeOut, uint32_t seed,
              bool snapping = false);

    static int PointCount(float duration, int vibrato); // vibrato × duration, at least 2

    glm::vec3 OffsetAt(float progress) const; // progress clamped to 0 ... 1
    glm::vec3 Point(int index) const;         // 0 and PointCount give zero

private:
    glm::vec3 strength_;
    int points_;
    float randomness_;
    uint32_t seed_;
    bool fadeOut_;
    bool snapping_;
};

} // namespace engine
