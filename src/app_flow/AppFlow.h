#pragma once
// clang-format off
// src/app_flow: the game's scenes and modes: scene references and the loader that loads a scene
// list and raises an event once it is in (SceneReference, SceneReferenceLoader), the game manager
// that swaps the normal and the AR scene lists (GameManager), and the check of whether AR can run
// here (ARAvailabilityManager).
//
//   ARAvailabilityManager writes variables/IsArAvailable; GameManager reads IsInArMode, its
//   scene's listener calls it on events/GameModeToggled; the scene loader raises
//   events/GameScenesLoaded and NormalModeLoaded.
//
// Depends on src/shared_state; engine/core, ar, assets, async, reflection, scenes.
// Does not: show anything, or start the world (StartGame, src/GameStart.h, does).
// clang-format on

// Registers the folder's stored types with the engine's type registry (once; again does nothing).
void RegisterAppFlowTypes();
