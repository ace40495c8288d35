#pragma once
// engine/input: keys and the mouse, behind small interfaces that front-ends fill and tests drive.
//
//   Key                the keys the game and its tools may read, with names ("C", "Space", "F1")
//   KeyInput           a keyboard sampled once a frame: held, went down, went up
//   HeadlessKeyInput   keys queued by tests, scripts (and front-ends, from their key callbacks)
//   Keyboard           the world's service that samples the KeyInput in the input phase
//   MousePointerInput  the mouse as pointer 0 of the UI's PointerInput (engine/ui), from window
//                      events in window coordinates
//
//   engine::HeadlessKeyInput keys;
//   world.GetService<engine::Keyboard>().SetKeyInput(&keys);
//   keys.Tap(engine::Key::C);
//   driver.Step();   // GetKeyDown(Key::C) is true during this frame, GetKeyUp during the next
//
// Depends on engine/core and engine/ui (PointerInput). Does not: text entry, key repeat,
// modifiers as such, gamepads, several mice, or touches (a touch front-end fills PointerInput
// itself).
#include "engine/input/HeadlessKeyInput.h"
#include "engine/input/Key.h"
#include "engine/input/KeyInput.h"
#include "engine/input/Keyboard.h"
#include "engine/input/MousePointerInput.h"
