/*
 * Answers ray casts with a linear walk over the registered box colliders. Raycast normalises the
 * ray once, carries it into each box's local frame, runs the slab test there and takes the entry
 * point back to world space to compare distances. The list holds raw pointers that every cast
 * dereferences, so a collider must be unregistered before it is destroyed.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Slab test in the box's local frame: where the local ray enters [lo, hi], and through which face.
bool IntersectBox(glm::vec3 origin, glm::vec3 direction, glm::vec3 lo, glm::vec3 hi, float& enter, int& axis,
                  float& side) {
    // Starting tNear at 0 rejects boxes behind the origin, and a ray that starts inside keeps
    // enter 0 and axis -1.
    float tNear = 0.0f, tFar = std::numeric_limits<float>::infinity();
    axis = -1;
    side = 0.0f;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this slab never crosses its faces, so it only has to lie between them;
        // this also avoids dividing by zero.
        if (std::abs(direction[a]) < 1e-12f) {
            if (origin[a] < lo[a] || origin[a] > hi[a])
                return false;
            continue;
        }
        const float inv = 1.0f / direction[a];
        float t0 = (lo[a] - origin[a]) * inv, t1 = (hi[a] - origin[a]) * inv;
        float faceSide = -1.0f; // entering through the low face
        if (t0 > t1) {
            std::swap(t0, t1);
            faceSide = 1.0f;
        }
        if (t0 > tNear) {
            tNear = t0;
            axis = a;
            side = faceSide;
        }
        tFar = std::min(tFar, t1);
        // Slabs spanning 2 to 4 and 5 to 9 give tNear 5 and tFar 4: the ray leaves one before it
        // enters the other, a miss.
        if (tNear > tFar)
            return false;
    }
    enter = tNear;
    return true;
}

} // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const float length = glm::length(ray.direction);
    // Written as a negation so that a NaN length is rejected too.
    if (!(length > 0.0f) || !std::isfinite(length))
        return false;
    const glm::vec3 direction = ray.direction / length;
    bool found = false;
    float best = maxDistance;
    for (BoxCollider* collider : colliders_) {
        if (collider->GetEntity().GetLayer() == kIgnoreRaycastLayer)
            continue;
        const glm::mat4 world = collider->GetTransform().WorldMatrix();
        if (std::abs(glm::determinant(glm::mat3(world))) < 1e-18f)
            continue; // flattened to nothing (a model scaled to 0 while it grows in)
        const glm::mat4 toLocal = glm::inverse(world);
        const glm::vec3 localOrigin(toLocal * glm::vec4(ray.origin, 1.0f));
        // With w = 0 the translation leaves the direction alone.
        const glm::vec3 localDirection(toLocal * glm::vec4(direction, 0.0f));
        const glm::vec3 half = collider->GetSize() * 0.5f;
        const glm::vec3 center = collider->GetCenter();
        float enter = 0.0f, side = 0.0f;
        int axis = -1;
        if (!IntersectBox(localOrigin, localDirection, center - half, center + half, enter, axis, side))
            continue;
        // The local parameter is not a world distance under scaling: measure the world point.
        const glm::vec3 point(world * glm::vec4(localOrigin + localDirection * enter, 1.0f));
        const float distance = glm::length(point - ray.origin);
        // On equal distances the collider registered first wins, while a first hit exactly at
        // maxDistance still counts.
        if (distance > best || (found && distance == best))
            continue;
        // Stays in use when the ray starts inside the box, where no face was entered.
        glm::vec3 normal = -direction;
        if (axis >= 0) {
            glm::vec3 localNormal(0.0f);
            localNormal[axis] = side;
            // The inverse transpose keeps the normal perpendicular to its face under non-uniform
            // scale.
            normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * localNormal);
        }
        hit = {collider, point, normal, distance};
        best = distance;
        found = true;
    }
    return found;
}

// A repeated registration keeps the collider's place in the order that settles ties.
void PhysicsWorld::Register(BoxCollider* collider) {
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end())
        colliders_.push_back(collider);
}

void PhysicsWorld::Unregister(BoxCollider* collider) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end());
}

} // namespace engine
