// The quiz core on the real catalogue and the real first scene: select through the variables,
// type letter by letter, see the verdict, the events and the stored flag, also after a restart.
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/Utf16.h"
#include "src/quiz/InstrumentDescription.h"
#include "src/quiz/InstrumentGroup.h"
#include "src/quiz/InstrumentInfo.h"
#include "src/shared_state/AssetVariable.h"
#include "src/shared_state/BoolVariable.h"
#include "src/shared_state/GameEvent.h"
#include "src/shared_state/StringVariable.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Plays the quiz through its shared assets, not its screens: a test sets the selected group, the
// instrument and the answer string, then reads back the raised events, the verdict variable and
// the preference store. EventLog keeps the names of the events it is registered for in the order
// they were raised, so a test can tell both which verdict came and how often. The catalogue tests
// walk the content folders on disk and load each entry by its file name, so a new asset is picked
// up without being listed here.
struct EventLog : IBaseGameEventListener {
    std::vector<std::string> raised;
    void OnEventRaised(GameEvent* e) override { raised.push_back(e->GetName()); }
};

TEST(QuizCore, RealCatalogueAndSceneJudgeTypedAnswersAndRememberTheSolvedOnes) {
    const std::string prefsFile = FreshPrefsFile();
    {
        // Lives only inside this block: the game must have closed before the second one below
        // opens the same file.
        TestGame game(prefsFile);
        ASSERT_NE(game.LoadScene("scenes/main.scene.json"), nullptr);
        auto* group = game.Asset<Melodex::InstrumentGroup>("catalogue/groups/01_Strings.asset.json");
        auto* selectedGroup = game.Asset<AssetVariable>("variables/SelectedGroup.asset.json");
        auto* selected = game.Asset<AssetVariable>("variables/SelectedInstrument.asset.json");
        auto* answer = game.Asset<StringVariable>("variables/AnswerString.asset.json");
        auto* isCorrect = game.Asset<BoolVariable>("variables/IsCorrect.asset.json");
        EventLog events;
        game.Asset<GameEvent>("events/AnswerCorrect.asset.json")->Register(&events);
        game.Asset<GameEvent>("events/AnswerWrong.asset.json")->Register(&events);
        ASSERT_GE(group->instrumentCount(), 6);

        selectedGroup->SetValue(engine::Handle<engine::DataAsset>(group));
        const auto doubleBass = std::find_if(
            group->begin(), group->end(), [](const auto& i) { return i->instrumentName == "Double Bass"; });
        ASSERT_NE(doubleBass, group->end());
        selected->SetValue(engine::Handle<engine::DataAsset>(*doubleBass));

        std::string typed;
        // Ten letters, like DOUBLEBASS without its space, and wrong only in the last: nothing may
        // be judged at lengths 1 to 9, and the tenth brings the verdict.
        for (char c : std::string("DOUBLEBASZ")) {
            typed += c;
            answer->SetValue(typed);
            if (typed.size() < 10) {
                EXPECT_TRUE(events.raised.empty()) << "judged early at " << typed;
            }
        }
        // Compares the whole list, so a second event would fail too. No frame is stepped since the
        // last letter: the verdict has to come within SetValue.
        EXPECT_EQ(events.raised, (std::vector<std::string>{"AnswerWrong"}));
        EXPECT_FALSE(isCorrect->Value());
        EXPECT_FALSE(game.prefs.HasKey("Double Bass"));

        // Replaces the wrong answer in one go. AnswerWrong is still first in the log, hence the
        // look at its last entry only.
        answer->SetValue("DOUBLEBASS");
        EXPECT_EQ(events.raised.back(), "AnswerCorrect");
        EXPECT_TRUE(isCorrect->Value());
        EXPECT_EQ(game.prefs.GetInt("Double Bass", 0), 1);
        game.driver.StepFrames(3);
    }
    // A restart reads the flag back from the file.
    TestGame again(prefsFile);
    // The default is 0, so a 1 can only have come from the file.
    EXPECT_EQ(again.prefs.GetInt("Double Bass", 0), 1);
    EXPECT_FALSE(again.prefs.HasKey("Violin"));
}

TEST(QuizCore, EveryCatalogueAssetLoadsWithoutAnError) {
    // Made before the game, so that messages from building it count as well as those from loading
    // assets.
    engine::LogCapture log;
    TestGame game(FreshPrefsFile());
    int instruments = 0, groups = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ContentFolder() + "/catalogue/groups")) {
        auto* group =
            game.Asset<Melodex::InstrumentGroup>("catalogue/groups/" + entry.path().filename().string());
        ++groups;
        // A group that did not load adds no instruments, and the loop goes on to the rest.
        instruments += group ? group->instrumentCount() : 0;
    }
    // Lower bounds let the catalogue grow, while an empty folder cannot pass.
    EXPECT_GE(groups, 6);
    EXPECT_GE(instruments, 40);
    for (const auto& e : log.Entries())
        ADD_FAILURE() << e.message;
}

// Every description the catalogue holds, blanked, names its instrument nowhere (in any case, as
// any word's start), and none starts or ends with white space.
TEST(QuizCore, NoBlankedDescriptionNamesItsInstrument) {
    TestGame game(FreshPrefsFile());
    int checked = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(ContentFolder() + "/catalogue/instruments")) {
        auto* info =
            game.Asset<Melodex::InstrumentInfo>("catalogue/instruments/" + entry.path().filename().string());
        ASSERT_NE(info, nullptr) << entry.path();
        ++checked;
        EXPECT_EQ(Melodex::InstrumentDescription::Full(info->description), info->description)
            << info->instrumentName << ": white space at an end";
        // Both sides are upper-cased the same way, which makes the search below blind to case.
        const std::u16string blanked = engine::ToUpperInvariant(engine::ToUtf16(
            Melodex::InstrumentDescription::WithNameBlanked(info->description, info->instrumentName)));
        std::u16string name = engine::ToUpperInvariant(engine::ToUtf16(info->instrumentName));
        for (size_t space = name.find(u' '); space != std::u16string::npos; space = name.find(u' '))
            name[space] = u'\n'; // each word alone
        size_t from = 0;
        // "Double Bass" has 11 characters: the first word is 0 to 6, the next starts at 7 and ends
        // at 11, then from is 12 and the loop stops. An empty word, as from two spaces in a row,
        // is found at 0 and fails the test.
        while (from <= name.size()) {
            // After the last word find gives npos, the largest size_t, so min falls back to the
            // name's end.
            const size_t end = std::min(name.find(u'\n', from), name.size());
            const std::u16string word = name.substr(from, end - from);
            EXPECT_EQ(blanked.find(word), std::u16string::npos)
                << info->instrumentName << " still shows " << engine::ToUtf8(word);
            from = end + 1;
        }
    }
    // An exact count: adding or removing an instrument means changing this number.
    EXPECT_EQ(checked, 64);
}

} // namespace
