#pragma once
// clang-format off
// src/extras: visual extras: the scrolling tiled background (LoopingTiledBackground), the frame
// counter (FPSCounter) with its switch (FrameRateSwitch: shown while "Show frame rate" is on, F3
// turns it on and off), and the capture of a camera's view with its transparency into a picture
// (TransparencyCaptureToFile, on the C key, through the world's picture saver).
//
// Reads and writes: LoopingTiledBackground reads variables/ReduceMotion (the pattern stands still
// while it is true); FrameRateSwitch reads and writes variables/ShowFrameRate; as the menus'
// scene wires them.
//
// Depends on src/shared_state; engine/core, async, input, pictures, reflection, render, ui.
// Does not: take part in the quiz, or choose the pictures folder (engine/pictures does).
// clang-format on

// Registers the folder's stored types with the engine's type registry (once; again does nothing).
void RegisterExtrasTypes();
