// The whole road of a new player, headless, on the real content, from a fresh preference file:
// the strings from first to last, earning notes and spending them on a hint of each kind (and one
// refused), a wrong answer heard and marked before it is mended, the group's completion with its
// celebration, then the brass by ear in the listening round, the total on the main menu, and the
// collection with what was found, the by-ear badge and a tap that is heard.
#include "PlayedGame.h"
#include "src/level_selection/CollectionCell.h"
#include "src/quiz/ui/ListeningCurtain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace e2e_test;

struct Instrument {
    int tile;
    std::string letters; // its name as spelled in the boxes
};

TEST(WholeRoad, HintsVerdictsACompletedGroupTheListeningRoundAndTheCollection) {
    const std::string prefs = SeededPrefs(-1); // a first run: no progress, no notes
    Played p(prefs);
    p.ToQuiz(1);
    ASSERT_FALSE(HasFatalFailure());
    auto* mark = p.Get<Melodex::UI::VerdictMark>("Menus/Quiz/Frame/Verdict");
    auto* party = p.menus->FindByPath("Celebration")->GetComponent<Melodex::UI::Celebration>();
    ASSERT_TRUE(mark && party);
    const auto next = [&] {
        ASSERT_TRUE(p.Until([&] { return p.Showing("Results"); }));
        p.Tap("Menus/Results/Frame/Panel/Buttons/Next");
        ASSERT_TRUE(p.Until([&] { return p.Showing("Quiz"); }));
        p.Frames(10);
    };

    // The violin, as it comes: a right answer is heard among the effects and earns three notes.
    p.Spell("VIOLIN");
    EXPECT_EQ(p.Starts("right"), (std::vector<std::string>{"Effects"}));
    EXPECT_TRUE(mark->IsShown());
    EXPECT_EQ(p.Notes(), 3);
    next();

    // The guitar: the decoys go for three notes, and then a reveal is refused for want of notes.
    p.Tap("Menus/Quiz/Frame/Hints/RemoveDecoys");
    p.Frames(8);
    EXPECT_EQ(p.ShownLetters().size(), 6u) << "GUITAR's letters, no decoy";
    EXPECT_EQ(p.Notes(), 0);
    p.Tap("Menus/Quiz/Frame/Hints/Reveal");
    EXPECT_EQ(p.Boxes(), "______") << "refused: nothing moves";
    EXPECT_EQ(p.TextOf("Menus/Quiz/Frame/Hints/Message/Label"), "You need 2 notes; you have 0");
    p.Spell("GUITAR");
    EXPECT_EQ(p.Notes(), 3);
    next();

    // The cello: a reveal for two notes puts its first letter in place.
    p.Tap("Menus/Quiz/Frame/Hints/Reveal");
    p.Frames(8);
    EXPECT_EQ(p.Boxes(), "C____");
    EXPECT_EQ(p.Notes(), 1);
    p.Spell("ELLO");
    next();

    // The harp, wrong first: heard, and marked with a cross beside the red boxes; then mended.
    p.Spell("HRAP");
    EXPECT_EQ(p.Starts("wrong"), (std::vector<std::string>{"Effects"}));
    ASSERT_TRUE(mark->IsShown());
    EXPECT_EQ(p.TextOf("Menus/Quiz/Frame/Verdict/Mark/Label"), "\u2717");
    for (int box = 2; box <= 4; ++box)
        p.TapBox(box);
    EXPECT_EQ(p.Boxes(), "H___");
    p.Spell("ARP");
    EXPECT_EQ(p.TextOf("Menus/Quiz/Frame/Verdict/Mark/Label"), "\u2713");
    next();

    for (const char* name : {"VIOLA", "DOUBLEBASS", "UKULELE"}) {
        SCOPED_TRACE(name);
        p.Spell(name);
        EXPECT_FALSE(party->IsBannerShown());
        next();
    }
    // The last of the strings completes the group: the bigger burst, the banner and the fanfare.
    p.Spell("MANDOLIN");
    p.Frames(1);
    EXPECT_EQ(party->ShownNotes(), party->groupBurst);
    ASSERT_TRUE(party->IsBannerShown());
    EXPECT_EQ(p.TextOf("Celebration/Frame/Banner/Label"), "Strings complete!");
    EXPECT_EQ(p.Starts("group_complete"), (std::vector<std::string>{"Effects"}));
    EXPECT_EQ(p.Starts("right").size(), 8u);
    EXPECT_EQ(p.Notes(), 1 + 6 * 3);

    // The brass by ear: the Listen switch, the trumpet behind its curtain, heard as it arrives.
    ASSERT_TRUE(p.Until([&] { return p.Showing("Results"); }));
    p.Tap("Menus/Results/Frame/Panel/Buttons/Groups");
    ASSERT_TRUE(p.Until([&] { return p.Showing("Groups"); }));
    EXPECT_EQ(p.TextOf("Menus/Groups/Frame/GroupBar/Group1/Share"), "8/8");
    p.Tap("Menus/Groups/Frame/GroupBar/Group4");
    p.Tap("Menus/Groups/Frame/TitleBar/Listen");
    p.TapTile(1);
    ASSERT_FALSE(HasFatalFailure());
    auto* curtain = p.Get<Melodex::UI::ListeningCurtain>("Menus/Quiz");
    EXPECT_TRUE(curtain->IsDrawn());
    ASSERT_TRUE(p.Until([&] { return !p.Starts("Trumpet").empty(); }, 300)) << "the sound plays on arrival";
    EXPECT_EQ(p.Starts("Trumpet").front(), "Instruments");
    p.Spell("TRUMPET");
    ASSERT_TRUE(p.Until([&] { return !curtain->IsDrawn(); })) << "named: the curtain draws back";

    // The total on the main menu, and the collection: the strings all found, the trumpet by ear.
    ASSERT_TRUE(p.Until([&] { return p.Showing("Results"); }));
    p.Tap("Menus/Results/Frame/Panel/Buttons/Groups");
    ASSERT_TRUE(p.Until([&] { return p.Showing("Groups"); }));
    p.Tap("Menus/Groups/Frame/TitleBar/Back");
    ASSERT_TRUE(p.Until([&] { return p.Showing("MainMenu"); }));
    EXPECT_EQ(p.TextOf("Menus/MainMenu/Frame/Total"), "9 of 64 solved");
    p.Tap("Menus/MainMenu/Frame/Collection");
    ASSERT_TRUE(p.Until([&] { return p.Showing("Collection"); }));
    EXPECT_EQ(p.TextOf("Menus/Collection/Frame/Found"), "8 of 8 found");
    for (int page = 0; page < 3; ++page)
        p.Tap("Menus/Collection/Frame/Page/Next");
    EXPECT_EQ(p.TextOf("Menus/Collection/Frame/Page/Title"), "Brass");
    const auto* trumpet = p.Get<Melodex::UI::CollectionCell>("Menus/Collection/Frame/Cells/Cell1");
    EXPECT_TRUE(trumpet->IsFound());
    EXPECT_TRUE(trumpet->ShowsEarBadge());
    const std::size_t heard = p.Starts("Trumpet").size();
    p.Tap("Menus/Collection/Frame/Cells/Cell1");
    EXPECT_TRUE(p.Until([&] { return p.Starts("Trumpet").size() > heard; }, 300)) << "a found one is heard";
    p.NoLoggedProblems();
    RemoveFolderOf(prefs);
}

} // namespace
