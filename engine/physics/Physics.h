#pragma once
// engine/physics: colliders that taps are cast against. For now the box collider alone: a box in
// its entity's frame (centre and size), switched on and off with the component's enabled flag.
// The instruments' object templates carry one fitted to their model, and the spawner reads it.
//
//   auto* box = entity->AddComponent<engine::BoxCollider>();
//   box->SetCenter({0.0f, 0.5f, 0.0f});
//   box->SetSize({0.4f, 1.0f, 0.2f});
//
// In a scene or template file, after RegisterPhysicsTypes:
//   {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [0.4, 1, 0.2]}}
//
// Depends on engine/core (and engine/reflection for the file format).
// Does not (yet): ray casts, other collider shapes, rigid bodies, layers.
#include "engine/physics/BoxCollider.h"

namespace engine {

void RegisterPhysicsTypes(); // once at start-up; calling again does nothing

} // namespace engine
