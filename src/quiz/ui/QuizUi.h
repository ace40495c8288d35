#pragma once
// clang-format off
// src/quiz/ui: the quiz's screen and the results: the answer boxes and rows (AnswerBoxUnit,
// AnswerDisplayRow, AnswerPanel), the letter buttons (ChoicesButton) and their pool
// (SelectionPanel), the keyboard's letters (LetterKeys), the title bar, the AR controls'
// toggles (ToggleButton), the first-time hint over the stage (StageHint), the results' panel
// (ResultsScreen), the hints and the player's notes (HintPanel, moving letters through
// LetterHints), the verdict's mark (VerdictMark), the celebration of a solve and of a completed
// group (Celebration) and the listening round's curtain over the stage (ListeningCurtain).
//
//   QuizScreen writes variables/AnswerString (the letters placed) and reads SelectedInstrument,
//   IsCorrect, IsInArMode, IsArAvailable and IsPlaneDetected; QuizTitleBar reads SelectedGroup,
//   SelectedInstrument and IsCorrect; ResultsScreen reads SelectedGroup and SelectedInstrument;
//   StageHint reads StageHintSeen (the stage's gesture sets it) and IsInArMode.
//   The screen's buttons raise events/GameModeToggled (the AR switch), NextInstrument and
//   ShowInstrument (the results' Next); the placement toggle sets variables/IsInMoveState.
//   ListeningCurtain reads variables/IsListening; its curtain raises events/PlayInstrument.
//   HintPanel reads SelectedInstrument and the notes in the preferences (and spends them);
//   VerdictMark reads IsCorrect; Celebration reads SelectedGroup and ReduceMotion, and its
//   scene's listener calls it on events/InstrumentSolved and GroupComplete.
//
// Depends on src/quiz, src/audio (the buttons' tap sound), src/presentation (the AR switch),
// src/menus (key shortcuts), src/shared_state; engine/core, input, particles (the celebration's
// notes), prefs, reflection, tween, ui.
// Does not: judge the answer (quiz/QuizManager does), or move between screens (the menus do).
// clang-format on

// Registers the folder's stored types with the engine's type registry (once; again does nothing).
void RegisterQuizUiTypes();
