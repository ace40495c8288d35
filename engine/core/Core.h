#pragma once
// clang-format off
// engine/core: the object model and the frame loop every other folder builds on. A World holds
// scenes of Entities (a Transform, ordered children, ordered Components with lifecycle hooks) and
// per-world services, and runs one frame at a time in fixed phases (FramePhase: input, start,
// update, routines, tweens, layout, render, end of frame):
//
//   Object, ObjectId, Handle<T>   named objects in a registry; a handle reads empty once it is gone
//   World, Scene, Entity          the loop, its scenes and their objects (Destroy frees at frame end)
//   Component, Transform          behaviours with OnCreate ... OnDestroy; local placement
//   WorldService                  a per-world subsystem made by GetService<T>, run in its phases
//   Time, Clock, HeadlessDriver   the frame's clocks; SteadyClock, or hand-stepped runs for tests
//   Callback, Signal              allocation-free bound calls; lists of listeners and authored calls
//   Log, LogCapture, Errors       the log (stderr or a sink) and the small family of raised errors
//   DataAsset, Utf16, PlayState   shared file-backed objects; UTF-16 counting and invariant casing
//   Ray                           a half-line in world space (camera rays, physics ray casts)
//
//   class Spinner : public engine::Component {
//       void OnUpdate() override { GetTransform().localRotation *= step_; }
//       glm::quat step_{1.0f, 0.0f, 0.0f, 0.0f};
//   };
//   engine::HeadlessDriver driver;                              // or World(std::make_unique<SteadyClock>())
//   engine::Scene* scene = driver.GetWorld().CreateScene("Main");
//   engine::Handle<engine::Entity> door = scene->CreateEntity("Door");
//   door->AddComponent<Spinner>();                              // OnCreate, OnEnable at once
//   driver.Step();                                              // one frame: OnStart, then OnUpdate
//   scene->Destroy(door.Get());                                 // hooks now; !door from here on
//
// A hook or a service that throws is logged and the frame goes on. Everything here runs on the
// main loop only (the registry, the log, the services).
//
// Depends on glm and the standard library only. Does not: load scenes or data (engine/scenes,
// engine/assets), read fields from files (engine/reflection), run coroutines (engine/async),
// sample input, draw or play sound; no fixed-step update, tags or physics
// (an entity's layer is only a number that such queries filter by).
// clang-format on
#include "engine/core/Callback.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Handle.h"
#include "engine/core/Ray.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectId.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/PlayState.h"
#include "engine/core/Scene.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf16.h"
#include "engine/core/World.h"
#include "engine/core/WorldService.h"
