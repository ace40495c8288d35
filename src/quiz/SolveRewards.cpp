/*
 * Checks the reward amount and mends the stored note count on start, then turns right answers into
 * notes and signals. OnAnswerCorrect first settles whether this is a first solve and whether it
 * completes the group, and only then invokes signals and adds notes. Both judgements rely on the
 * current instrument's solved flag being still unwritten at that moment. This component reads
 * those flags and leaves writing them to the quiz logic.
 */
#include "src/quiz/SolveRewards.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/prefs/PreferenceService.h"
#include "src/quiz/InstrumentGroup.h"
#include "src/quiz/InstrumentInfo.h"
#include "src/quiz/Notes.h"
#include "src/quiz/SolvedFlags.h"

#include <algorithm>
#include <string>

namespace Melodex {

namespace {
// A pointer cast yields null for a store of another kind, which then gets the general wording
// instead of a file path.
std::string StoreName(const engine::PreferenceStore& prefs) {
    if (const auto* file = dynamic_cast<const engine::FilePreferenceStore*>(&prefs))
        return "Preference file \"" + file->File().string() + "\"";
    return "The preferences";
}
} // namespace

void SolveRewards::OnStart() {
    // Both ends of the range are accepted. A value outside it is not clamped to the nearer end but
    // becomes 0, which fails the test before Notes::Add.
    if (notesPerSolve < 0 || notesPerSolve > Notes::kMost) {
        engine::Log::Error("SolveRewards '" + GetEntity().GetName() + "': notesPerSolve " +
                               std::to_string(notesPerSolve) + " is not from 0 to " +
                               std::to_string(Notes::kMost) + "; a solve earns no notes",
                           this);
        notesPerSolve = 0;
    }
    engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
    // An empty string means there is nothing to report, and then the store is not flushed.
    if (const std::string problem = Notes::Repair(prefs); !problem.empty()) {
        engine::Log::Error(StoreName(prefs) + ": " + problem, this);
        prefs.Flush();
    }
}

void SolveRewards::OnAnswerCorrect() {
    const AssetVariable* selected = selectedInstrument.Get();
    const engine::Handle<InstrumentInfo> answered = selected ? selected->ValueAs<InstrumentInfo>() : nullptr;
    const InstrumentInfo* info = answered.Get();
    if (!info)
        return;
    engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
    const bool firstSolve = !SolvedFlags::IsSolved(prefs, *info);
    // Whether this answer completes the group, judged before any wiring below runs.
    bool completes = false;
    const AssetVariable* groupVariable = selectedInstrumentGroup.Get();
    if (const InstrumentGroup* group =
            groupVariable ? groupVariable->ValueAs<InstrumentGroup>().Get() : nullptr;
        group && firstSolve) {
        const auto& list = group->Instruments();
        const bool inGroup = std::find(list.begin(), list.end(), answered) != list.end();
        // The + 1 stands for this instrument, which is not marked yet: in a group of five with
        // four solved, 4 + 1 == 5 completes it. Without the membership test, solving an instrument
        // from elsewhere would complete that group too. A repeat solve never gets here, so a
        // finished group is not announced again.
        completes = inGroup && SolvedFlags::CountSolved(prefs, *group) + 1 == group->instrumentCount();
    }
    onSolved.Invoke();
    if (firstSolve && notesPerSolve > 0) {
        Notes::Add(prefs, notesPerSolve);
        prefs.Flush();
    }
    if (completes)
        onGroupComplete.Invoke();
}

void SolveRewards::Reflect(engine::TypeBuilder<SolveRewards>& t) {
    t.Field("selectedInstrument", &SolveRewards::selectedInstrument);
    t.Field("selectedInstrumentGroup", &SolveRewards::selectedInstrumentGroup);
    t.Field("notesPerSolve", &SolveRewards::notesPerSolve);
    t.Field("onSolved", &SolveRewards::onSolved);
    t.Field("onGroupComplete", &SolveRewards::onGroupComplete);
    t.EntryPoint("OnAnswerCorrect", &SolveRewards::OnAnswerCorrect);
}

} // namespace Melodex
