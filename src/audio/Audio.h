#pragma once
// clang-format off
// src/audio: sound and music: sound assets (SoundInfo, SoundEvent), the sound manager that plays
// each screen's music and the UI's sounds through the engine's mixer (SoundManager), the volumes'
// sliders and labels, and the preferences that keep the settings (PreferencesManager).
//
//   SoundManager reads variables/MusicVolume, EffectsVolume and IsMuted (the mixer's music,
//   effects and master volumes), its scene's listener calls it on events/GroupsShown and
//   QuizShown (each screen's music); PreferencesManager reads and writes those three, ReduceMotion,
//   ShowFrameRate and StageHintSeen (kept in the preferences); each VolumeSlider reads and writes its volume,
//   each VolumeLabel reads it. SavingNotice shows on the main menu whether progress is being saved.
//
// Depends on src/shared_state; engine/core, async, assets, audio, prefs, reflection, scenes,
// tween, ui.
// Does not: decode sound files (engine/audio does), or know which screen shows but by the events
// it hears.
// clang-format on

// Registers the folder's stored types with the engine's type registry (once; again does nothing).
void RegisterSoundAndMusicTypes();
