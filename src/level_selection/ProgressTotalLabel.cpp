/*
 * Writes the catalogue-wide solved count into a Text each time Refresh is called; it keeps no
 * count of its own, so the label is as old as the last call.
 */
#include "src/level_selection/ProgressTotalLabel.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceService.h"
#include "src/quiz/SolvedFlags.h"

namespace Melodex::UI {

void ProgressTotalLabel::OnCreate() {
    if (!label)
        label = GetEntity().GetComponent<engine::Text>();
}

std::string ProgressTotalLabel::TotalText(int solved, int count) {
    return std::to_string(solved) + " of " + std::to_string(count) + " solved";
}

void ProgressTotalLabel::Refresh() {
    engine::Text* text = label.Get();
    if (!text)
        return;
    const InstrumentCatalogue* all = catalogue.Get();
    // Without a catalogue the label is blanked, so that text stored in the scene or an earlier
    // total does not stay on display.
    if (!all) {
        text->SetText("");
        return;
    }
    const engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
    text->SetText(TotalText(SolvedFlags::CountSolved(prefs, *all), all->InstrumentCount()));
}

void ProgressTotalLabel::Reflect(engine::TypeBuilder<ProgressTotalLabel>& t) {
    t.Field("catalogue", &ProgressTotalLabel::catalogue);
    t.Field("label", &ProgressTotalLabel::label);
    t.EntryPoint("Refresh", &ProgressTotalLabel::Refresh);
}

} // namespace Melodex::UI
