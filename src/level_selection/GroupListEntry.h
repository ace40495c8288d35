#pragma once
// One row of the plain list of groups that stands in for the level selection's group buttons and
// tile grid: it shows its group's name and how much of it is solved, and, chosen, selects the
// group and the group's first unsolved instrument (its first when all are solved), as the tiles
// will. Moving on to the quiz is editor wiring, after Choose.
//
//   row->Refresh();   // "Strings", "3 / 8 solved" (read from the solved flags)
//   row->Choose();    // SelectedGroup = Strings, SelectedInstrument = its first unsolved
//
// Stored fields (scene files): group (InstrumentGroup asset), selectedGroup, selectedInstrument
// (AssetVariable assets), nameLabel, progressLabel (Text components of the same scene).
// Entry points: Refresh, Choose.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "quiz/InstrumentGroup.h"
#include "shared_state/AssetVariable.h"

#include <string>

namespace Melodex::UI {

class GroupListEntry : public engine::Component {
public:
    engine::Handle<InstrumentGroup> group;
    engine::Handle<AssetVariable> selectedGroup;
    engine::Handle<AssetVariable> selectedInstrument;
    engine::Handle<engine::Text> nameLabel;
    engine::Handle<engine::Text> progressLabel;

    void Refresh();
    void Choose();

    // "3 / 8 solved", "All 8 solved", "8 to find".
    static std::string ProgressText(int solved, int total);

    static void Reflect(engine::TypeBuilder<GroupListEntry>& t);

protected:
    void OnStart() override { Refresh(); }
};

} // namespace Melodex::UI
