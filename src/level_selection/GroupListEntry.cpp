/*
 * Fills two texts from one instrument group and, when chosen, publishes that group and one of its
 * instruments through two shared variables. The solved count and the instrument to publish are
 * both read from the world's preference store on each call, so the texts show the state of the
 * last Refresh and not of later progress.
 */
#include "level_selection/GroupListEntry.h"

#include "engine/core/World.h"
#include "engine/prefs/PreferenceService.h"
#include "quiz/SolvedFlags.h"

namespace Melodex::UI {

std::string GroupListEntry::ProgressText(int solved, int total) {
    // The total > 0 test keeps an empty group out of this branch: 0 of 0 gives "0 to find", not
    // "All 0 solved".
    if (total > 0 && solved >= total)
        return "All " + std::to_string(total) + " solved";
    if (solved <= 0)
        return std::to_string(total) + " to find";
    return std::to_string(solved) + " / " + std::to_string(total) + " solved";
}

void GroupListEntry::Refresh() {
    const InstrumentGroup* g = group.Get();
    if (!g)
        return;
    if (engine::Text* name = nameLabel.Get())
        name->SetText(g->GroupName());
    if (engine::Text* progress = progressLabel.Get()) {
        const engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
        progress->SetText(ProgressText(SolvedFlags::CountSolved(prefs, *g), g->instrumentCount()));
    }
}

void GroupListEntry::Choose() {
    InstrumentGroup* g = group.Get();
    if (!g)
        return;
    if (AssetVariable* v = selectedGroup.Get())
        v->SetValue(engine::Handle<engine::DataAsset>(g));
    InstrumentInfo* first = SolvedFlags::FirstUnsolved(engine::PreferenceService::Of(GetWorld()), *g);
    // FirstUnsolved may yield null; selectedInstrument then keeps its value, although the group
    // has already been set.
    if (AssetVariable* v = selectedInstrument.Get(); v && first)
        v->SetValue(engine::Handle<engine::DataAsset>(first));
}

void GroupListEntry::Reflect(engine::TypeBuilder<GroupListEntry>& t) {
    t.Field("group", &GroupListEntry::group);
    t.Field("selectedGroup", &GroupListEntry::selectedGroup);
    t.Field("selectedInstrument", &GroupListEntry::selectedInstrument);
    t.Field("nameLabel", &GroupListEntry::nameLabel);
    t.Field("progressLabel", &GroupListEntry::progressLabel);
    t.EntryPoint("Refresh", &GroupListEntry::Refresh);
    t.EntryPoint("Choose", &GroupListEntry::Choose);
}

} // namespace Melodex::UI
