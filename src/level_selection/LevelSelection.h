#pragma once
// clang-format off
// src/level_selection: the groups and their instruments: a button per group
// (InstrumentGroupButton, with its group's share solved), the pool of instrument tiles
// (InstrumentInfoButton), the menu that fills the tiles for the selected group and shows its
// progress (LevelSelectionMenu), and the question its Reset asks first, naming the group
// (ResetQuestion). Beside them the progress over the whole catalogue: the main menu's total
// (ProgressTotalLabel) and the collection, a page a group of found instruments that play their
// sound on a tap (CollectionScreen over its CollectionCell pool).
//
//   InstrumentGroupButton reads and writes variables/SelectedGroup; InstrumentInfoButton writes
//   variables/SelectedInstrument; LevelSelectionMenu reads SelectedGroup and the solved flags. The
//   screen's Reset button opens the ResetConfirm dialog (ResetQuestion reads SelectedGroup), whose
//   own Reset raises events/ResetProgress.
//
//   CollectionCell plays through a SoundEvent (src/audio, the route of the instruments' sounds).
//
// Depends on src/quiz (the catalogue's types, the solved flags), src/audio, src/shared_state; engine/core,
// async, assets, audio, prefs, reflection, scenes, tween, ui, uirender (the icons as sprites).
// Does not: forget progress itself (quiz/QuizManager does, on events/ResetProgress), or open the
// quiz (the tile's button calls the transition).
// clang-format on

// Registers the folder's stored types with the engine's type registry (once; again does nothing).
void RegisterLevelSelectionTypes();
