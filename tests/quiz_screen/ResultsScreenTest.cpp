// The results screen: title, trimmed description, and the next button unless the instrument is the
// group's last.
#include "src/quiz/ui/ResultsScreen.h"
#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "src/quiz/InstrumentGroup.h"
#include "src/quiz/InstrumentInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Sets up a results screen with its labels, its next button and the two selection variables, and
// lets each test build a group and choose an instrument. Initialize is what carries the selection
// to the screen, so a test calls Select first and checks the labels and the button afterwards. The
// fixture owns the instruments and the group; the variables and the screen only refer to them.
struct ResultsScreenTest : ::testing::Test {
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("Results");
    engine::Entity* next = scene->CreateEntity("Next");
    engine::Text* title = scene->CreateEntity("Title")->AddComponent<engine::Text>();
    engine::Text* description = scene->CreateEntity("Description")->AddComponent<engine::Text>();
    AssetVariable selected{"SelectedInstrument"};
    AssetVariable selectedGroup{"SelectedGroup"};
    ResultsScreen* screen = scene->CreateEntity("Screen")->AddComponent<ResultsScreen>();
    std::vector<std::unique_ptr<Melodex::InstrumentInfo>> instruments;
    std::unique_ptr<Melodex::InstrumentGroup> group;

    ResultsScreenTest() {
        screen->selectedInstrument = &selected;
        screen->currentSelectedInstrumentGroup = &selectedGroup;
        screen->nextButton = next;
        screen->instrumentNameTM = title;
        screen->instrumentDescTM = description;
    }

    // Creates one instrument per name, in order, so that the index given to Select is also the
    // place in the group. The description is built from the name, which lets a test work out the
    // expected text.
    void MakeGroup(std::vector<std::string> names) {
        std::vector<Melodex::InstrumentGroup::Instrument> list;
        for (auto& name : names) {
            auto info = std::make_unique<Melodex::InstrumentInfo>();
            info->instrumentName = name;
            info->description = name + " is an instrument.";
            list.emplace_back(info.get());
            // Ownership moves only after the pointer has gone into the list. The instrument itself
            // stays where it is, so that pointer remains good.
            instruments.push_back(std::move(info));
        }
        group = std::make_unique<Melodex::InstrumentGroup>("Group", std::move(list));
        selectedGroup.SetValue(engine::Handle<engine::DataAsset>(group.get()));
    }
    // Changes the variable alone; the screen shows the new instrument once Initialize is called.
    // The index must be within the instruments made so far.
    void Select(std::size_t index) {
        selected.SetValue(engine::Handle<engine::DataAsset>(instruments[index].get()));
    }
};

TEST_F(ResultsScreenTest, ShowsTheNextButtonForEveryInstrumentButTheGroupsLast) {
    MakeGroup({"Violin", "Double Bass", "Harp"});
    const bool expected[] = {true, true, false};
    for (std::size_t i = 0; i < 3; ++i) {
        next->SetActive(!expected[i]); // the opposite, so that the screen must change it
        Select(i);
        screen->Initialize();
        EXPECT_EQ(title->GetText(), instruments[i]->instrumentName);
        EXPECT_EQ(description->GetText(), instruments[i]->instrumentName + " is an instrument.");
        EXPECT_EQ(next->IsActiveSelf(), expected[i]) << instruments[i]->instrumentName;
    }
}

TEST_F(ResultsScreenTest, AGroupOfOneNeverOffersANextInstrument) {
    // The one instrument is first and last at once, and being last decides.
    MakeGroup({"Theremin"});
    Select(0);
    screen->Initialize();
    EXPECT_FALSE(next->IsActiveSelf());
}

TEST_F(ResultsScreenTest, ComparesNamesExactlySoThatOnlyTheSameSpellingCountsAsTheLast) {
    MakeGroup({"Bass Drum", "bass drum"}); // differ only in case: the first is not the last
    // A comparison that ignored case would take this first drum for the last one and hide the
    // button.
    Select(0);
    screen->Initialize();
    EXPECT_TRUE(next->IsActiveSelf());
}

TEST_F(ResultsScreenTest, TheDescriptionShowsTrimmedAndAnEmptyOneShowsNothing) {
    MakeGroup({"Oboe"});
    // Pairs of stored text and text shown: the empty string, nothing but white space, and white
    // space at both ends. The spaces between the words of the third must stay.
    const char* cases[][2] = {{"", ""}, {" \t\n", ""}, {"  Oboe is a reed.\n", "Oboe is a reed."}};
    for (const auto& c : cases) {
        instruments[0]->description = c[0];
        Select(0);
        screen->Initialize();
        EXPECT_EQ(description->GetText(), c[1]) << "[" << c[0] << "]";
    }
}

TEST_F(ResultsScreenTest, AnAssetOfAnotherKindInTheGroupVariableIsAnInvalidCast) {
    MakeGroup({"Oboe"});
    Select(0);
    // The variable takes any data asset, so an instrument fits into it; the mismatch shows only
    // when the screen asks for a group.
    selectedGroup.SetValue(engine::Handle<engine::DataAsset>(instruments[0].get()));
    EXPECT_THROW(screen->Initialize(), engine::InvalidCastError);
}

TEST_F(ResultsScreenTest, WithNoInstrumentSelectedNothingChanges) {
    MakeGroup({"Oboe", "Flute"});
    // A group is set but Select is not called. The marked title and the hidden button would both
    // change if the screen went on, as Oboe is not the group's last.
    title->SetText("before");
    next->SetActive(false);
    screen->Initialize();
    EXPECT_EQ(title->GetText(), "before");
    EXPECT_FALSE(next->IsActiveSelf());
}

} // namespace
