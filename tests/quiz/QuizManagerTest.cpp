// The quiz logic: expected answers, judging, the order of what a verdict does, progress.
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceService.h"
#include "src/quiz/QuizManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Melodex::InstrumentGroup;
using Melodex::InstrumentInfo;

// Drives the quiz logic through the shared variables it listens to, with no screen involved.
// Selecting an instrument sets the expected answer; writing the answer variable triggers judging,
// which sets the flag, raises the right or wrong signal and, for a right answer, stores progress
// under the instrument's name and flushes. The fixture's listeners write the flag and the signals
// into one journal, so a test can compare their order as plain strings. The reactions happen
// inside SetValue, so no test steps a frame.
struct QuizManagerTest : ::testing::Test {
    engine::HeadlessDriver driver;
    engine::MemoryPreferenceStore prefs;
    AssetVariable selectedInstrument{"SelectedInstrument"}, selectedGroup{"SelectedGroup"};
    BoolVariable isCorrect{"IsCorrect"};
    StringVariable answer{"Answer"};
    std::vector<std::unique_ptr<InstrumentInfo>> infos;
    std::unique_ptr<InstrumentGroup> strings, brass;
    QuizManager* quiz = nullptr;
    std::vector<std::string> journal;

    QuizManagerTest() {
        driver.GetWorld().GetService<engine::PreferenceService>().SetStore(&prefs);
        Fill(strings, {"Violin", "Double Bass", "Cello"});
        Fill(brass, {"Tuba"});
        engine::Entity* e = driver.GetWorld().CreateScene("Quiz")->CreateEntity("Quiz");
        // Kept inactive while its fields are set, so that the component finds its variables in
        // place when it is enabled below.
        e->SetActive(false);
        quiz = e->AddComponent<QuizManager>();
        quiz->selectedInstrument = &selectedInstrument;
        quiz->selectedInstrumentGroup = &selectedGroup;
        quiz->isCorrectVariable = &isCorrect;
        quiz->answerStringVariable = &answer;
        quiz->onAnswerCorrect.AddListener(engine::Callback<>::FromFunction([this] {
            // Reads the store while the signal is still running: stored=0 here means that progress
            // is written after the listeners.
            journal.push_back("correct signal, stored=" + std::to_string(prefs.GetInt(Current(), 0)));
        }));
        quiz->onAnswerWrong.AddListener(engine::Callback<>::FromFunction([this] { journal.push_back("wrong signal"); }));
        isCorrect.Register(engine::Callback<bool>::FromFunction(7, [this](bool v) {
                               journal.push_back(std::string("flag ") + (v ? "true" : "false") +
                                                 ", stored=" + std::to_string(prefs.GetInt(Current(), 0)));
                           }),
                           7);
        e->SetActive(true);
    }
    // infos owns the instruments through unique_ptr, so the pointers held by the first group stay
    // good when the vector grows for the second.
    void Fill(std::unique_ptr<InstrumentGroup>& group, std::vector<std::string> names) {
        std::vector<engine::Handle<InstrumentInfo>> list;
        for (auto& n : names) {
            infos.push_back(std::make_unique<InstrumentInfo>());
            infos.back()->instrumentName = n;
            list.emplace_back(infos.back().get());
        }
        group = std::make_unique<InstrumentGroup>("group", list);
    }
    std::string Current() const { return quiz->instrumentInfo ? quiz->instrumentInfo->instrumentName : ""; }
    void Select(std::unique_ptr<InstrumentGroup>& group, int index) {
        selectedGroup.SetValue(engine::Handle<engine::DataAsset>(group.get()));
        selectedInstrument.SetValue(engine::Handle<engine::DataAsset>(group->Instruments()[index]));
    }
};


TEST_F(QuizManagerTest, ExpectedAnswerIsTheNameWithoutSpaces) {
    Select(strings, 1);
    EXPECT_EQ(quiz->correctAnswer, "DoubleBass");
    EXPECT_EQ(quiz->currentGroup.Get(), strings.get());
}

// The expected "DoubleBass" has 10 characters; the three inputs have 1, 9 and 11, so neither flag,
// signal nor flush may follow.
TEST_F(QuizManagerTest, OnlyFullLengthAnswersAreJudged) {
    Select(strings, 1);
    for (const char* partial : {"D", "DoubleBas", "Double Bass"}) // the space makes it one too long
        answer.SetValue(partial);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(prefs.FlushCount(), 0);
}

TEST_F(QuizManagerTest, RightAnswerRunsFlagThenSignalThenStoresAndFlushes) {
    Select(strings, 1);
    answer.SetValue("dOUBLEbASS");
    EXPECT_EQ(journal, (std::vector<std::string>{"flag true, stored=0", "correct signal, stored=0"}));
    EXPECT_EQ(prefs.Flushed().GetInt("Double Bass", 0), 1) << "key as authored, flushed";
    answer.SetValue("DOUBLEBASS"); // solved again: written again
    EXPECT_EQ(prefs.FlushCount(), 2);
}

// Both wrong words have Violin's six letters, so both are judged. The flag is already false at the
// second, yet its listener must run again, and the 1 stored by the first answer must survive.
TEST_F(QuizManagerTest, WrongAnswerSetsTheFlagEveryTimeAndKeepsEarlierProgress) {
    Select(strings, 0);
    answer.SetValue("VIOLIN");
    journal.clear();
    answer.SetValue("VIOLAN");
    answer.SetValue("VIOLEN");
    EXPECT_EQ(journal, (std::vector<std::string>{"flag false, stored=1", "wrong signal", "flag false, stored=1",
                                                 "wrong signal"}));
    EXPECT_EQ(prefs.GetInt("Violin", 0), 1);
}

// The lengths agree here, 0 and 0, so length alone cannot decide: without an instrument nothing
// may be judged, or progress would be stored under an empty key.
TEST_F(QuizManagerTest, NothingIsJudgedBeforeAnInstrumentIsSelected) {
    answer.SetValue(""); // as long as the empty expected answer
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(prefs.HasKey(""));
}

TEST_F(QuizManagerTest, StoresTheJudgedInstrumentEvenWhenTheSignalMovesOn) {
    // This listener changes the selection in the middle of judging. Progress must still go to the
    // instrument that was judged, Violin, though the expected answer is by then that of Double
    // Bass.
    quiz->onAnswerCorrect.AddListener(engine::Callback<>::FromFunction([this] { quiz->SetNextInstrument(); }));
    Select(strings, 0);
    answer.SetValue("violin");
    EXPECT_EQ(prefs.GetInt("Violin", 0), 1);
    EXPECT_FALSE(prefs.HasKey("Double Bass"));
    EXPECT_EQ(quiz->correctAnswer, "DoubleBass");
}

TEST_F(QuizManagerTest, NextInstrumentFollowsTheGroupAndStopsAtItsEnd) {
    Select(strings, 1);
    quiz->SetNextInstrument();
    EXPECT_EQ(Current(), "Cello");
    quiz->SetNextInstrument();
    EXPECT_EQ(Current(), "Cello") << "the last one stays";
    // Only the instrument changes; the selected group is still strings, in which Tuba has no
    // place.
    selectedInstrument.SetValue(engine::Handle<engine::DataAsset>(brass->Instruments()[0])); // not in the group
    quiz->SetNextInstrument();
    EXPECT_EQ(Current(), "Violin") << "from outside the group: its first";
}

TEST_F(QuizManagerTest, ResetForgetsOnlyTheCurrentGroupAndFlushesOnce) {
    prefs.SetInt("Violin", 1);
    prefs.SetInt("Cello", 1);
    prefs.SetInt("Tuba", 1);
    Select(strings, 0);
    // Double Bass has no entry to forget, which must not matter; Tuba belongs to the other group
    // and stays.
    quiz->ResetProgressOnCurrentGroup();
    EXPECT_FALSE(prefs.HasKey("Violin"));
    EXPECT_FALSE(prefs.HasKey("Cello"));
    EXPECT_EQ(prefs.Flushed().GetInt("Tuba", 0), 1);
    EXPECT_EQ(prefs.FlushCount(), 1);
}

TEST_F(QuizManagerTest, KnowsTheGroupChosenBeforeItWasEnabled) {
    quiz->GetEntity().SetActive(false);
    // Chosen while the component is inactive, so it has to read the variable's current value when
    // enabled rather than wait for a change.
    selectedGroup.SetValue(engine::Handle<engine::DataAsset>(brass.get()));
    quiz->GetEntity().SetActive(true);
    prefs.SetInt("Tuba", 1);
    quiz->ResetProgressOnCurrentGroup();
    EXPECT_FALSE(prefs.HasKey("Tuba"));
}

TEST_F(QuizManagerTest, WrongKindOfAssetInTheSelectionIsAnInvalidCast) {
    // A group is a DataAsset too, so the variable accepts the handle; the error arises while a
    // listener handles the change and comes out of SetValue to the caller.
    EXPECT_THROW(selectedInstrument.SetValue(engine::Handle<engine::DataAsset>(brass.get())), engine::InvalidCastError);
}

} // namespace

namespace {

TEST(Catalogue, NewAssetsTakeTheirCreationDefaultsAndGroupsEnumerateInOrder) {
    InstrumentInfo info;
    EXPECT_EQ(info.description, "description");
    EXPECT_TRUE(info.instrumentName.empty());
    EXPECT_TRUE(info.addressableInstrumentSound.IsEmpty());
    InstrumentGroup empty;
    EXPECT_EQ(empty.GroupName(), "");
    EXPECT_EQ(empty.instrumentCount(), 0);
    EXPECT_EQ(empty.begin(), empty.end());

    // Declared before the group, which is only given pointers to them, so they are destroyed after
    // it.
    InstrumentInfo a, b, c;
    InstrumentGroup group("Three", {&a, &b, &c});
    std::vector<InstrumentInfo*> seen;
    for (const auto& i : group)
        seen.push_back(i.Get());
    EXPECT_EQ(seen, (std::vector<InstrumentInfo*>{&a, &b, &c}));
    // The group's own array, the one it enumerates (a copy would hold its elements elsewhere).
    EXPECT_EQ(group.Instruments().data(), &*group.begin()) << "the array itself";
    EXPECT_EQ(group.Instruments()[1].Get(), &b);
    EXPECT_EQ(static_cast<int>(group.Instruments().size()), group.instrumentCount());
}

} // namespace
