#pragma once
// clang-format off
// src/quiz: the catalogue's types (InstrumentInfo, InstrumentGroup, InstrumentCatalogue), the quiz's logic
// (QuizManager: is the typed answer the selected instrument's name, which instrument comes next,
// the solved flags it keeps in the preferences through SolvedFlags, and the flags of instruments
// named in the listening round), the centred grid layout (quiz/layout) that the screens' rows and
// pools use, and what a right answer earns (SolveRewards: the player's notes, Notes, spent on
// hints; the signals of a solve and of a completed group). The screens themselves are quiz/ui.
//
//   QuizManager (main scene): reads variables/AnswerString, SelectedGroup and SelectedInstrument;
//   writes variables/IsCorrect and SelectedInstrument (the next one); raises events/AnswerCorrect
//   or AnswerWrong; its scene's listener calls it on events/NextInstrument and ResetProgress.
//   SolveRewards (main scene): called on events/AnswerCorrect; reads SelectedInstrument and
//   SelectedGroup; raises events/InstrumentSolved, NotesChanged and GroupComplete.
//
// Depends on src/shared_state; engine/core, reflection, assets, audio (the instruments' sounds),
// prefs (the solved flags and the notes), ui (the grid layout).
// Does not: show anything, play a sound, or know the menus.
// clang-format on

// Registers the folder's stored types with the engine's type registry (once; again does nothing).
void RegisterQuizTypes();
