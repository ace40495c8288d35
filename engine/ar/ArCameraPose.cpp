#include "engine/ar/ArCameraPose.h"

#include "engine/ar/ArSession.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

void ArCameraPose::Apply(const ArPose& pose) {
    GetTransform().SetWorldPosition(pose.position);
    GetTransform().SetWorldRotation(pose.rotation);
}

void ArCameraPose::OnEnable() {
    GetWorld().GetService<ArSession>().Register(this);
}

void ArCameraPose::OnDisable() {
    GetWorld().GetService<ArSession>().Unregister(this);
}

} // namespace engine
