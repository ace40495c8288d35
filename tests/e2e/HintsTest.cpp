// The quiz's hints, notes, verdict sounds and marks, and celebrations, on the real content, played
// headless with a finger: notes earned by a first solve, each hint's effect and its refusal, the
// verdict's clip in the audio device's record and its mark beside the boxes, the notes flying on a
// solve and the banner, the bigger burst and the fanfare when the solve completes its group.
#include "PlayedGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace e2e_test;

TEST(Hints, AFirstSolveEarnsThreeNotesShownInTheQuizAndASecondSolveNone) {
    const std::string prefs = SeededPrefs(-1);
    {
        Played p(prefs);
        p.ToQuiz(1);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(p.TextOf("Menus/Quiz/Frame/Notes/Label"), "\u266a 0 notes");
        EXPECT_EQ(p.TextOf("Menus/Quiz/Frame/Hints/Reveal/Cost"), "\u266a 2");
        EXPECT_EQ(p.TextOf("Menus/Quiz/Frame/Hints/RemoveDecoys/Cost"), "\u266a 3");
        p.Spell("VIOLIN");
        ASSERT_TRUE(p.Until([&] { return p.Showing("Results"); }));
        EXPECT_EQ(p.Notes(), 3);
        EXPECT_EQ(p.TextOf("Menus/Quiz/Frame/Notes/Label"), "\u266a 3 notes");
        // The same instrument again, from the level selection: solved before, it earns nothing.
        p.Tap("Menus/Results/Frame/Panel/Buttons/Groups");
        p.TapTile(1);
        ASSERT_FALSE(HasFatalFailure());
        p.Spell("VIOLIN");
        ASSERT_TRUE(p.Until([&] { return p.Showing("Results"); }));
        EXPECT_EQ(p.Notes(), 3);
        p.NoLoggedProblems();
    }
    engine::FilePreferenceStore again(prefs);
    EXPECT_EQ(again.GetInt(Melodex::Notes::kKey, -1), 3) << "kept in the preference file";
    RemoveFolderOf(prefs);
}

// Reveal a letter on the violin, from the letters placed by hand, cost 2 notes each time.
TEST(Hints, RevealPutsTheRightLetterIntoTheFirstEmptyBox) {
    struct Case {
        const char* placed;   // tapped by hand first
        int takeBack;         // then this box tapped (0: none)
        const char* expected; // after one reveal
    } cases[] = {
        {"", 0, "V_____"},       {"VI", 0, "VIO___"},
        {"VIOL", 2, "VIOL__"},   // the gap left by a letter taken back is the first empty box
        {"VO", 0, "VI____"},     // the O is wrong there: it comes back, and the box takes the I
        {"VIOLNI", 0, "VIOLI_"}, // a wrong answer on display: its first wrong letter comes back first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("placed ") + c.placed);
        const std::string prefs = SeededPrefs(5);
        {
            Played p(prefs);
            p.ToQuiz(1);
            ASSERT_FALSE(HasFatalFailure());
            p.Spell(c.placed);
            if (c.takeBack)
                p.TapBox(c.takeBack);
            p.Tap("Menus/Quiz/Frame/Hints/Reveal");
            p.Frames(8);
            EXPECT_EQ(p.Boxes(), c.expected);
            EXPECT_EQ(p.Notes(), 3);
            EXPECT_FALSE(p.Get<Melodex::UI::HintPanel>("Menus/Quiz/Frame/Hints")->IsMessageShown());
            p.NoLoggedProblems();
        }
        EXPECT_EQ(engine::FilePreferenceStore(prefs).GetInt(Melodex::Notes::kKey, -1), 3) << "paid and kept";
        RemoveFolderOf(prefs);
    }
}

TEST(Hints, RevealsFinishTheAnswerWhichIsJudgedAndItsSolvePays) {
    const std::string prefs = SeededPrefs(12);
    Played p(prefs);
    p.ToQuiz(1);
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 6; ++i) {
        p.Tap("Menus/Quiz/Frame/Hints/Reveal");
        p.Frames(8);
    }
    EXPECT_EQ(p.Boxes(), "VIOLIN");
    ASSERT_TRUE(p.Until([&] { return p.Showing("Results"); }));
    EXPECT_TRUE(p.game.Asset<BoolVariable>("variables/IsCorrect.asset.json")->Value());
    EXPECT_EQ(p.game.prefs.GetInt("Violin", 0), 1) << "solved as if typed";
    EXPECT_EQ(p.Notes(), 12 - 6 * 2 + 3);
    RemoveFolderOf(prefs);
}

TEST(Hints, EachHintIsRefusedWithItsReasonWhenTooFewNotesOrNothingToDo) {
    const std::string prefs = SeededPrefs(1);
    Played p(prefs);
    p.ToQuiz(1);
    ASSERT_FALSE(HasFatalFailure());
    auto* hints = p.Get<Melodex::UI::HintPanel>("Menus/Quiz/Frame/Hints");
    auto* reveal = p.Get<engine::CanvasGroup>("Menus/Quiz/Frame/Hints/Reveal");
    auto* remove = p.Get<engine::CanvasGroup>("Menus/Quiz/Frame/Hints/RemoveDecoys");
    EXPECT_LT(reveal->GetAlpha(), 1.0f) << "looks refused";
    EXPECT_LT(remove->GetAlpha(), 1.0f);
    const std::size_t shown = p.ShownLetters().size();

    p.Tap("Menus/Quiz/Frame/Hints/Reveal");
    EXPECT_TRUE(hints->IsMessageShown());
    EXPECT_EQ(p.TextOf("Menus/Quiz/Frame/Hints/Message/Label"), "You need 2 notes; you have 1");
    p.Tap("Menus/Quiz/Frame/Hints/RemoveDecoys");
    EXPECT_EQ(p.TextOf("Menus/Quiz/Frame/Hints/Message/Label"), "You need 3 notes; you have 1");
    EXPECT_EQ(p.Boxes(), "______");
    EXPECT_EQ(p.ShownLetters().size(), shown);
    EXPECT_EQ(p.Notes(), 1);
    // The message goes by itself after its time, or with the next letter placed.
    EXPECT_TRUE(p.Until([&] { return !hints->IsMessageShown(); }, 60 * 3));
    p.Tap("Menus/Quiz/Frame/Hints/Reveal");
    EXPECT_TRUE(hints->IsMessageShown());
    p.TapLetter('V');
    EXPECT_FALSE(hints->IsMessageShown()) << "it was about the letters before this one";

    // Solved, nothing is left to reveal: refused for that, and nothing paid.
    p.game.prefs.SetInt(Melodex::Notes::kKey, 10);
    p.Spell("IOLIN");
    ASSERT_TRUE(p.Until([&] { return p.Showing("Results"); }));
    p.Tap("Menus/Results/Frame/Panel/Close");
    ASSERT_TRUE(p.Until([&] { return p.Showing("Quiz"); }));
    const int notes = p.Notes();
    p.Frames(2);
    EXPECT_LT(reveal->GetAlpha(), 1.0f);
    p.Tap("Menus/Quiz/Frame/Hints/Reveal");
    EXPECT_EQ(p.TextOf("Menus/Quiz/Frame/Hints/Message/Label"), "Every letter is already in place");
    EXPECT_EQ(p.Notes(), notes);
    p.NoLoggedProblems();
    RemoveFolderOf(prefs);
}

TEST(Hints, RemoveDecoysHidesTheLettersInNoBoxAndNotInTheName) {
    const std::string prefs = SeededPrefs(3);
    Played p(prefs);
    p.ToQuiz(1);
    ASSERT_FALSE(HasFatalFailure());
    auto* hints = p.Get<Melodex::UI::HintPanel>("Menus/Quiz/Frame/Hints");
    const std::u16string name = u"VIOLIN";
    char decoy = 0;
    for (Melodex::UI::ChoicesButton* b : p.ShownLetters())
        if (!decoy && name.find(b->CurrentLetter()) == std::u16string::npos)
            decoy = static_cast<char>(b->CurrentLetter());
    ASSERT_NE(decoy, 0);
    p.Spell(std::string(1, decoy) + "I"); // a decoy in the first box, a right letter in the second

    p.Tap("Menus/Quiz/Frame/Hints/RemoveDecoys");
    p.Frames(2);
    EXPECT_EQ(p.Notes(), 0);
    EXPECT_FALSE(hints->IsMessageShown());
    std::string left;
    for (Melodex::UI::ChoicesButton* b : p.ShownLetters())
        left += static_cast<char>(b->CurrentLetter());
    std::sort(left.begin(), left.end());
    std::string expected = std::string("VIOLIN") + decoy; // the name's six and the decoy in its box
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_EQ(p.Boxes(), std::string(1, decoy) + "I____");

    // None left: refused for that before the price is asked.
    p.Tap("Menus/Quiz/Frame/Hints/RemoveDecoys");
    EXPECT_EQ(p.TextOf("Menus/Quiz/Frame/Hints/Message/Label"), "No decoys left to remove");
    // The decoy taken back from its box is a decoy in no box again: now the price is what is missing.
    p.TapBox(1);
    p.Tap("Menus/Quiz/Frame/Hints/RemoveDecoys");
    EXPECT_EQ(p.TextOf("Menus/Quiz/Frame/Hints/Message/Label"), "You need 3 notes; you have 0");
    p.NoLoggedProblems();
    RemoveFolderOf(prefs);
}

// A count the file should never hold is mended once, with one error naming the file; the rest of
// the progress stays.
TEST(Hints, ADamagedNoteCountIsOneErrorNamingTheFileAndIsKeptInRange) {
    struct Case {
        int stored;
        float storedFloat; // used when stored is INT_MIN
        int kept;
        const char* said;
    } cases[] = {
        {-5, 0, 0, "is -5, not a count from 0 to 999; 0 kept"},
        {5000, 0, 999, "is 5000, not a count from 0 to 999; 999 kept"},
        {std::numeric_limits<int>::min(), 7.6f, 8, "is the decimal 7.6, not a count from 0 to 999; 8 kept"},
        {std::numeric_limits<int>::min(), std::nanf(""), 0, "not a count from 0 to 999; 0 kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const std::string prefs = FreshPrefsFile();
        {
            engine::FilePreferenceStore seed(prefs);
            if (c.stored == std::numeric_limits<int>::min())
                seed.SetFloat(Melodex::Notes::kKey, c.storedFloat);
            else
                seed.SetInt(Melodex::Notes::kKey, c.stored);
            seed.SetInt("Violin", 1);
            seed.Flush();
        }
        {
            engine::LogCapture log;
            TestGame game(prefs);
            ASSERT_NE(game.LoadScene("scenes/main.scene.json"), nullptr);
            game.driver.StepFrames(2);
            ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.said));
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, prefs)) << "the file is named";
            game.driver.StepFrames(2);
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "said once";
        }
        engine::FilePreferenceStore after(prefs);
        EXPECT_EQ(after.GetInt(Melodex::Notes::kKey, -1), c.kept);
        EXPECT_EQ(after.GetInt("Violin", 0), 1) << "the progress beside it stays";
        RemoveFolderOf(prefs);
    }
}

TEST(Verdict, EachVerdictPlaysItsClipAmongTheEffectsAndShowsItsMarkBesideTheBoxes) {
    const std::string prefs = SeededPrefs(0);
    Played p(prefs);
    p.ToQuiz(1);
    ASSERT_FALSE(HasFatalFailure());
    auto* mark = p.Get<Melodex::UI::VerdictMark>("Menus/Quiz/Frame/Verdict");
    EXPECT_FALSE(mark->IsShown());

    p.Spell("VIOLNI");
    EXPECT_EQ(p.Starts("wrong"), (std::vector<std::string>{"Effects"}));
    EXPECT_TRUE(p.Starts("right").empty());
    ASSERT_TRUE(mark->IsShown());
    EXPECT_EQ(p.TextOf("Menus/Quiz/Frame/Verdict/Mark/Label"), "\u2717");
    const glm::vec4 cross = p.Get<engine::Text>("Menus/Quiz/Frame/Verdict/Mark/Label")->GetColor();
    // Beside the boxes: between the answer row and the letters, right of Clear.
    const engine::Rect at = p.Get<engine::RectTransform>("Menus/Quiz/Frame/Verdict/Mark")->GetScreenRect();
    const engine::Rect clear = p.Get<engine::RectTransform>("Menus/Quiz/Frame/ClearAnswer")->GetScreenRect();
    EXPECT_GT(at.x, clear.x + clear.width);
    EXPECT_GE(at.width, 44.0f);

    p.TapBox(6); // open again: the mark goes
    p.Frames(1);
    EXPECT_FALSE(mark->IsShown());
    p.TapBox(5);
    p.Spell("IN");
    EXPECT_EQ(p.Starts("right"), (std::vector<std::string>{"Effects"}));
    ASSERT_TRUE(mark->IsShown());
    EXPECT_EQ(p.TextOf("Menus/Quiz/Frame/Verdict/Mark/Label"), "\u2713");
    EXPECT_NE(p.Get<engine::Text>("Menus/Quiz/Frame/Verdict/Mark/Label")->GetColor(), cross);
    p.NoLoggedProblems();
    RemoveFolderOf(prefs);
}

TEST(Celebration, ASolveSendsUpNotesAndTheSolveThatCompletesTheGroupMoreWithItsBannerAndFanfare) {
    const std::string prefs = SeededPrefs(5, {"Violin", "Guitar", "Cello", "Harp", "Viola", "Double Bass"});
    Played p(prefs);
    p.ToQuiz(7);
    ASSERT_FALSE(HasFatalFailure());
    auto* party = p.menus->FindByPath("Celebration")->GetComponent<Melodex::UI::Celebration>();
    ASSERT_NE(party, nullptr);

    // The whole road of a group's end: a hint of each kind on the way.
    p.Tap("Menus/Quiz/Frame/Hints/RemoveDecoys");
    p.Tap("Menus/Quiz/Frame/Hints/Reveal");
    p.Frames(8);
    EXPECT_EQ(p.ShownLetters().size(), 7u) << "UKULELE's seven letters, no decoy";
    EXPECT_EQ(p.Boxes(), "U______");
    EXPECT_EQ(p.Notes(), 0);
    p.Spell("KULELE");
    EXPECT_EQ(p.Starts("right"), (std::vector<std::string>{"Effects"}));
    EXPECT_EQ(p.Notes(), 3);
    p.Frames(1);
    EXPECT_EQ(party->ShownNotes(), party->solvedBurst);
    EXPECT_FALSE(party->IsBannerShown()) << "a group with one left is not complete";
    EXPECT_TRUE(p.Starts("group_complete").empty());
    // The notes fly up from the bottom, over the results, and are gone within their life.
    const float startY =
        p.Get<engine::RectTransform>("Celebration/Frame/Burst/NoteViolet1")->GetScreenRect().y;
    p.Frames(20);
    EXPECT_GT(p.Get<engine::RectTransform>("Celebration/Frame/Burst/NoteViolet1")->GetScreenRect().y, startY);
    EXPECT_TRUE(p.Until([&] { return party->ShownNotes() == 0; }, 60 * 3));

    ASSERT_TRUE(p.Until([&] { return p.Showing("Results"); }));
    p.Tap("Menus/Results/Frame/Panel/Buttons/Next");
    ASSERT_TRUE(p.Until([&] { return p.Showing("Quiz"); }));
    p.Frames(10);
    p.Spell("MANDOLIN");
    p.Frames(1);
    EXPECT_EQ(party->ShownNotes(), party->groupBurst);
    EXPECT_GT(party->groupBurst, party->solvedBurst);
    ASSERT_TRUE(party->IsBannerShown());
    EXPECT_EQ(p.TextOf("Celebration/Frame/Banner/Label"), "Strings complete!");
    EXPECT_EQ(p.Starts("group_complete"), (std::vector<std::string>{"Effects"}));
    EXPECT_EQ(p.Starts("right").size(), 2u);
    EXPECT_TRUE(p.Until([&] { return !party->IsBannerShown(); }, 60 * 4)) << "the banner goes by itself";
    p.NoLoggedProblems();
    RemoveFolderOf(prefs);
}

TEST(Celebration, WithReduceMotionNoNotesFlyAndTheBannerStillSays) {
    const std::string prefs =
        SeededPrefs(0, {"Violin", "Guitar", "Cello", "Harp", "Viola", "Double Bass", "Ukulele"});
    {
        engine::FilePreferenceStore seed(prefs);
        seed.SetInt("reduceMotion", 1);
        seed.Flush();
    }
    Played p(prefs);
    p.ToQuiz(8);
    ASSERT_FALSE(HasFatalFailure());
    auto* party = p.menus->FindByPath("Celebration")->GetComponent<Melodex::UI::Celebration>();
    p.Spell("MANDOLIN");
    p.Frames(2);
    EXPECT_EQ(party->ShownNotes(), 0);
    EXPECT_TRUE(party->IsBannerShown());
    p.NoLoggedProblems();
    RemoveFolderOf(prefs);
}

} // namespace
