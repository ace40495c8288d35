#pragma once
// What a right answer earns: notes for the first solve of an instrument (notesPerSolve, kept in
// the preferences through Notes), and the signals that the screens celebrate with. Called on
// events/AnswerCorrect, which the quiz logic raises before it records the instrument as solved:
// so "solved before" still reads the state before this answer.
//
//   onSolved        every right answer
//   onGroupComplete a first solve that leaves every instrument of the selected group solved
//                   (after onSolved, and after the notes are stored and flushed)
//
// On start it mends a damaged note count in the store (Notes::Repair), with one error naming
// the file. notesPerSolve outside 0..Notes::kMost is one error and 0 is used.
//
// Stored fields (scene files): selectedInstrument, selectedInstrumentGroup (asset variables),
// notesPerSolve, onSolved, onGroupComplete. Entry point: OnAnswerCorrect.
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/shared_state/AssetVariable.h"

#include <cstdint>

namespace Melodex {

class SolveRewards : public engine::Component {
public:
    engine::Handle<AssetVariable> selectedInstrument;      // holds an InstrumentInfo
    engine::Handle<AssetVariable> selectedInstrumentGroup; // holds an InstrumentGroup
    int32_t notesPerSolve = 3;
    engine::Signal<> onSolved;
    engine::Signal<> onGroupComplete;

    void OnAnswerCorrect(); // the selected instrument was just answered right

    static void Reflect(engine::TypeBuilder<SolveRewards>& t);

protected:
    void OnStart() override;
};

} // namespace Melodex
