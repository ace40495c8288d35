/*
 * Receives poses and projections from the session while registered with it, from OnEnable to
 * OnDisable, and passes them on to the entity's transform and to its Camera, if it has one.
 */
#include "engine/ar/ArCameraPose.h"

#include "engine/ar/ArSession.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

void ArCameraPose::Apply(const ArPose& pose) {
    GetTransform().SetWorldPosition(pose.position);
    GetTransform().SetWorldRotation(pose.rotation);
}

void ArCameraPose::ApplyProjection(const glm::mat4& projection) {
    if (Camera* camera = GetEntity().GetComponent<Camera>())
        camera->SetProjectionMatrix(projection);
}

void ArCameraPose::OnEnable() {
    GetWorld().GetService<ArSession>().Register(this);
}

void ArCameraPose::OnDisable() {
    GetWorld().GetService<ArSession>().Unregister(this);
    // Otherwise the device's last projection would stay on the camera.
    if (Camera* camera = GetEntity().GetComponent<Camera>())
        camera->ResetProjectionMatrix();
}

} // namespace engine
