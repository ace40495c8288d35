// The plain list of groups: each row names its group and its progress, and leads into the group's
// first unsolved instrument; the solved flags it reads are the quiz logic's.
#include "GameTypes.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/ui/Ui.h"
#include "level_selection/GroupListEntry.h"
#include "quiz/SolvedFlags.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Melodex::InstrumentGroup;
using Melodex::InstrumentInfo;
using Melodex::SolvedFlags;
using Melodex::UI::GroupListEntry;

// Checks the solved flags and the group list row against small catalogues of named instruments.
// The flags are integers in a preference store, keyed by instrument name, and the row turns them
// into a progress text and a choice of instrument. The row test wires an inactive entity, switches
// it on and steps a frame before it reads the labels; choosing then writes the group and the
// instrument into two shared variables. Catalogue owns the instruments and must outlive whatever
// points at them.
struct Catalogue {
    std::vector<std::unique_ptr<InstrumentInfo>> instruments;
    std::unique_ptr<InstrumentGroup> group;
    explicit Catalogue(std::vector<const char*> names) {
        std::vector<InstrumentGroup::Instrument> list;
        for (const char* name : names) {
            instruments.push_back(std::make_unique<InstrumentInfo>());
            instruments.back()->instrumentName = name;
            // The group gets plain pointers. Each instrument has its own allocation, so these stay
            // valid when the vector grows.
            list.emplace_back(instruments.back().get());
        }
        group = std::make_unique<InstrumentGroup>("Brass", list);
    }
    InstrumentInfo* At(int i) { return instruments[static_cast<std::size_t>(i)].get(); }
};

TEST(SolvedFlags, AnInstrumentIsSolvedWhenItsNameHoldsExactlyOne) {
    engine::MemoryPreferenceStore prefs;
    Catalogue c({"Trumpet", "French Horn", "Tuba"});
    EXPECT_EQ(SolvedFlags::FirstUnsolved(prefs, *c.group), c.At(0));
    SolvedFlags::MarkSolved(prefs, *c.At(0));
    EXPECT_EQ(prefs.GetInt("Trumpet", 0), 1);
    prefs.SetInt("French Horn", 2); // not the value the quiz writes
    EXPECT_FALSE(SolvedFlags::IsSolved(prefs, *c.At(1)));
    EXPECT_EQ(SolvedFlags::CountSolved(prefs, *c.group), 1);
    EXPECT_EQ(SolvedFlags::FirstUnsolved(prefs, *c.group), c.At(1));
    SolvedFlags::MarkSolved(prefs, *c.At(1));
    SolvedFlags::MarkSolved(prefs, *c.At(2));
    EXPECT_EQ(SolvedFlags::FirstUnsolved(prefs, *c.group), c.At(0)) << "all solved: the first again";
    SolvedFlags::Forget(prefs, *c.At(0));
    EXPECT_FALSE(prefs.HasKey("Trumpet"));
    const InstrumentGroup empty("Empty", {});
    EXPECT_EQ(SolvedFlags::FirstUnsolved(prefs, empty), nullptr);
}

TEST(GroupListEntry, SaysHowMuchIsSolved) {
    // Three wordings: none solved, some solved, all solved.
    EXPECT_EQ(GroupListEntry::ProgressText(0, 8), "8 to find");
    EXPECT_EQ(GroupListEntry::ProgressText(3, 8), "3 / 8 solved");
    EXPECT_EQ(GroupListEntry::ProgressText(8, 8), "All 8 solved");
}

TEST(GroupListEntry, ShowsItsGroupAndChoosingItSelectsTheFirstUnsolvedInstrument) {
    RegisterGameTypes();
    engine::HeadlessDriver driver;
    engine::World& world = driver.GetWorld();
    engine::MemoryPreferenceStore prefs;
    world.GetService<engine::PreferenceService>().SetStore(&prefs);
    Catalogue c({"Trumpet", "French Horn", "Tuba"});
    // Solved before the row is filled, so the text starts at 1 / 3 and Choose has to skip the
    // Trumpet for the French Horn.
    SolvedFlags::MarkSolved(prefs, *c.At(0));
    AssetVariable selectedGroup, selectedInstrument;

    engine::Scene* scene = world.CreateScene("List");
    engine::Entity* row = scene->CreateEntity("Row");
    // Inactive while it is wired, so that nothing the row does on becoming active can meet an
    // unset field.
    row->SetActive(false);
    auto* name = scene->CreateEntity("Name", row)->AddComponent<engine::Text>();
    auto* progress = scene->CreateEntity("Progress", row)->AddComponent<engine::Text>();
    auto* entry = row->AddComponent<GroupListEntry>();
    entry->group = c.group.get();
    entry->selectedGroup = &selectedGroup;
    entry->selectedInstrument = &selectedInstrument;
    entry->nameLabel = name;
    entry->progressLabel = progress;
    row->SetActive(true);
    driver.Step(); // its first frame fills it
    EXPECT_EQ(name->GetText(), "Brass");
    EXPECT_EQ(progress->GetText(), "1 / 3 solved");

    entry->Choose();
    EXPECT_EQ(selectedGroup.ValueAs<InstrumentGroup>().Get(), c.group.get());
    EXPECT_EQ(selectedInstrument.ValueAs<InstrumentInfo>().Get(), c.At(1));
    SolvedFlags::MarkSolved(prefs, *c.At(1));
    // The store is changed behind the row's back here; Refresh counts the flags again, taking 1 /
    // 3 to 2 / 3.
    entry->Refresh();
    EXPECT_EQ(progress->GetText(), "2 / 3 solved");
    // The store is declared after the driver and so is destroyed before it; the world has to let
    // go of the pointer first.
    world.GetService<engine::PreferenceService>().SetStore(nullptr);
}

} // namespace
