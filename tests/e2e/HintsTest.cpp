// The quiz's hints, notes, verdict sounds and marks, and celebrations, on the real content, played
// headless with a finger: notes earned by a first solve, each hint's effect and its refusal, the
// verdict's clip in the audio device's record and its mark beside the boxes, the notes flying on a
// solve and the banner, the bigger burst and the fanfare when the solve completes its group.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/input/QueuedPointerInput.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Ui.h"
#include "src/menus/Menu.h"
#include "src/menus/transitions/MenuTransitionManager.h"
#include "src/quiz/Notes.h"
#include "src/quiz/ui/AnswerPanel.h"
#include "src/quiz/ui/Celebration.h"
#include "src/quiz/ui/ChoicesButton.h"
#include "src/quiz/ui/HintPanel.h"
#include "src/quiz/ui/VerdictMark.h"
#include "src/shared_state/BoolVariable.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using MenuSystem::Menu;

// The game from its first scene to a quiz, tapped as a player taps it.
struct Played {
    engine::LogCapture log;
    engine::QueuedPointerInput pointer;
    TestGame game;
    engine::World& world = game.driver.GetWorld();
    engine::HeadlessAudioDevice* audio = nullptr;
    engine::Scene* menus = nullptr;
    MenuSystem::Tweensitions::MenuTransitionManager* screens = nullptr;

    explicit Played(const std::string& prefs) : game(prefs) {
        world.GetService<engine::UiEventSystem>().SetPointerInput(&pointer);
        world.GetService<engine::CanvasSystem>().SetScreenSize({1080.0f, 1920.0f});
        auto device =
            std::make_unique<engine::HeadlessAudioDevice>(engine::HeadlessAudioDevice::Options{.mix = false});
        audio = device.get();
        world.GetService<engine::AudioSystem>().SetDevice(std::move(device));
    }
    ~Played() { world.GetService<engine::UiEventSystem>().SetPointerInput(nullptr); }

    bool Until(const std::function<bool()>& done, int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            game.driver.Step();
        }
        return done();
    }
    // Frames until `done`, for at most `seconds` of real time: the first scenes load on the disk thread.
    bool UntilInRealTime(const std::function<bool()>& done, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            game.driver.Step();
        }
        return true;
    }
    void Frames(int n) { game.driver.StepFrames(n); }

    engine::Entity* Find(const std::string& path) const {
        engine::Entity* e = menus->FindByPath(path);
        EXPECT_NE(e, nullptr) << path;
        return e;
    }
    template <class T> T* Get(const std::string& path) const { return Find(path)->GetComponent<T>(); }
    std::string TextOf(const std::string& path) const { return Get<engine::Text>(path)->GetText(); }
    Menu* MenuOf(const std::string& name) const { return Get<Menu>("Menus/" + name); }
    bool Showing(const std::string& name) const {
        const Menu* menu = MenuOf(name);
        return !screens->IsTransitioning() && menu->canvas()->IsEnabled() && menu->IsInteractable();
    }
    void Tap(const std::string& path) {
        pointer.Tap(0, Get<engine::RectTransform>(path)->GetScreenRect().Center());
        Frames(2);
    }

    // From the first scene to the quiz of the given tile of the strings.
    void ToQuiz(int tile) {
        auto& scenes = world.GetService<engine::SceneManager>();
        auto first = scenes.LoadSceneAsync("scenes/main.scene.json");
        ASSERT_TRUE(UntilInRealTime([&] { return first.IsDone(); }, 60.0));
        ASSERT_TRUE(UntilInRealTime([&] { return scenes.IsSceneLoaded("scenes/menus.scene.json"); }, 60.0));
        menus = scenes.FindScene("scenes/menus.scene.json");
        screens = Get<MenuSystem::Tweensitions::MenuTransitionManager>("Menus");
        ASSERT_TRUE(Until([&] { return Showing("MainMenu"); }, 200));
        Tap("Menus/MainMenu/Frame/Play");
        TapTile(tile);
    }
    // On the level selection: the tile, once it takes taps, and the quiz it opens.
    void TapTile(int tile) {
        const std::string path = "Menus/Groups/Frame/Tiles/Tile" + std::to_string(tile);
        ASSERT_TRUE(Until([&] {
            return Showing("Groups") && Get<engine::Button>(path)->IsInteractable() &&
                   Find(path)->GetTransform().localScale.x == 1.0f;
        }));
        Tap(path);
        ASSERT_TRUE(Until([&] { return Showing("Quiz"); }));
        Frames(10);
    }

    // The letters in the boxes, in answer order, "_" for an empty one.
    std::string Boxes() const {
        std::string shown;
        for (const auto& box : Get<AnswerPanel>("Menus/Quiz/Frame/AnswerPanel")->answerBoxUnitsAvailable)
            shown += box->isOccupied() ? static_cast<char>(box->currentLetter()) : '_';
        return shown;
    }
    std::vector<Melodex::UI::ChoicesButton*> ShownLetters() const {
        std::vector<Melodex::UI::ChoicesButton*> shown;
        for (int i = 1; i <= 28; ++i)
            if (engine::Entity* b = Find("Menus/Quiz/Frame/Letters/Letter" + std::to_string(i));
                b->IsActiveInHierarchy())
                shown.push_back(b->GetComponent<Melodex::UI::ChoicesButton>());
        return shown;
    }
    // Taps a free button showing the letter, the way a finger does.
    void TapLetter(char letter) {
        engine::Entity* found = nullptr;
        for (Melodex::UI::ChoicesButton* b : ShownLetters())
            if (!found && b->IsInteractable() && b->CurrentLetter() == static_cast<char16_t>(letter))
                found = &b->GetEntity();
        ASSERT_NE(found, nullptr) << "no free button shows " << letter;
        pointer.Tap(0, found->GetComponent<engine::RectTransform>()->GetScreenRect().Center());
        Frames(8); // its face shrinks away; another of the same letter takes taps
    }
    void Spell(const std::string& letters) {
        for (char c : letters)
            TapLetter(c);
    }
    void TapBox(int n) {
        Tap("Menus/Quiz/Frame/AnswerPanel/Row1/Box" + std::to_string(n));
        Frames(8);
    }
    int Notes() { return Melodex::Notes::Count(game.prefs); }
    std::vector<std::string> Starts(const std::string& clip) const {
        std::vector<std::string> groups;
        for (const auto& e : audio->GetEvents())
            if (e.kind == engine::HeadlessAudioDevice::EventKind::Started && e.clip == clip)
                groups.push_back(e.group);
        return groups;
    }
    void NoLoggedProblems() {
        for (const auto& e : log.Entries())
            if (e.level != engine::LogLevel::Info)
                ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
    }
};

std::string SeededPrefs(int notes, const std::vector<const char*>& solved = {}) {
    const std::string prefs = FreshPrefsFile();
    engine::FilePreferenceStore seed(prefs);
    if (notes >= 0)
        seed.SetInt(Melodex::Notes::kKey, notes);
    for (const char* name : solved)
        seed.SetInt(name, 1);
    seed.Flush();
    return prefs;
}

void RemoveFolderOf(const std::string& prefs) {
    std::filesystem::remove_all(std::filesystem::path(prefs).parent_path());
}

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
