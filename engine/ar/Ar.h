#pragma once
// engine/ar: the application's AR session as far as the game needs it today: whether AR can run
// on this device. The session keeps the state (ArSessionState, the toolkit's eight states from
// None to SessionTracking); a provider chosen by a setting answers availability checks and
// reports the changes a device makes by itself:
//
//   ArSession              the world service: GetState, CheckAvailabilityAsync, UseProvider
//   ArProvider             what a device's AR toolkit must offer; Create(name) picks by setting
//   UnsupportedArProvider  "unsupported", the default: every check ends in Unsupported at once
//   SimulatedArProvider    "simulated", the headless twin: checks end where a test says, at once
//                          or when it lets a held check finish, and it sets states as a device would
//
//   auto& ar = world.GetService<engine::ArSession>();
//   ar.UseProvider(options.ar);                                 // "unsupported" or "simulated"
//   if (ar.GetState() == engine::ArSessionState::None)
//       co_await ar.CheckAvailabilityAsync();                   // state CheckingAvailability meanwhile
//   bool canUseAr = ar.GetState() == engine::ArSessionState::Ready;
//
//   engine::SimulatedArProvider& sim = ar.UseSimulated();       // tests
//   sim.SetCheckResult(engine::ArSessionState::NeedsInstall);
//
// A check runs only from None (or CheckingAvailability); from any other state it finishes at once
// with that state. Asking while one runs joins it; the provider cannot change meanwhile
// (InvalidOperationError). An unknown provider name gives the unsupported one, with a warning.
// Main loop only.
//
// Depends on engine/async (the check's task) and engine/core (the world service, the log).
// Does not: talk to a real AR toolkit (no device provider exists yet), start or track a session,
// cast rays against planes, place anchors, or show the camera image.
#include "engine/ar/ArProvider.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/ArSessionState.h"
#include "engine/ar/SimulatedArProvider.h"
#include "engine/ar/UnsupportedArProvider.h"
