#pragma once
#include <glm/vec3.hpp>

namespace engine {

class BoxCollider;

// What a ray cast hit: the collider, the world point where the ray enters it, the box face's
// world normal there, and the world distance from the ray's origin.
struct RaycastHit {
    BoxCollider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

} // namespace engine
