#pragma once
// Puts its entity (the AR camera) where the device's camera is: each tracked frame, before the
// frame's updates, the session gives it the provider's pose as its world position and rotation,
// and, where the device dictates one, its projection to the entity's camera (dropped on disable).
//
//   {"type": "Camera", "fields": {"mainCamera": true}}, {"type": "ArCameraPose"}
#include "engine/ar/ArTypes.h"
#include "engine/core/Component.h"

#include <glm/mat4x4.hpp>

namespace engine {

class ArCameraPose final : public Component {
public:
    void Apply(const ArPose& pose);                 // by the session
    void ApplyProjection(const glm::mat4& projection); // by the session

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
