// The whole road in a window, as a player plays it with the real mouse and, once more, with the
// real keyboard only (xdotool under Xvfb): the main menu, the settings (the volume moves and is
// kept), the strings from their first unsolved instrument, a right answer, on to the group's last
// instrument, back to the level selection and to the main menu. The game's script only watches: it prints
// where each control is once a tap could reach it, and the test points the mouse there or presses
// the key. And every screen at three window shapes, and after a live resize, drawn and checked:
// no control off the screen, no text out of its rect.
#include "ProgramRun.h"

#include "engine/prefs/FilePreferenceStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace programtest;

constexpr double kLineWait = 120.0; // seconds of real time for each next printed line

// One step of a road: what the script waits for, and what the player then does.
struct Step {
    std::string reach; // "PATH" or "PATH \"LABEL\""; empty: a line of script to run as it is
    std::string keys;  // keyboard road: the keys to press; mouse road: empty to click its centre
    float across = 0.5f; // mouse road: where across the control to click (0 left ... 1 right)
    std::string after; // script lines once the player has acted (expectations)
};

std::string Expect(const std::string& path, const std::string& text) {
    return "expect " + path + " \"" + text + "\"\n";
}

// The road, for the mouse (keys empty) or the keyboard.
std::vector<Step> Road(bool keyboard) {
    const auto letters = [&](std::vector<Step>& steps, const std::string& word) {
        int box = 0;
        for (char c : word) {
            ++box;
            steps.push_back({"Menus/Quiz/Frame/Letters \"" + std::string(1, c) + "\"",
                             keyboard ? std::string(1, static_cast<char>(c - 'A' + 'a')) : "", 0.5f,
                             Expect("Menus/Quiz/Frame/AnswerPanel/Row1/Box" + std::to_string(box), std::string(1, c))});
        }
    };
    std::vector<Step> steps;
    steps.push_back({"Menus/MainMenu/Frame/Settings", keyboard ? "s" : "", 0.5f, ""});
    if (keyboard) {
        steps.push_back({"Menus/Settings/Frame/Dialog/Done", "Right Right", 0.5f,
                         Expect("Menus/Settings/Frame/Dialog/VolumeValue", "95%")});
        steps.push_back({"Menus/Settings/Frame/Dialog/Done", "Return", 0.5f, ""});
    } else {
        steps.push_back({"Menus/Settings/Frame/Dialog/Volume/Track", "", 0.01f,
                         Expect("Menus/Settings/Frame/Dialog/VolumeValue", "0%")});
        steps.push_back({"Menus/Settings/Frame/Dialog/Done", "", 0.5f, ""});
    }
    steps.push_back({"Menus/MainMenu/Frame/Play", keyboard ? "Return" : "", 0.5f, ""});
    steps.push_back({"Menus/Groups/Frame/Tiles/Tile7", keyboard ? "g" : "", 0.5f,
                     Expect("Menus/Quiz/Frame/TitleBar/Group", "Strings \xC2\xB7 7 of 8")});
    letters(steps, "UKULELE");
    steps.push_back({"Menus/Results/Frame/Panel/Buttons/Next", keyboard ? "Return" : "", 0.5f,
                     Expect("Menus/Quiz/Frame/TitleBar/Group", "Strings \xC2\xB7 8 of 8")});
    letters(steps, "MANDOLIN");
    steps.push_back({"Menus/Results/Frame/Panel/Buttons/Groups", keyboard ? "Return" : "", 0.5f,
                     Expect("Menus/Groups/Frame/Percentage", "100% Complete")});
    steps.push_back({"Menus/Groups/Frame/TitleBar/Back", keyboard ? "Escape" : "", 0.5f, ""});
    steps.push_back({"Menus/MainMenu/Frame/Play", "-", 0.5f, ""}); // back at the start: the end
    return steps;
}

void PlayRoad(bool keyboard) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display for a window";
    if (!XTool::Available())
        GTEST_SKIP() << "xdotool is not installed (apt-get install xdotool)";
#if !MELODEX_UI_RENDER
    GTEST_SKIP() << "this build does not draw the UI";
#endif
    ProgramRun run;
    {
        engine::FilePreferenceStore seed(run.folder / "prefs.dat");
        for (const char* solved : {"Violin", "Guitar", "Cello", "Harp", "Viola", "Double Bass"})
            seed.SetInt(solved, 1);
        seed.Flush();
    }
    const std::vector<Step> steps = Road(keyboard);
    std::string script; // it only watches: the window's mouse and keys stay the player's
    for (std::size_t i = 0; i < steps.size(); ++i)
        script += "reach " + steps[i].reach + (i == 0 ? " 60s" : " 20s") + "\n" + steps[i].after;
    std::ofstream(run.folder / "road.txt") << script;

    LiveProgram game(run.folder, "--size 540x960 --prefs prefs.dat --script road.txt");
    ASSERT_TRUE(game.Started());
    XTool x;
    ASSERT_TRUE(x.FindWindow(game)) << "no window appeared\n" << game.Errors();
    for (const Step& step : steps) {
        std::optional<std::pair<std::string, ScreenRect>> place;
        while (!place) {
            const auto line = game.NextLine(kLineWait);
            ASSERT_TRUE(line) << "the game stopped before reaching " << step.reach << "\n" << game.Errors();
            place = PlaceLine(*line);
        }
        if (step.keys == "-")
            break;
        if (keyboard)
            ASSERT_TRUE(x.Keys(step.keys)) << step.keys;
        else
            ASSERT_TRUE(x.Click(WindowPoint(place->second, 960, step.across))) << place->first;
    }
    ASSERT_EQ(game.Wait(60.0), 0) << game.Errors() << game.Output();

    // Restart: the main menu, the volume as it was left, the progress.
    std::ofstream(run.folder / "again.txt")
        << "reach Menus/MainMenu/Frame/Play 30s\ntap Menus/MainMenu/Frame/Settings\nreach Menus/Settings/Frame/Dialog/Done\n"
           "print Menus/Settings/Frame/Dialog/VolumeValue\ntap Menus/Settings/Frame/Dialog/Done\n"
           "tap Menus/MainMenu/Frame/Play\nreach Menus/Groups/Frame/Tiles/Tile8\nprint Menus/Groups/Frame/Percentage\n";
    const Result again = run.Run("--headless --prefs prefs.dat --script again.txt");
    ASSERT_EQ(again.status, 0) << again.err << again.out;
    EXPECT_NE(again.out.find(std::string("Menus/Settings/Frame/Dialog/VolumeValue: ") + (keyboard ? "95%" : "0%")),
              std::string::npos)
        << again.out;
    EXPECT_NE(again.out.find("Menus/Groups/Frame/Percentage: 100% Complete"), std::string::npos) << again.out;
}

TEST(ProgramWindow, PlaysTheRoadWithTheMouse) { PlayRoad(false); }

TEST(ProgramWindow, PlaysTheRoadWithTheKeyboardOnly) { PlayRoad(true); }

// Light pixels (the background) and dark ones (text) both: a screen really drawn.
bool LooksDrawn(const engine::TextureData& image) {
    int light = 0, dark = 0;
    for (int y = 0; y < image.height; y += 7)
        for (int x = 0; x < image.width; x += 7) {
            const uint32_t p = image.PixelAt(x, y);
            const int sum = static_cast<int>((p >> 24) + ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF));
            light += sum > 600 ? 1 : 0;
            dark += sum < 250 ? 1 : 0;
        }
    return light > 100 && dark > 10;
}

class ProgramWindowShapes : public ::testing::TestWithParam<const char*> {};

TEST_P(ProgramWindowShapes, EveryScreenIsDrawnWhole) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display for a window";
#if !MELODEX_UI_RENDER
    GTEST_SKIP() << "this build does not draw the UI";
#endif
    const std::string size = GetParam();
    const int width = std::stoi(size.substr(0, size.find('x')));
    const int height = std::stoi(size.substr(size.find('x') + 1));
    ProgramRun run;
    const bool resize = size == "1920x1080" && XTool::Available();
    std::string script = ReadFile(Fixture("screens.txt"));
    if (resize) // then the window is made smaller under the results, as a player drags its corner
        script += "print Menus/Results/Frame/Panel/Title\nwaitscreen 960x540 60s\nwait 0.5s\nchecklayout\nscreenshot resized.png\n";
    std::ofstream(run.folder / "screens.txt") << script;
    LiveProgram game(run.folder, "--size " + size + " --prefs prefs.dat --script screens.txt");
    ASSERT_TRUE(game.Started());
    int inside = 0;
    XTool x;
    if (resize) {
        ASSERT_TRUE(x.FindWindow(game)) << game.Errors();
    }
    while (const auto line = game.NextLine(kLineWait)) {
        inside += line->find("all inside") != std::string::npos ? 1 : 0;
        if (resize && line->rfind("Menus/Results/Frame/Panel/Title: ", 0) == 0) {
            ASSERT_TRUE(x.Resize({960, 540}));
        }
    }
    ASSERT_EQ(game.Wait(60.0), 0) << game.Errors() << game.Output();
    EXPECT_EQ(inside, resize ? 8 : 7) << game.Output();
    for (const char* shot : {"main", "settings", "groups", "quiz", "info", "quiz-answering", "results"}) {
        SCOPED_TRACE(shot);
        const auto image = run.Png(std::string(shot) + ".png");
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, width);
        EXPECT_EQ(image->height, height);
        EXPECT_TRUE(LooksDrawn(*image));
    }
    if (resize) {
        const auto image = run.Png("resized.png");
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 960);
        EXPECT_EQ(image->height, 540);
        EXPECT_TRUE(LooksDrawn(*image));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ProgramWindowShapes, ::testing::Values("540x960", "1080x1920", "1920x1080"),
                         [](const auto& info) { return std::string("W") + info.param; });

} // namespace
