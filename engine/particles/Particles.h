#pragma once
// clang-format off
// engine/particles: particle effects, simulated on the main loop and drawn by every camera as
// camera-facing sprites among the transparent surfaces (a ParticleSystem is one of the render
// service's BillboardSets while it is enabled).
//
//   ParticleSystem   bursts and a steady rate while it plays, out of a cone about local +Y, with
//                    gravity, colour and size over each particle's life; Play, Stop, Clear
//
//   auto* notes = entity->AddComponent<engine::ParticleSystem>();
//   notes->bursts = {{0.0f, 6}};
//   notes->rateOverTime = 5.0f;                        // while it emits
//   notes->looping = true;
//   notes->colorOverLifetimeEnd = {1, 1, 1, 0};        // each particle fades out
//   notes->texture = noteTexture;                      // the whole texture; nullptr: plain quads
//   notes->Play();                                     // this and its child effects, from the cycle's start
//   notes->Stop();                                     // no new particles; the living ones fade out
//   notes->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear); // this one, gone now
//
// In a scene file, after RegisterParticleTypes:
//   {"type": "ParticleSystem", "fields": {"looping": true, "rateOverTime": 5,
//     "bursts": [{"time": 0, "count": 6}], "startSize": {"min": 0.1, "max": 0.2},
//     "texture": "icons/note_particle.png", "blend": "Alpha"}}
// Entry points Play, Stop and Clear.
//
// Timing: it simulates in its every-frame hook with the frame's game time (a burst asked for by
// Play comes with the next update); a disabled effect stops and loses its particles. Particles
// live in world space: moving the effect leaves the living ones where they are. The same settings,
// seed and frame times give the same particles.
//
// Depends on engine/core and engine/render (textures, blend modes, BillboardSet), and on
// engine/reflection for the file format. Does not: collisions, sub-emitters, trails, meshes as
// particles, texture sheets, noise, curves beyond start-to-end lines, or simulation in local space.
// clang-format on
#include "engine/particles/ParticleSystem.h"

namespace engine {

void RegisterParticleTypes(); // once at start-up; calling again does nothing

} // namespace engine
