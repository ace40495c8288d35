#pragma once
// clang-format off
// src/quiz/ui: the quiz's screen and the results: the answer boxes and rows (AnswerBoxUnit,
// AnswerDisplayRow, AnswerPanel), the letter buttons (ChoicesButton) and their pool
// (SelectionPanel), the keyboard's letters (LetterKeys), the title bar, the AR controls'
// toggles (ToggleButton), the first-time hint over the stage (StageHint) and the results' panel
// (ResultsScreen).
//
//   QuizScreen writes variables/AnswerString (the letters placed) and reads SelectedInstrument,
//   IsCorrect, IsInArMode, IsArAvailable and IsPlaneDetected; QuizTitleBar reads SelectedGroup,
//   SelectedInstrument and IsCorrect; ResultsScreen reads SelectedGroup and SelectedInstrument;
//   StageHint reads StageHintSeen (the stage's gesture sets it) and IsInArMode.
//   The screen's buttons raise events/GameModeToggled (the AR switch), NextInstrument and
//   ShowInstrument (the results' Next); the placement toggle sets variables/IsInMoveState.
//
// Depends on src/quiz, src/audio (the buttons' tap sound), src/presentation (the AR switch),
// src/menus (key shortcuts), src/shared_state; engine/core, input, prefs, reflection, tween, ui.
// Does not: judge the answer (quiz/QuizManager does), or move between screens (the menus do).
// clang-format on

// Registers the folder's stored types with the engine's type registry (once; again does nothing).
void RegisterQuizUiTypes();
