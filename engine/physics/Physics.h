#pragma once
// clang-format off
// engine/physics: colliders that taps are cast against, and the ray casts. For now the box
// collider alone: a box in its entity's frame (centre and size), switched on and off with the
// component's enabled flag. The instruments' object templates carry one fitted to their model,
// and the spawner reads it.
//
//   BoxCollider   a box in its entity's frame, hit while enabled and active
//   PhysicsWorld  the world's enabled colliders; Raycast gives the nearest hit (RaycastHit)
//
//   auto* box = entity->AddComponent<engine::BoxCollider>();
//   box->SetCenter({0.0f, 0.5f, 0.0f});
//   box->SetSize({0.4f, 1.0f, 0.2f});
//
//   engine::RaycastHit hit;
//   const engine::Ray ray = camera->ScreenPointToRay(touch.position);   // engine/render's Camera
//   if (world.GetService<engine::PhysicsWorld>().Raycast(ray, hit))
//       hit.collider->GetEntity();                                      // the nearest box entered
//
// An entity on PhysicsWorld::kIgnoreRaycastLayer (2; "layer": 2 in a scene file) is never hit.
// A ray cast walks the enabled colliders once and allocates nothing.
//
// In a scene or template file, after RegisterPhysicsTypes:
//   {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [0.4, 1, 0.2]}}
//
// Depends on engine/core (and engine/reflection for the file format).
// Does not: other collider shapes, rigid bodies, collisions, triggers, layer masks beyond the one
// ignored layer, or spatial partitioning (a game scene has a handful of colliders).
// clang-format on
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

void RegisterPhysicsTypes(); // once at start-up; calling again does nothing

} // namespace engine
