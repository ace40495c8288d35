// The real program, run as a player runs it. Program.* run headless (or without a display) in the
// ordinary test pass; ProgramWindow.* open a window and need a display: CTest runs them under
// xvfb-run, and they skip themselves without one.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

using namespace programtest;

// A copy of the content folder in the run's folder whose file `scene` is a pipe with a writer that
// starts a second later and gives up after 20 s (so that it never outlives the run). Gives the
// shell prefix that starts the writer beside the program.
std::string ContentWithAPipe(ProgramRun& run, const std::string& scene) {
    EXPECT_EQ(run.Shell("cp -r '" + SourceDir() + "/content' content && rm content/" + scene +
                        " && mkfifo content/" + scene),
              0);
    return "{ ( sleep 1; timeout 20 cat '" + SourceDir() + "/content/" + scene + "' > content/" + scene +
           " ) > /dev/null 2>&1 & } ;";
}

TEST(Program, WithoutADisplayItSaysHowToPlayWithoutAWindow) {
#if !MELODEX_DESKTOP
    GTEST_SKIP() << "this build has no window to open";
#endif
    ProgramRun run;
    const Result r = run.Run("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("melodex: no display to open a window on"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("run with --headless to play without a window"), std::string::npos) << r.err;
}

TEST(Program, AHeadlessRunSavesItsLastFrameAtTheSizeAsked) {
    ProgramRun run;
    const Result r = run.Run("--headless --frames 3 --size 300x200 --prefs prefs.dat --screenshot last.png");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("melodex: ran 3 frames headless; scenes loaded: scenes/main.scene.json"),
              std::string::npos)
        << r.out;
    const auto image = run.Png("last.png");
    EXPECT_EQ(image->width, 300);
    EXPECT_EQ(image->height, 200);
}

// A scene that is a pipe is no file to wait for: the game reads regular files only, so it is
// refused at once, with one error naming it, however long its writer takes (the disk's wait for
// a slow read, in real time, is DiskFileSystem's to show).
TEST(Program, AHeadlessStartRefusesAPipeAsItsFirstSceneAtOnce) {
    ProgramRun run;
    const std::string slowWriter = ContentWithAPipe(run, "scenes/main.scene.json");
    const Result r = run.Run("--headless --frames 2 --prefs prefs.dat --content content", slowWriter);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("melodex: cannot load the first scene: content/scenes/main.scene.json: is not a "
                         "regular file (a named pipe)"),
              std::string::npos)
        << r.err;
}

// The same for a scene of a later frame: the run's frames go on without it.
TEST(Program, AHeadlessFrameCountRunGoesOnPastAPipeAsAScene) {
    ProgramRun run;
    const std::string slowWriter = ContentWithAPipe(run, "scenes/menus.scene.json");
    const Result r = run.Run("--headless --frames 10 --prefs prefs.dat --content content", slowWriter);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("melodex: ran 10 frames headless; scenes loaded: scenes/main.scene.json "
                         "scenes/game.scene.json\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.err.find("content/scenes/menus.scene.json: is not a regular file (a named pipe)"), std::string::npos)
        << r.err;
}

// A damaged font atlas in the content folder: one error names the file and what is wrong, and the
// game plays on (its labels blank) to the end of the run.
TEST(Program, ADamagedFontAtlasIsNamedOnceAndTheGamePlaysOn) {
    struct Case {
        const char* name;
        const char* damage; // run in the run's folder, on its copy of the content
        const char* expected;
    };
    const Case cases[] = {
        {"metrics cut short", "head -c 700 content/fonts/ui_font.json > cut && mv cut content/fonts/ui_font.json",
         "UI fonts: fonts/ui_font.json: not valid JSON"},
        {"a rect outside the image",
         "sed -i 's/\\[65,[0-9]*,/[65,500,/' content/fonts/ui_font.json",
         "UI fonts: fonts/ui_font.json: faces.regular.glyphs[33]: its rect (500, "},
        {"image cut short", "head -c 4000 content/fonts/ui_font.png > cut && mv cut content/fonts/ui_font.png",
         "UI fonts: fonts/ui_font.png: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run;
        // The content's folders linked, its fonts copied to be damaged; without the manifest (an
        // author's folder), so that the atlas's own decoder must find the damage (with it, the
        // manifest refuses the file first: HostileContentProgram).
        ASSERT_EQ(run.Shell("mkdir content && ln -s '" + SourceDir() + "'/content/* content/ && rm content/fonts && cp -r '" +
                            SourceDir() + "/content/fonts' content/fonts && rm content/manifest.json && " + c.damage),
                  0);
        const Result r = run.Run("--headless --frames 10 --prefs prefs.dat --content content");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("melodex: ran 10 frames headless"), std::string::npos) << r.out;
        const std::size_t at = r.err.find(c.expected);
        EXPECT_NE(at, std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("ui_font", r.err.find('\n', at)), std::string::npos) << "one message: " << r.err;
    }
}

TEST(Program, AMistakeInAScriptStopsItBeforeTheGameStarts) {
    ProgramRun run;
    std::ofstream(run.folder / "typo.txt") << "# a typo\nwait 2\ntapp Canvas/Ok\n";
    const Result r = run.Run("--headless --script typo.txt --prefs prefs.dat");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "melodex: typo.txt:3: unknown command 'tapp'\n");
    EXPECT_FALSE(fs::exists(run.folder / "prefs.dat")); // nothing was started
}

TEST(Program, AScriptNamingAMissingElementFailsWithItsLine) {
    ProgramRun run;
    const Result r = run.Run("--headless --script '" + Fixture("bad_path.txt") + "' --prefs prefs.dat");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(
        r.err.find("bad_path.txt:3: tap Menus/Quiz/Frame/Letters/Letter99: no UI element at Menus/Quiz/Frame/Letters/Letter99"),
        std::string::npos)
        << r.err;
}

TEST(Program, AScriptThatOutlivesTheFramesAskedForFails) {
    ProgramRun run;
    // Frame 1 starts the script: two frames of waiting, then a wait that outlives the fifth frame.
    std::ofstream(run.folder / "long.txt") << "# longer than the run\nwait 2\nwait 100\nprint Canvas\n";
    const Result r = run.Run("--headless --frames 5 --script long.txt --prefs prefs.dat");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("melodex: the script stopped at line 3 after 5 frames, before its end"),
              std::string::npos)
        << r.err;
}

// Every screen, from a 9:21 phone to a 21:9 window: no control off the screen or under 44 px (one
// CSS px a window pixel; the shapes at a phone's 390 px across, where controls are smallest, and
// two desktop windows), no text out of its rect. Headless, the labels are measured with the real
// fonts all the same.
class ProgramShapes : public ::testing::TestWithParam<const char*> {};

TEST_P(ProgramShapes, EveryScreenFits) {
#if !MELODEX_UI_RENDER
    GTEST_SKIP() << "this build has no fonts to measure labels with";
#endif
    ProgramRun run;
    const Result r = run.Run(std::string("--headless --size ") + GetParam() + " --prefs prefs.dat --script '" +
                             Fixture("screens.txt") + "'");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    std::size_t checked = 0;
    for (std::size_t at = r.out.find("all inside"); at != std::string::npos; at = r.out.find("all inside", at + 1))
        ++checked;
    EXPECT_EQ(checked, 7u) << r.out;
    std::size_t read = 0; // each screen's labels at 4.5:1 or more
    for (std::size_t at = r.out.find("checkcontrast: "); at != std::string::npos; at = r.out.find("checkcontrast: ", at + 1))
        ++read;
    EXPECT_EQ(read, 7u) << r.out;
}

// The screens of progress, on the same shapes: the level selection with the listening round on,
// the quiz behind its curtain, the main menu's total and the collection.
TEST_P(ProgramShapes, EveryProgressScreenFits) {
#if !MELODEX_UI_RENDER
    GTEST_SKIP() << "this build has no fonts to measure labels with";
#endif
    ProgramRun run;
    const Result r = run.Run(std::string("--headless --size ") + GetParam() + " --prefs prefs.dat --script '" +
                             Fixture("progress.txt") + "'");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    std::size_t checked = 0;
    for (std::size_t at = r.out.find("all inside"); at != std::string::npos; at = r.out.find("all inside", at + 1))
        ++checked;
    EXPECT_EQ(checked, 4u) << r.out;
}

// The hints on the same shapes: a refused hint with its message, then a revealed letter and a
// wrong answer with its verdict beside Clear, the notes left in the counter.
TEST_P(ProgramShapes, EveryHintScreenFits) {
#if !MELODEX_UI_RENDER
    GTEST_SKIP() << "this build has no fonts to measure labels with";
#endif
    ProgramRun run;
    const Result r = run.Run(std::string("--headless --size ") + GetParam() + " --prefs prefs.dat --script '" +
                             Fixture("hints.txt") + "'");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    std::size_t checked = 0;
    for (std::size_t at = r.out.find("all inside"); at != std::string::npos; at = r.out.find("all inside", at + 1))
        ++checked;
    EXPECT_EQ(checked, 2u) << r.out;
}

INSTANTIATE_TEST_SUITE_P(FromTallPortraitToWideLandscape, ProgramShapes,
                         ::testing::Values("390x910", "390x693", "768x1024", "1024x768", "693x390", "910x390",
                                           "844x390", "1920x1080", "2520x1080", "540x1260"),
                         [](const auto& info) { return std::string("W") + info.param; });

// AR mode on the simulated device, in a landscape window (the shape where the AR view is widest
// around the frame): the switch, the message, the search and the instrument on the floor.
TEST(Program, TheArScriptFindsTheFloorAndEveryControlFits) {
#if !MELODEX_UI_RENDER
    GTEST_SKIP() << "this build has no fonts to measure labels with";
#endif
    ProgramRun run;
    const Result r = run.Run("--headless --size 1920x1080 --ar simulated --prefs prefs.dat --script '" +
                             Fixture("ar.txt") + "'");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    std::size_t checked = 0;
    for (std::size_t at = r.out.find("all inside"); at != std::string::npos; at = r.out.find("all inside", at + 1))
        ++checked;
    EXPECT_EQ(checked, 2u) << r.out;
}

TEST(Program, TheQuizScriptPlaysHeadlessToTheRightAnswer) {
    ProgramRun run;
    const Result r = run.Run("--headless --script '" + Fixture("quiz.txt") + "' --prefs prefs.dat");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("Menus/Quiz/Frame/AnswerPanel/Row1/Box1: V\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Menus/Quiz/Frame/AnswerPanel/Row1/Box2: I\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Menus/Quiz/Frame/AnswerPanel/Row1/Box6: N\n"), std::string::npos) << r.out;
}

TEST(ProgramWindow, PlaysTheQuizAsAPlayerWouldAndShowsTheRightAnswerInGreen) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display for a window";
#if !MELODEX_UI_RENDER
    GTEST_SKIP() << "this build does not draw the UI";
#endif
    ProgramRun run;
    const Result r = run.Run("--script '" + Fixture("quiz.txt") + "' --prefs prefs.dat --screenshot end.png");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("Menus/Quiz/Frame/AnswerPanel/Row1/Box1: V\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Menus/Quiz/Frame/AnswerPanel/Row1/Box2: I\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Menus/Quiz/Frame/AnswerPanel/Row1/Box6: N\n"), std::string::npos) << r.out;
    const auto places = Places(r.out);
    for (const char* path :
         {"Menus/Quiz/Frame/Letters/Letter1", "Menus/Quiz/Frame/Letters/Letter14", "Menus/Quiz/Frame/AnswerPanel/Row1/Box1",
          "Menus/Quiz/Frame/AnswerPanel/Row1/Box2", "Menus/Quiz/Frame/AnswerPanel/Row1/Box6"})
        ASSERT_TRUE(places.count(path)) << path << " was not placed:\n" << r.out;

    // The letter tiles are drawn: warm faces on the light screen, each with its dark letter.
    const auto start = run.Png("start.png");
    EXPECT_EQ(start->width, 540);
    EXPECT_EQ(start->height, 960);
    for (const char* letter : {"Menus/Quiz/Frame/Letters/Letter1", "Menus/Quiz/Frame/Letters/Letter14"}) {
        const ScreenRect& tile = places.at(letter);
        const Rgb face = Inside(*start, tile, tile.width / 2, tile.height / 5);
        EXPECT_TRUE(face.r > 200 && face.g > 150 && face.b < 160) << letter << ": " << face.r << " " << face.g << " " << face.b;
        EXPECT_TRUE(HasDarkMiddle(*start, tile)) << letter << " shows no letter";
    }

    // The letter taken back has left its box; the one before it stays.
    const auto takenBack = run.Png("taken-back.png");
    EXPECT_TRUE(HasDarkMiddle(*takenBack, places.at("Menus/Quiz/Frame/AnswerPanel/Row1/Box1")));
    EXPECT_FALSE(HasDarkMiddle(*takenBack, places.at("Menus/Quiz/Frame/AnswerPanel/Row1/Box2")));

    // Right: every box is green (left of its letter, inside its rounded frame).
    const auto end = run.Png("end.png");
    for (const char* box :
         {"Menus/Quiz/Frame/AnswerPanel/Row1/Box1", "Menus/Quiz/Frame/AnswerPanel/Row1/Box2", "Menus/Quiz/Frame/AnswerPanel/Row1/Box6"}) {
        const ScreenRect& rect = places.at(box);
        const Rgb c = Inside(*end, rect, rect.width / 5, rect.height / 2);
        EXPECT_TRUE(IsGreen(c)) << box << ": " << c.r << " " << c.g << " " << c.b;
        EXPECT_TRUE(HasDarkMiddle(*end, rect)) << box << " shows no letter";
    }
}

} // namespace
