/*
 * Turns a screen point into a world ray and lets the session's current provider find the hits. The
 * screen overload ends in the ray overload; both empty the list first, so a false return for a
 * missing camera or a disabled manager leaves no hits from an earlier call.
 */
#include "engine/ar/ArRaycastManager.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/ar/ArSession.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

Camera* ArRaycastManager::GetCamera() const {
    std::vector<Camera*> cameras;
    GetEntity().GetComponentsInChildren(cameras);
    // The first enabled camera found in this entity's hierarchy wins; the world's main camera is
    // only the fallback.
    for (Camera* camera : cameras)
        if (camera->IsActiveAndEnabled())
            return camera;
    return Camera::GetMain(GetWorld());
}

bool ArRaycastManager::Raycast(glm::vec2 screenPoint, std::vector<ArRaycastHit>& hits, ArTrackableType mask) {
    hits.clear();
    const Camera* camera = GetCamera();
    if (!camera || !IsActiveAndEnabled())
        return false;
    return Raycast(camera->ScreenPointToRay(screenPoint), hits, mask);
}

bool ArRaycastManager::Raycast(const Ray& ray, std::vector<ArRaycastHit>& hits, ArTrackableType mask) {
    hits.clear();
    if (!IsActiveAndEnabled())
        return false;
    return GetWorld().GetService<ArSession>().GetProvider().Raycast(ray, mask, hits);
}

void ArRaycastManager::Reflect(TypeBuilder<ArRaycastManager>& t) {
    t.EntryPointFn<bool>("SetEnabled", [](ArRaycastManager& c, bool on) { c.SetEnabled(on); });
}

} // namespace engine
