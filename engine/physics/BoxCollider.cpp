/*
 * The box is known to the world's PhysicsWorld from enable to disable, so both calls must stay
 * paired.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/common.hpp>

namespace engine {

void BoxCollider::SetSize(glm::vec3 size) {
    // Clamped per axis: (-1, 2, 0.5) becomes (0, 2, 0.5).
    size_ = glm::max(size, glm::vec3(0.0f));
}

void BoxCollider::OnEnable() {
    GetWorld().GetService<PhysicsWorld>().Register(this);
}

void BoxCollider::OnDisable() {
    GetWorld().GetService<PhysicsWorld>().Unregister(this);
}

} // namespace engine
