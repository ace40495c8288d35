#pragma once
// clang-format off
// engine/web: the browser's side of the platform layer, for the emscripten build only. Each class
// is the browser's implementation of an engine interface whose headless twin the tests use:
//
//   FetchFileSystem         FileSystem over HTTP (fetch), paths kept inside the content folder;
//                           files the page put in its memory file system first are read at once
//   BrowserPreferenceStore  PreferenceStore in the browser's localStorage (written synchronously,
//                           so Flush() reports success only once the browser holds the data); one
//                           writer tab at a time through a Web Lock, a second tab says it does not save
//   BrowserPointerInput     PointerInput from the canvas's touches (several fingers) and the mouse
//   BrowserKeyInput         KeyInput from the page's keyboard (a desktop browser plays with keys)
//   WebXrArProvider         ArProvider over WebXR: whether an immersive-ar session can run, the
//                           session itself, its hit test and its frames
//   BrowserPictureSaver     PictureSaver as a download of the picture (the page's
//                           Module.melodexSavePicture)
//
//   engine::FetchFileSystem files(world, "content/", "/content");
//   engine::BrowserPreferenceStore prefs("melodex.preferences");
//   engine::BrowserPointerInput pointer("#canvas");
//   world.GetService<engine::ArSession>().UseProvider(std::make_unique<engine::WebXrArProvider>());
//
// The page's script (apps/web/shell) does the rest of the browser's work: it puts the first
// screen's files into the memory file system before main(), sizes the canvas, shows the loading
// indicator while fetches are out (Module.melodexFetchBegan / melodexFetchEnded) and a notice for
// a download that failed (Module.melodexFetchFailed), and unlocks audio on the first tap.
//
// Depends on engine/assets, engine/prefs, engine/pictures, engine/ar, engine/input and engine/core (the
// interfaces it implements), and on emscripten's HTML5 and JavaScript bindings.
// Not here: the frame loop and the WebGL context (the front-end's); the WebXR session's frames
// reach the front-end through the provider's frame handler (SetFrameHandler), which draws them.
// clang-format on
#include "engine/web/BrowserKeyInput.h"
#include "engine/web/BrowserPictureSaver.h"
#include "engine/web/BrowserPointerInput.h"
#include "engine/web/BrowserPreferenceStore.h"
#include "engine/web/FetchFileSystem.h"
#include "engine/web/WebXrArProvider.h"
