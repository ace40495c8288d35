#pragma once
// The record of solved instruments in the preference store: one integer per solved instrument,
// keyed by its instrumentName exactly as authored, value 1; absent means unsolved. The quiz logic
// writes it; screens read it to show progress.
#include "src/quiz/InstrumentGroup.h"
#include "src/quiz/InstrumentInfo.h"

namespace engine {
class PreferenceStore;
}

namespace Melodex {

class SolvedFlags {
public:
    static bool IsSolved(const engine::PreferenceStore& prefs, const InstrumentInfo& instrument);
    static void MarkSolved(engine::PreferenceStore& prefs, const InstrumentInfo& instrument); // not flushed
    static void Forget(engine::PreferenceStore& prefs, const InstrumentInfo& instrument);     // not flushed
    static int CountSolved(const engine::PreferenceStore& prefs, const InstrumentGroup& group);
    // The group's first instrument not solved yet; the first one when all are; nullptr when the
    // group has none.
    static InstrumentInfo* FirstUnsolved(const engine::PreferenceStore& prefs, const InstrumentGroup& group);
};

} // namespace Melodex
