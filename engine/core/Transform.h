#pragma once
// Local placement of a scene object: position, rotation and scale relative to its parent.
// The hierarchy itself (parent, ordered children) lives on Entity.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Entity;

class Transform {
public:
    explicit Transform(Entity& owner) : owner_(&owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::mat4 LocalMatrix() const;    // translation * rotation * scale
    glm::mat4 WorldMatrix() const;    // the parents' matrices times the local one
    glm::vec3 WorldPosition() const;
    glm::quat WorldRotation() const;
    glm::vec3 LossyScale() const;     // the product of the scales up the chain
    void SetWorldPosition(const glm::vec3& position);
    void SetWorldRotation(const glm::quat& rotation);
    Entity& GetEntity() const { return *owner_; }

private:
    Entity* owner_;
};

} // namespace engine
