#pragma once
// clang-format off
// engine/ar: the application's AR session: whether AR can run on this device and, while AR
// components are enabled, the device's tracking: its camera pose, the planes it detects and ray
// casts against them. The session keeps the state (ArSessionState, the toolkit's eight states
// from None to SessionTracking); a provider chosen by a setting answers availability checks,
// tracks and reports the changes a device makes by itself:
//
//   ArSession                  the world service: GetState, CheckAvailabilityAsync, UseProvider,
//                              and the tracking step of each frame
//   ArProvider                 what a device's AR toolkit must offer; Create(name) picks by setting
//   UnsupportedArProvider      "unsupported", the default: every check ends in Unsupported at once
//   SimulatedArProvider        "simulated", the headless twin: checks end where a test says, and a
//                              room whose floor plane is detected after a short while, seen by a
//                              camera that tests and the desktop move
//   ArCameraPose               puts the AR camera where the device's camera is
//   ArPlaneManager, ArPlane    plane tracking: one scene object per detected plane, its visual a
//                              mesh with feathered edges (ArPlaneMeshBuilder); hide or show all
//   ArRaycastManager           ray casts from a screen point against the planes, nearest first
//   ArPlaneRaycaster           the ray-plane tests, for providers without a ray cast of their own
//   ArHitPlanes                planes made of hit-test hits, for devices that report no planes
//   ArSimulatedRoom            the simulated camera's view: a floor and walls (simulated only)
//   ArSimulatedCameraControls  the desktop's arrow keys walk and turn the simulated device
//
//   auto& ar = world.GetService<engine::ArSession>();
//   ar.UseProvider(options.ar);                                 // "unsupported" or "simulated"
//   if (ar.GetState() == engine::ArSessionState::None)
//       co_await ar.CheckAvailabilityAsync();                   // state CheckingAvailability meanwhile
//   bool canUseAr = ar.GetState() == engine::ArSessionState::Ready;
//
//   // An AR scene: a session origin with the two services, its camera below it.
//   //   {"name": "SessionOrigin", "components": [{"type": "ArRaycastManager"}, {"type": "ArPlaneManager"}],
//   //    "children": [{"name": "ArCamera", "components": [{"type": "Camera", ...}, {"type": "ArCameraPose"}]}]}
//   std::vector<engine::ArRaycastHit> hits;
//   if (raycast->Raycast(screenCentre, hits, engine::ArTrackableType::PlaneWithinBounds))
//       engine::ArPlane* plane = planes->GetPlane(hits[0].trackableId);
//
//   engine::SimulatedArProvider& sim = ar.UseSimulated();       // tests
//   sim.SetCheckResult(engine::ArSessionState::NeedsInstall);
//   sim.SetFloorDelay(0.0f);                                    // the floor at the first tracked frame
//
// A check runs only from None (or CheckingAvailability); from any other state it finishes at once
// with that state. Asking while one runs joins it; the provider cannot change meanwhile
// (InvalidOperationError). An unknown provider name gives the unsupported one, with a warning.
// Scene files name the components once RegisterArTypes ran. Main loop only.
//
// Depends on engine/async (the check's task), engine/core (the world service, the log),
// engine/render (cameras, rays, the planes' meshes), engine/input (the desktop's keys) and
// engine/reflection (the components' stored fields).
// Does not: talk to a real AR toolkit (the WebXR provider lives with the web front-end), anchors,
// feature points, meshes of the surroundings, light estimation, or show a camera image (a device's
// compositor shows it behind the scene).
// clang-format on
#include "engine/ar/ArCameraPose.h"
#include "engine/ar/ArPlane.h"
#include "engine/ar/ArPlaneManager.h"
#include "engine/ar/ArPlaneMeshBuilder.h"
#include "engine/ar/ArHitPlanes.h"
#include "engine/ar/ArPlaneRaycaster.h"
#include "engine/ar/ArProvider.h"
#include "engine/ar/ArRaycastManager.h"
#include "engine/ar/ArReflection.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/ArSessionState.h"
#include "engine/ar/ArSimulatedCameraControls.h"
#include "engine/ar/ArSimulatedRoom.h"
#include "engine/ar/ArTypes.h"
#include "engine/ar/SimulatedArProvider.h"
#include "engine/ar/UnsupportedArProvider.h"
