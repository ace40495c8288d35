#pragma once
// A box in its entity's local frame: a centre and a size (each at least 0), scaled, turned and
// moved by the entity's transform; while enabled and active, ray casts hit it. See Physics.h.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

template <class T>
class TypeBuilder;

class BoxCollider final : public Component {
public:
    static void Reflect(TypeBuilder<BoxCollider>& t); // its stored fields and entry points (BoxCollider.cpp)
    glm::vec3 GetCenter() const { return center_; }
    void SetCenter(glm::vec3 center) { center_ = center; }
    glm::vec3 GetSize() const { return size_; }
    void SetSize(glm::vec3 size); // negative sides become 0

protected:
    void OnEnable() override;  // joins the world's ray casts
    void OnDisable() override; // leaves them

private:
    friend class PhysicsReflection; // declares the stored fields for scene files
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

} // namespace engine
