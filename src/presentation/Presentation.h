#pragma once
// clang-format off
// src/presentation: the instrument on its stage: the spawner that builds the selected
// instrument's model and plays its sound when it is tapped (InstrumentAnchorSpawner), the turn and
// pinch gesture (RotateAndScaleGesture), the stage camera framed on the stage's rect of the
// screen (StageFraming), and AR mode (presentation/ar): the AR switch
// (ARModeToggle), the message when AR cannot run (ARMessagePopup), what hides in AR mode
// (HiddenInARMode) and the placement on a detected plane (PlaceOnPlane).
//
//   InstrumentAnchorSpawner reads variables/SelectedInstrument, its scene's listener calls it on
//   events/ShowInstrument and GroupsShown; ARModeToggle reads and writes variables/IsInArMode;
//   ARMessagePopup reads IsArAvailable and IsInArMode and raises events/ShowArMessage;
//   HiddenInARMode reads IsInArMode; PlaceOnPlane reads IsInMoveState and writes IsPlaneDetected.
//
// Depends on src/quiz, src/audio (the instrument's sound), src/shared_state; engine/core, async,
// ar, audio, input, particles, physics, reflection, render, scenes, tween, ui.
// Does not: choose the instrument, or swap the normal and the AR scenes (app_flow/GameManager).
// clang-format on

// Registers the folder's stored types with the engine's type registry (once; again does nothing).
void RegisterPresentationTypes();
