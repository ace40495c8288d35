// The quiz screen's title: the group with the instrument's place in it, and the instrument's name
// only once it is solved.
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/ui/Text.h"
#include "src/quiz/InstrumentGroup.h"
#include "src/quiz/InstrumentInfo.h"
#include "src/quiz/SolvedFlags.h"
#include "src/quiz/ui/QuizTitleBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Melodex::UI::QuizTitleBar;

// Builds a group of three, selects the second and reads the title bar's two labels as the verdict
// changes. Refresh writes the labels for the current selection, while a later right verdict
// replaces the question marks without another Refresh. The third instrument is marked solved in
// the preferences before it is selected, so its name shows without any verdict.
TEST(QuizTitleBar, NamesTheGroupThePlaceAndTheInstrumentOnceItIsSolved) {
    engine::HeadlessDriver driver;
    engine::MemoryPreferenceStore prefs;
    driver.GetWorld().GetService<engine::PreferenceService>().SetStore(&prefs);
    std::vector<std::unique_ptr<Melodex::InstrumentInfo>> instruments;
    std::vector<Melodex::InstrumentGroup::Instrument> list;
    for (const char* name : {"Oboe", "English Horn", "Bassoon"}) {
        instruments.push_back(std::make_unique<Melodex::InstrumentInfo>());
        instruments.back()->instrumentName = name;
        // The list points at instruments owned by the vector above; moving the owners when that
        // vector grows does not move the instruments.
        list.emplace_back(instruments.back().get());
    }
    Melodex::InstrumentGroup group("Woodwinds", list);
    AssetVariable selectedGroup, selectedInstrument;
    BoolVariable isCorrect;
    selectedGroup.SetValue(engine::Handle<engine::DataAsset>(&group));
    selectedInstrument.SetValue(engine::Handle<engine::DataAsset>(instruments[1].get()));

    engine::Scene* scene = driver.GetWorld().CreateScene("Quiz");
    auto* groupLabel = scene->CreateEntity("Group")->AddComponent<engine::Text>();
    auto* nameLabel = scene->CreateEntity("Instrument")->AddComponent<engine::Text>();
    auto* bar = scene->CreateEntity("TitleBar")->AddComponent<QuizTitleBar>();
    bar->selectedGroup = &selectedGroup;
    bar->selectedInstrument = &selectedInstrument;
    bar->isAnswerCorrect = &isCorrect;
    bar->groupLabel = groupLabel;
    bar->instrumentLabel = nameLabel;
    driver.Step(); // it follows the verdict from its first frame

    bar->Refresh();
    // The place is the index in the group plus one: index 1 of three reads 2 of 3. The two escaped
    // bytes are a middle dot in UTF-8.
    EXPECT_EQ(groupLabel->GetText(), "Woodwinds \xC2\xB7 2 of 3");
    EXPECT_EQ(nameLabel->GetText(), "???") << "the title never gives the answer away";
    // A wrong verdict must not name the instrument either.
    isCorrect.SetValue(false);
    EXPECT_EQ(nameLabel->GetText(), "???");
    isCorrect.SetValue(true);
    EXPECT_EQ(nameLabel->GetText(), "English Horn");

    // The flag goes straight into the store that the preference service was given above.
    Melodex::SolvedFlags::MarkSolved(prefs, *instruments[2]);
    selectedInstrument.SetValue(engine::Handle<engine::DataAsset>(instruments[2].get()));
    bar->Refresh();
    EXPECT_EQ(groupLabel->GetText(), "Woodwinds \xC2\xB7 3 of 3");
    EXPECT_EQ(nameLabel->GetText(), "Bassoon") << "solved before: named";
    // The store is declared after the driver and so is destroyed before it; the service has to let
    // go of it first.
    driver.GetWorld().GetService<engine::PreferenceService>().SetStore(nullptr);
}

} // namespace
