#pragma once
// The record of solved instruments in the preference store: one integer per solved instrument,
// keyed by its instrumentName exactly as authored, value 1; absent means unsolved. The quiz logic
// writes it; screens read it to show progress.
//
// Beside it, a second set for the listening round: an instrument named by ear alone (its model
// hidden) is also kept under "heard:" + its name, value 1. A file from before the listening round
// has none of those keys and reads as nothing heard. Reset forgets both.
#include "src/quiz/InstrumentCatalogue.h"
#include "src/quiz/InstrumentGroup.h"
#include "src/quiz/InstrumentInfo.h"

#include <string>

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
    static int CountSolved(const engine::PreferenceStore& prefs, const InstrumentCatalogue& catalogue);
    static bool IsHeard(const engine::PreferenceStore& prefs, const InstrumentInfo& instrument);
    static void MarkHeard(engine::PreferenceStore& prefs, const InstrumentInfo& instrument); // not flushed
    static std::string HeardKey(const InstrumentInfo& instrument); // "heard:Violin"
    // The group's first instrument not solved yet; the first one when all are; nullptr when the
    // group has none.
    static InstrumentInfo* FirstUnsolved(const engine::PreferenceStore& prefs, const InstrumentGroup& group);
};

} // namespace Melodex
