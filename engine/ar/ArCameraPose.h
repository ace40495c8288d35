#pragma once
// Puts its entity (the AR camera) where the device's camera is: each tracked frame, before the
// frame's updates, the session gives it the provider's pose as its world position and rotation.
//
//   {"type": "Camera", "fields": {"mainCamera": true}}, {"type": "ArCameraPose"}
#include "engine/ar/ArTypes.h"
#include "engine/core/Component.h"

namespace engine {

class ArCameraPose final : public Component {
public:
    void Apply(const ArPose& pose); // by the session

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
