#pragma once
// clang-format off
// engine/prefs: the player's preferences, int32 and float values under UTF-8 keys, kept between
// runs and crash-safe, behind one small store interface:
//
//   PreferenceStore        the interface: Get/Set Int and Float, HasKey, DeleteKey, DeleteAll, Flush
//   FilePreferenceStore    the desktop store: a checksummed snapshot and journal; a flush survives a
//                          crash or power loss whole or not at all; damaged files are moved aside;
//                          one writer per file (a lock), a second store keeps its changes in memory
//                          until the first has closed, then takes the file over and saves them
//   FileLock               the advisory lock (flock on "<file>.lock") that makes one store the writer
//   MemoryPreferenceStore  the headless twin: memory only, counts flushes, keeps what was flushed
//   PreferenceService      the world's store (a MemoryPreferenceStore until the program sets one),
//                          and the system's defaults for keys the player never set (a browser's
//                          prefers-reduced-motion)
//   PreferenceLocation     the file: the path given (--prefs FILE), else melodex/preferences.dat
//                          in the XDG data folder ($XDG_DATA_HOME, or ~/.local/share)
//   PreferenceTable, PreferenceCodec, DurableFile   the typed table, the file format in bytes, and
//                          the operating system's calls: reads and writes of regular files only
//                          (a pipe or a device at the path is refused without blocking) and the
//                          syncs that make a write durable, each in one place
//
//   // the program, once:
//   std::filesystem::path file = engine::PreferenceLocation::Resolve(prefsOption);
//   engine::FilePreferenceStore store(file);                     // reads now; problems are logged
//   world.GetService<engine::PreferenceService>().SetStore(&store);   // not owned
//   // a component:
//   engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
//   float volume = prefs.GetFloat("volume", 0.75f);              // the default if absent or an int
//   prefs.SetInt("solved", 1);                                   // readers see it at once
//   if (!prefs.Flush()) ...                                      // on disk once true; else logged,
//                                                                // and the next Flush() tries again
//   if (prefs.Saving() != engine::SaveState::Saving) ...         // show that progress is not saved
//   store.TryTakeOver();                                         // now and then, while OpenElsewhere
//
// Nothing here throws: stores log what goes wrong and go on with what they could trust. An empty
// location (no HOME, no XDG_DATA_HOME) leaves the program on the memory store. Flush() does its
// work on the calling thread, the main loop; destroying a file store flushes what is pending.
//
// Depends on engine/core (the world's services, the log) and on POSIX file calls (fdatasync,
// fsync, rename, mkostemp) in DurableFile.cpp and flock in FileLock.cpp. Does not: keep strings or
// nested values, notify changes, let two processes write one file at once, wait for a lock, write
// in the background, or keep preferences in a browser's storage (engine/web's BrowserPreferenceStore).
// clang-format on
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/FileLock.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceCodec.h"
#include "engine/prefs/PreferenceLocation.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceTable.h"
