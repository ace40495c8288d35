#pragma once
// clang-format off
// src/menus: the screens as menus on one stack (Menu, MenuManager), their animated transitions
// (menus/transitions: MenuTransitionManager, SimpleTweensitioningMenu, ModalTweensitioningMenu,
// the screen fader), the keyboard: key shortcuts on buttons (KeyShortcut) and a slider's keys
// (SliderKeys), and a toggle that shows and sets a bool variable (VariableToggle: the settings'
// variables/ReduceMotion).
//
//   A menu raises what its scene names as it starts showing (events/GroupsShown, QuizShown,
//   ShowInstrument); ScreenFader reads events/GameScenesLoaded and raises FadeFinished. The Menus
//   entity's listener moves to the screen that events/GameScenesLoaded, AnswerCorrect,
//   ShowArMessage and ResetProgress each want.
//
// Depends on src/shared_state; engine/core, input, reflection, tween, ui.
// Does not: know what a screen holds, or load scenes.
// clang-format on

// Registers the folder's stored types with the engine's type registry (once; again does nothing).
void RegisterMenusTypes();
