#pragma once
// clang-format off
// engine/input: keys and pointers (the mouse, touches), behind small interfaces that front-ends
// fill and tests drive. Everything is sampled once a frame, in the input phase, and read as that
// frame's state.
//
//   Key                 the keys the game and its tools may read, with names ("C", "Space", "F1")
//   KeyInput            a keyboard sampled once a frame: held, went down, went up
//   QueuedKeyInput      keys from a queue of events: front-ends' key callbacks, tests, scripts
//   Keyboard            the world's service that samples the KeyInput in the input phase
//   PointerInput        touches and the mouse as pointers with ids, positions and phases
//   QueuedPointerInput  pointers from a queue of presses, moves and releases (tests, scripts,
//                       and the queue behind the mouse)
//   MousePointerInput   the mouse as pointer 0, from window events in window coordinates
//   TouchPointerInput   a touch screen's fingers as pointers 0, 1, ... (the browser's touches)
//   WindowPixels        window coordinates to screen pixels, for both
//
//   engine::QueuedKeyInput keys;
//   world.GetService<engine::Keyboard>().SetKeyInput(&keys);
//   keys.Tap(engine::Key::C);
//   driver.Step();   // GetKeyDown(Key::C) is true during this frame, GetKeyUp during the next
//
//   engine::QueuedPointerInput pointer;  // sampled by engine/ui's UiEventSystem
//   pointer.Tap(0, {540.0f, 960.0f});     // Began in one frame, Ended in the next
//
// Depends on engine/core only; engine/ui reads pointers from here, never the reverse. Does not:
// text entry, key repeat, modifiers as such, gamepads, several mice, or gestures (what a
// sequence of pointer phases means is up to its reader). Whether a pointer is over the UI is
// engine/ui's answer (UiEventSystem::IsPointerOverUi).
// clang-format on
#include "engine/input/Key.h"
#include "engine/input/KeyInput.h"
#include "engine/input/Keyboard.h"
#include "engine/input/MousePointerInput.h"
#include "engine/input/PointerInput.h"
#include "engine/input/QueuedKeyInput.h"
#include "engine/input/QueuedPointerInput.h"
#include "engine/input/TouchPointerInput.h"
#include "engine/input/WindowPixels.h"
