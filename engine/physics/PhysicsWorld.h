#pragma once
// The world's colliders and the ray casts against them. Enabled box colliders on active entities
// take part; a collider whose entity is on kIgnoreRaycastLayer is never hit. See Physics.h.
#include "engine/core/Ray.h"
#include "engine/core/WorldService.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <vector>

namespace engine {

class BoxCollider;

class PhysicsWorld final : public WorldService {
public:
    static constexpr int kIgnoreRaycastLayer = 2;

    using WorldService::WorldService;

    // The nearest collider the ray enters within maxDistance (a ray that starts inside a box hits
    // it at distance 0). Allocates nothing. False, with `hit` untouched, when nothing is hit.
    bool Raycast(const Ray& ray, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity()) const;
    int GetColliderCount() const { return static_cast<int>(colliders_.size()); }

private:
    friend class BoxCollider;
    void Register(BoxCollider* collider);
    void Unregister(BoxCollider* collider);

    std::vector<BoxCollider*> colliders_; // enabled ones, in enabling order
};

} // namespace engine
