#pragma once
// clang-format off
// engine/pictures: pictures the game saves for the player (a capture of the screen), and where
// they go:
//
//   PictureSaver          the interface: Save(file name, bytes) and where the picture went
//   FolderPictureSaver    the desktop's: a file in a folder (created if missing), replaced whole
//   MemoryPictureSaver    the headless twin: keeps each picture's bytes by name, counts the saves
//   PicturesFolder        the player's pictures folder as XDG defines it: XDG_PICTURES_DIR from
//                         the environment or $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Pictures
//   PictureService        the world's saver (a MemoryPictureSaver until the program sets one)
//
//   // the program, once:
//   engine::FolderPictureSaver saver(engine::PicturesFolder::Resolve());
//   world.GetService<engine::PictureService>().SetSaver(&saver);        // not owned
//   // a component:
//   std::string where, error;
//   if (engine::PictureService::Of(GetWorld()).Save("capture.png", png, where, error)) ...
//
// A saved name is a plain file name (no folder, no ".."); a folder is used only when it is an
// absolute path without "..": a value from the environment or a file that is not is ignored.
// Files are read and written as regular files only, without blocking (engine/prefs' DurableFile),
// so a pipe or a device where a file should be is refused at once.
//
// Depends on engine/core and engine/prefs (DurableFile). Does not: encode images (engine/render's
// Texture2D does), keep several versions of a name, or download in a browser (engine/web's
// BrowserPictureSaver does).
// clang-format on
#include "engine/pictures/FolderPictureSaver.h"
#include "engine/pictures/MemoryPictureSaver.h"
#include "engine/pictures/PictureSaver.h"
#include "engine/pictures/PictureService.h"
#include "engine/pictures/PicturesFolder.h"
