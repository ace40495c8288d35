// The real program, run as a player runs it. Program.* run headless (or without a display) in the
// ordinary test pass; ProgramWindow.* open a window and need a display: CTest runs them under
// xvfb-run, and they skip themselves without one.
#include "engine/assets/TextureData.h"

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

namespace fs = std::filesystem;

std::string SourceDir() {
    const char* source = std::getenv("MELODEX_SOURCE_DIR");
    return source ? source : MELODEX_SOURCE_DIR_FALLBACK;
}
std::string Fixture(const std::string& name) {
    return SourceDir() + "/tests/desktop/fixtures/" + name;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Result {
    int status = -1;
    std::string out, err;
};

// A folder of the test's own, the program's working directory.
struct ProgramRun {
    fs::path folder;

    ProgramRun() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("melodex-program-" + std::string(test->test_suite_name()) +
                                              "-" + test->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~ProgramRun() {
        if (!::testing::Test::HasFailure())
            fs::remove_all(folder);
        else
            std::printf("the run's files are kept in %s\n", folder.c_str());
    }

    Result Run(const std::string& arguments, const std::string& environment = "") {
        const std::string command = "cd '" + folder.string() + "' && " + environment +
                                    " ALSOFT_DRIVERS=null '" + MELODEX_PROGRAM + "' " + arguments +
                                    " > out.txt 2> err.txt";
        Result r;
        const int status = std::system(command.c_str());
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(folder / "out.txt");
        r.err = ReadFile(folder / "err.txt");
        return r;
    }

    // A shell command of its own in the folder; its exit status.
    int Shell(const std::string& command) {
        const int status = std::system(("cd '" + folder.string() + "' && { " + command + "; }").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::shared_ptr<engine::TextureData> Png(const std::string& name) const {
        const std::string bytes = ReadFile(folder / name);
        return engine::TextureData::DecodePng(engine::Bytes(bytes.begin(), bytes.end()), name);
    }
};

// "PATH at X,Y size WxH" lines of `where`, by path.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};
std::map<std::string, ScreenRect> Places(const std::string& out) {
    std::map<std::string, ScreenRect> places;
    const std::regex line(R"(^(\S+) at (-?\d+),(-?\d+) size (\d+)x(\d+)$)");
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) {
        std::smatch m;
        if (std::regex_match(l, m, line))
            places[m[1]] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
    }
    return places;
}

struct Rgb {
    int r, g, b;
};
// The pixel `dx`, `dy` pixels in from the upper-left corner of a screen rect (lower-left origin).
Rgb Inside(const engine::TextureData& image, const ScreenRect& rect, int dx, int dy) {
    const int x = rect.x + dx;
    const int yFromTop = image.height - (rect.y + rect.height) + dy;
    const uint32_t p = image.PixelAt(x, yFromTop);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}
bool IsGreen(Rgb c) {
    return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40;
}
bool IsDark(Rgb c) {
    return c.r + c.g + c.b < 200;
}
// Whether the middle half of the rect holds a dark pixel (a letter drawn on a light box).
bool HasDarkMiddle(const engine::TextureData& image, const ScreenRect& rect) {
    for (int dy = rect.height / 4; dy < rect.height * 3 / 4; ++dy)
        for (int dx = rect.width / 4; dx < rect.width * 3 / 4; ++dx)
            if (IsDark(Inside(image, rect, dx, dy)))
                return true;
    return false;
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

    // The letter buttons are drawn: their faces stand out from the dark screen.
    const auto start = run.Png("start.png");
    EXPECT_EQ(start->width, 540);
    EXPECT_EQ(start->height, 960);
    for (const char* letter : {"Menus/Quiz/Frame/Letters/Letter1", "Menus/Quiz/Frame/Letters/Letter14"}) {
        const Rgb face = Inside(*start, places.at(letter), 6, 6);
        EXPECT_FALSE(IsDark(face)) << letter << ": " << face.r << " " << face.g << " " << face.b;
        EXPECT_TRUE(HasDarkMiddle(*start, places.at(letter))) << letter << " shows no letter";
    }

    // The letter taken back has left its box; the one before it stays.
    const auto takenBack = run.Png("taken-back.png");
    EXPECT_TRUE(HasDarkMiddle(*takenBack, places.at("Menus/Quiz/Frame/AnswerPanel/Row1/Box1")));
    EXPECT_FALSE(HasDarkMiddle(*takenBack, places.at("Menus/Quiz/Frame/AnswerPanel/Row1/Box2")));

    // Right: every box is green.
    const auto end = run.Png("end.png");
    for (const char* box :
         {"Menus/Quiz/Frame/AnswerPanel/Row1/Box1", "Menus/Quiz/Frame/AnswerPanel/Row1/Box2", "Menus/Quiz/Frame/AnswerPanel/Row1/Box6"}) {
        const Rgb c = Inside(*end, places.at(box), 4, 4);
        EXPECT_TRUE(IsGreen(c)) << box << ": " << c.r << " " << c.g << " " << c.b;
        EXPECT_TRUE(HasDarkMiddle(*end, places.at(box))) << box << " shows no letter";
    }
}

TEST(ProgramWindow, TheMouseIsTheFirstTouch) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display for a window";
    if (std::system("command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (apt-get install xdotool)";
#if !MELODEX_UI_RENDER
    GTEST_SKIP() << "this build does not draw the UI";
#endif
    ProgramRun run;
    // Where the first letter button and the answer boxes are, from a headless run of the same size.
    std::ofstream(run.folder / "places.txt")
        << "waitfor Canvas/Letters/Letter1 60s\nwait 1s\n"
           "where Canvas/Letters/Letter1\nwhere Menus/Quiz/Frame/AnswerPanel/Row1/Box1\n"
           "where Menus/Quiz/Frame/AnswerPanel/Row1/Box2\n";
    const Result layout = run.Run("--headless --script places.txt --prefs headless.dat");
    ASSERT_EQ(layout.status, 0) << layout.err;
    const auto places = Places(layout.out);
    ASSERT_EQ(places.size(), 3u) << layout.out;
    const ScreenRect letter = places.at("Menus/Quiz/Frame/Letters/Letter1");
    // The window is 540 x 960 with its origin at the upper left.
    const int x = letter.x + letter.width / 2;
    const int y = 960 - (letter.y + letter.height / 2);

    // The game only watches (so the mouse stays the player's): it says when the letters have
    // popped in, then waits for the first box to fill and ends. The click waits for that line.
    std::ofstream(run.folder / "watch.txt") << "waitfor Canvas/Letters/Letter1 60s\nwait 1s\n"
                                               "print Canvas/Letters/Letter1\n"
                                               // an empty box shows a space; a filled one pops in
                                               "expect Canvas/AnswerPanel/Row1/Box1 not \" \"\nwait 1s\n";
    std::ofstream(run.folder / "click.sh") << "set -e\n"
                                              "timeout 120 sh -c 'until grep -q \"^Canvas/Letters/Letter1: "
                                              "\" out.txt 2>/dev/null; do sleep 0.1; done'\n"
                                              "window=$(xdotool search --sync --name '^Melodex$' | head -1)\n"
                                              "xdotool mousemove --window \"$window\" "
                                           << x << " " << y << " click 1\n";
    const int status =
        run.Shell(std::string("ALSOFT_DRIVERS=null '") + MELODEX_PROGRAM +
                  "' --script watch.txt --prefs prefs.dat --screenshot end.png > out.txt 2> err.txt & "
                  "game=$!; sh click.sh > click.txt 2>&1; clicked=$?; wait $game && exit $clicked");
    ASSERT_EQ(status, 0) << ReadFile(run.folder / "err.txt") << ReadFile(run.folder / "click.txt");
    const auto end = run.Png("end.png");
    EXPECT_TRUE(HasDarkMiddle(*end, places.at("Menus/Quiz/Frame/AnswerPanel/Row1/Box1")))
        << "the clicked letter is not in the first box";
    EXPECT_FALSE(HasDarkMiddle(*end, places.at("Menus/Quiz/Frame/AnswerPanel/Row1/Box2")));
}

} // namespace
