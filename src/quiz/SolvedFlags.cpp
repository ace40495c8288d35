/*
 * Keeps two integer keys per instrument in the preference store and derives progress from them. A
 * flag is set only when its value is exactly 1; an absent key reads as 0. Counting and searching
 * look at the solved key alone, so the heard marks do not affect progress.
 */
#include "src/quiz/SolvedFlags.h"

#include "engine/prefs/PreferenceStore.h"

namespace Melodex {

bool SolvedFlags::IsSolved(const engine::PreferenceStore& prefs, const InstrumentInfo& instrument) {
    return prefs.GetInt(instrument.instrumentName, 0) == 1;
}

void SolvedFlags::MarkSolved(engine::PreferenceStore& prefs, const InstrumentInfo& instrument) {
    prefs.SetInt(instrument.instrumentName, 1);
}

void SolvedFlags::Forget(engine::PreferenceStore& prefs, const InstrumentInfo& instrument) {
    prefs.DeleteKey(instrument.instrumentName);
    prefs.DeleteKey(HeardKey(instrument));
}

// Reading, writing and forgetting all build the key here, so the prefix cannot differ between
// them.
std::string SolvedFlags::HeardKey(const InstrumentInfo& instrument) {
    return "heard:" + instrument.instrumentName;
}

bool SolvedFlags::IsHeard(const engine::PreferenceStore& prefs, const InstrumentInfo& instrument) {
    return prefs.GetInt(HeardKey(instrument), 0) == 1;
}

void SolvedFlags::MarkHeard(engine::PreferenceStore& prefs, const InstrumentInfo& instrument) {
    prefs.SetInt(HeardKey(instrument), 1);
}

int SolvedFlags::CountSolved(const engine::PreferenceStore& prefs, const InstrumentGroup& group) {
    int solved = 0;
    for (const auto& instrument : group)
        if (instrument && IsSolved(prefs, *instrument))
            ++solved;
    return solved;
}

// Sums the groups one by one, so a solved instrument listed in two groups counts twice.
int SolvedFlags::CountSolved(const engine::PreferenceStore& prefs, const InstrumentCatalogue& catalogue) {
    int solved = 0;
    for (const auto& group : catalogue.Groups())
        if (group)
            solved += CountSolved(prefs, *group);
    return solved;
}

InstrumentInfo* SolvedFlags::FirstUnsolved(const engine::PreferenceStore& prefs, const InstrumentGroup& group) {
    InstrumentInfo* first = nullptr;
    for (const auto& instrument : group) {
        InstrumentInfo* info = instrument.Get();
        if (!info)
            continue;
        // Remembered as the fallback for a fully solved group. Empty entries were skipped above,
        // so this is the first real instrument.
        if (!first)
            first = info;
        if (!IsSolved(prefs, *info))
            return info;
    }
    return first;
}

} // namespace Melodex
