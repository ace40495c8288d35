/*
 * Draws one instrument group at a time onto the cells and turns between groups with wrap-around.
 * Each entry point leads to ShowPage, which reads the catalogue and the solved and heard flags
 * afresh, so the page index is the only state kept between calls and progress made elsewhere
 * appears at the next refresh.
 */
#include "src/level_selection/CollectionScreen.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceService.h"
#include "src/quiz/SolvedFlags.h"

namespace Melodex::UI {

int CollectionScreen::PageCount() const {
    const InstrumentCatalogue* all = catalogue.Get();
    return all ? static_cast<int>(all->Groups().size()) : 0;
}

std::string CollectionScreen::FoundText(int found, int count) {
    return std::to_string(found) + " of " + std::to_string(count) + " found";
}

void CollectionScreen::Initialize() {
    ShowPage();
}

void CollectionScreen::PreviousPage() {
    const int pages = PageCount();
    if (pages == 0)
        return;
    // Adding pages first keeps the left side of % from going negative: with 8 pages, page 0 gives
    // (0 + 8 - 1) % 8 = 7.
    page_ = (page_ + pages - 1) % pages;
    ShowPage();
}

void CollectionScreen::NextPage() {
    const int pages = PageCount();
    if (pages == 0)
        return;
    page_ = (page_ + 1) % pages;
    ShowPage();
}

void CollectionScreen::ShowPage() {
    const InstrumentCatalogue* all = catalogue.Get();
    const int pages = PageCount();
    // Guards the index into Groups() below; without any group page_ falls back to 0 and group
    // stays null.
    if (page_ >= pages)
        page_ = 0;
    const InstrumentGroup* group =
        pages > 0 ? all->Groups()[static_cast<std::size_t>(page_)].Get() : nullptr;
    const engine::PreferenceStore& prefs = engine::PreferenceService::Of(GetWorld());
    const int count = group ? group->instrumentCount() : 0;
    int found = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        CollectionCell* cell = cells[i].Get();
        if (!cell)
            continue;
        // Without a group count is 0, so each cell is switched off and the loop never reaches the
        // group pointer.
        const bool used = static_cast<int>(i) < count;
        cell->GetEntity().SetActive(used);
        if (!used)
            continue;
        const engine::Handle<InstrumentInfo>& instrument = group->Instruments()[i];
        // An empty slot in the group still takes up a cell, shown as not found; the test also
        // keeps a null handle from being dereferenced.
        const bool solved = instrument && SolvedFlags::IsSolved(prefs, *instrument);
        cell->Show(instrument, solved, instrument && SolvedFlags::IsHeard(prefs, *instrument));
    }
    // Counted from the group and not in the loop, so the number does not depend on how many cells
    // there are.
    if (group)
        found = SolvedFlags::CountSolved(prefs, *group);
    if (engine::Text* title = pageTitle.Get())
        title->SetText(group ? group->GroupName() : std::string());
    if (engine::Text* label = pageCount.Get())
        label->SetText(group ? FoundText(found, count) : std::string());
    if (engine::Text* label = total.Get())
        label->SetText(all ? FoundText(SolvedFlags::CountSolved(prefs, *all), all->InstrumentCount()) : std::string());
}

void CollectionScreen::Reflect(engine::TypeBuilder<CollectionScreen>& t) {
    t.Field("catalogue", &CollectionScreen::catalogue);
    t.Field("cells", &CollectionScreen::cells);
    t.Field("pageTitle", &CollectionScreen::pageTitle);
    t.Field("pageCount", &CollectionScreen::pageCount);
    t.Field("total", &CollectionScreen::total);
    t.EntryPoint("Initialize", &CollectionScreen::Initialize);
    t.EntryPoint("PreviousPage", &CollectionScreen::PreviousPage);
    t.EntryPoint("NextPage", &CollectionScreen::NextPage);
}

} // namespace Melodex::UI
