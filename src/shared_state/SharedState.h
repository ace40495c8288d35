#pragma once
// clang-format off
// src/shared_state: what the game's parts share without knowing each other: variables (bool,
// float, string, asset and entity variables: data assets that tell their listeners of a change),
// events (GameEvent, raised by one part and heard by the GameEventListener components that call
// their responses), and data sets of entities or assets.
//
//   auto* answer = assets.Load<StringVariable>("variables/AnswerString.asset.json").Get();
//   answer->Register(engine::Callback<std::string>(this, &QuizManager::AssessAnswer), VariableBase::kDeriveKey);
//   answer->SetValue("VIOLIN");                        // every registered callback hears it
//
// Reads and writes: no variable or event of its own; a GameEventListener reads the events its
// scene lists and its responses call what they name (the README's wiring table lists them all).
//
// Depends on engine/core and engine/reflection only; every other game folder builds on it.
// Does not: know what a variable means, keep values between runs (audio/ and quiz/ keep theirs in
// the preferences), or order callbacks otherwise than in the order they registered.
// clang-format on

// Registers the folder's stored types with the engine's type registry (once; again does nothing).
void RegisterSharedStateTypes();
