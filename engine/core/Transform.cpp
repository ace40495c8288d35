/*
 * Composes placements up the parent chain by recursion that ends at an entity without a parent.
 * Nothing is cached, so each world getter walks the chain again; the setters store a local value
 * with the parent's part undone.
 */
#include "engine/core/Transform.h"

#include "engine/core/Entity.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 Transform::LocalMatrix() const {
    // Each factor multiplies on the right, so a point is scaled first, then rotated, then moved:
    // unrotated, with scale 2 and position (1, 0, 0), the point (1, 0, 0) becomes (3, 0, 0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::WorldMatrix() const {
    const Entity* parent = owner_->GetParent();
    return parent ? parent->GetTransform().WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::WorldPosition() const {
    const Entity* parent = owner_->GetParent();
    if (!parent)
        return localPosition;
    return glm::vec3(parent->GetTransform().WorldMatrix() * glm::vec4(localPosition, 1.0f));
}

glm::quat Transform::WorldRotation() const {
    const Entity* parent = owner_->GetParent();
    return parent ? parent->GetTransform().WorldRotation() * localRotation : localRotation;
}

glm::vec3 Transform::LossyScale() const {
    const Entity* parent = owner_->GetParent();
    // Multiplied axis by axis, leaving rotations out.
    return parent ? parent->GetTransform().LossyScale() * localScale : localScale;
}

void Transform::SetWorldPosition(const glm::vec3& position) {
    const Entity* parent = owner_->GetParent();
    // Under an unrotated root at x = 10 with scale 2, world x = 14 gives local x = 2. The inverse
    // needs nonzero scales up the chain.
    localPosition = parent ? glm::vec3(glm::inverse(parent->GetTransform().WorldMatrix()) * glm::vec4(position, 1.0f))
                           : position;
}

void Transform::SetWorldRotation(const glm::quat& rotation) {
    const Entity* parent = owner_->GetParent();
    localRotation = parent ? glm::inverse(parent->GetTransform().WorldRotation()) * rotation : rotation;
}

} // namespace engine
