/*
 * Keeps a box collider listed in its world's PhysicsWorld exactly between enabling and disabling,
 * and describes its stored fields.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/common.hpp>

namespace engine {

void BoxCollider::SetSize(glm::vec3 size) {
    // Clamped side by side: (0.4, -1, 0.2) becomes (0.4, 0, 0.2).
    size_ = glm::max(size, glm::vec3(0.0f));
}

void BoxCollider::OnEnable() {
    GetWorld().GetService<PhysicsWorld>().Register(this);
}

void BoxCollider::OnDisable() {
    // The service holds a plain pointer, so this must mirror OnEnable.
    GetWorld().GetService<PhysicsWorld>().Unregister(this);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::center_);
    t.Field("size", &BoxCollider::size_);
    t.EntryPointFn<bool>("SetEnabled", [](BoxCollider& c, bool on) { c.SetEnabled(on); });
}

} // namespace engine
