#pragma once
// The collection: every instrument of the catalogue, a page a group, on a fixed pool of cells.
// A found (solved) instrument shows its icon and name and plays its sound on a tap; one not found
// yet shows "???" over its black silhouette; one named in the listening round wears an ear badge.
// The page shows its group's name and how many of it are found; PreviousPage and NextPage turn
// the pages (round from the last to the first), and the total over the catalogue is shown too.
//
//   screen->Initialize();   // the screen's show signal: the page on display, refreshed
//   screen->NextPage();     // the next group's page
//
// The cells are never made or destroyed: a group's instruments fill the first cells, the rest are
// deactivated. A group larger than the pool shows its first cells' worth (the content check holds
// every group to the level selection's pool, which this one matches).
//
// Stored fields (scene files): catalogue (an InstrumentCatalogue asset), cells (array of
// CollectionCell components, in grid order), pageTitle, pageCount, total (Text components), all of
// the same scene. Entry points: Initialize, PreviousPage, NextPage.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "src/level_selection/CollectionCell.h"
#include "src/quiz/InstrumentCatalogue.h"

#include <string>
#include <vector>

namespace Melodex::UI {

class CollectionScreen : public engine::Component {
public:
    engine::Handle<InstrumentCatalogue> catalogue;
    std::vector<engine::Handle<CollectionCell>> cells;
    engine::Handle<engine::Text> pageTitle; // the group's name
    engine::Handle<engine::Text> pageCount; // "3 of 8 found"
    engine::Handle<engine::Text> total;     // "23 of 64 found"

    void Initialize();
    void PreviousPage();
    void NextPage();
    int Page() const { return page_; }
    int PageCount() const; // the catalogue's groups

    static std::string FoundText(int found, int count); // "3 of 8 found"

    static void Reflect(engine::TypeBuilder<CollectionScreen>& t);

private:
    void ShowPage();

    int page_ = 0;
};

} // namespace Melodex::UI
