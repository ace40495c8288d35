#pragma once
// clang-format off
// src/audio: sound and music: sound assets (SoundInfo, SoundEvent), the sound manager that plays
// each screen's music and the UI's sounds through the engine's mixer (SoundManager), the volume's
// slider and label, and the preference that keeps the volume (PreferencesManager).
//
//   SoundManager reads variables/MasterVolume, its scene's listener calls it on events/GroupsShown
//   and QuizShown (each screen's music); PreferencesManager reads and writes MasterVolume (kept in
//   the preferences); VolumeSlider reads and writes it, VolumeLabel reads it. PreferencesManager
//   keeps variables/ReduceMotion the same way; SavingNotice shows on the main menu whether
//   progress is being saved.
//
// Depends on src/shared_state; engine/core, async, assets, audio, prefs, reflection, scenes,
// tween, ui.
// Does not: decode sound files (engine/audio does), or know which screen shows but by the events
// it hears.
// clang-format on

// Registers the folder's stored types with the engine's type registry (once; again does nothing).
void RegisterSoundAndMusicTypes();
