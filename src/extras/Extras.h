#pragma once
// clang-format off
// src/extras: visual extras: the scrolling tiled background (LoopingTiledBackground), the frame
// counter (FPSCounter), and the capture of a camera's view with its transparency into a file
// (TransparencyCaptureToFile).
//
// Reads and writes: LoopingTiledBackground reads variables/ReduceMotion (the pattern stands still
// while it is true), as the menus' scene wires it.
//
// Depends on src/shared_state; engine/core, async, input, reflection, render, ui.
// Does not: take part in the quiz.
// clang-format on

// Registers the folder's stored types with the engine's type registry (once; again does nothing).
void RegisterExtrasTypes();
