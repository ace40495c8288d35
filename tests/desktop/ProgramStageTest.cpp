// The instrument on its stage in a real window: the quiz screen shows the lit model between the
// title bar and the answer boxes, and a drag of the real mouse (xdotool) turns it.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace programtest;

constexpr double kStageLineWait = 120.0; // seconds of real time for each next printed line

// The model's pixels: those between the title bar and the answer row that are not the light
// backdrop (the background, the stage's glow and its floor are all light or faint).
int ModelPixels(const engine::TextureData& image, int top, int bottom, int* shades = nullptr) {
    int count = 0;
    bool seen[64] = {};
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.PixelAt(x, y);
            const int sum = static_cast<int>((p >> 24) + ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF));
            if (sum < 450) {
                ++count;
                seen[sum / 8] = true;
            }
        }
    if (shades) {
        *shades = 0;
        for (bool s : seen)
            *shades += s ? 1 : 0;
    }
    return count;
}

// Waits (up to 60 s of real time, while the game runs) until its log holds `text`.
bool ErrorsShow(LiveProgram& game, const std::string& text) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (game.IsRunning() && std::chrono::steady_clock::now() < until) {
        if (game.Errors().find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // polling the log file
    }
    return game.Errors().find(text) != std::string::npos;
}

TEST(ProgramWindowStage, TheQuizShowsTheLitInstrumentAndAMouseDragTurnsIt) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display for a window";
    if (!XTool::Available())
        GTEST_SKIP() << "xdotool is not installed (apt-get install xdotool)";
#if !MELODEX_UI_RENDER
    GTEST_SKIP() << "this build does not draw the UI";
#endif
    ProgramRun run;
    // It only watches: the window's mouse and keys are the test's.
    std::ofstream(run.folder / "stage.txt") << "reach Menus/MainMenu/Frame/Play 60s\n"
                                               "reach Menus/Groups/Frame/Tiles/Tile1 20s\n"
                                               "reach Menus/Quiz/Frame/Letters/Letter1 60s\n"
                                               "wait 1s\n"
                                               "where Menus/Quiz/Frame/TitleBar\n"
                                               "where Menus/Quiz/Frame/AnswerPanel/Row1\n"
                                               "screenshot before.png\n"
                                               "print Menus/Quiz/Frame/TitleBar/Group\n"
                                               "expect Menus/Quiz/Frame/AnswerPanel/Row1/Box1 \"V\"\n"
                                               "wait 0.5s\n"
                                               "screenshot after.png\n";
    LiveProgram game(run.folder, "--size 540x960 --prefs prefs.dat --log-touches --script stage.txt");
    ASSERT_TRUE(game.Started());
    XTool x;
    ASSERT_TRUE(x.FindWindow(game)) << "no window appeared\n" << game.Errors();
    std::map<std::string, ScreenRect> places;
    for (int clicks = 0; clicks < 2;) {
        const auto line = game.NextLine(kStageLineWait);
        ASSERT_TRUE(line) << "the game stopped on the way to the quiz\n" << game.Errors();
        if (const auto place = PlaceLine(*line); place && clicks < 2) {
            ASSERT_TRUE(x.Click(WindowPoint(place->second, 960))) << place->first;
            ++clicks;
        }
    }
    for (;;) {
        const auto line = game.NextLine(kStageLineWait);
        ASSERT_TRUE(line) << "the game stopped before the quiz screen\n" << game.Errors();
        if (const auto place = PlaceLine(*line))
            places[place->first] = place->second;
        if (line->rfind("Menus/Quiz/Frame/TitleBar/Group: ", 0) == 0)
            break;
    }
    const ScreenRect bar = places.at("Menus/Quiz/Frame/TitleBar"),
                     row = places.at("Menus/Quiz/Frame/AnswerPanel/Row1");
    const int top = 960 - bar.y, bottom = 960 - (row.y + row.height); // window rows, from the top
    ASSERT_LT(top + 100, bottom);
    // A drag across the model's middle with the real mouse: down and 30 pixels along, until the
    // game has decided a turn (its gesture log says so); then on, until a frame has turned it.
    const int y = (top + bottom) / 2;
    const std::string window = " --window " + x.window + " ";
    auto move = [&](int toX) {
        return XTool::Run("xdotool mousemove" + window + std::to_string(toX) + " " + std::to_string(y) +
                          " > /dev/null 2>&1") == 0;
    };
    ASSERT_TRUE(move(200));
    ASSERT_EQ(XTool::Run("xdotool mousedown 1 > /dev/null 2>&1"), 0);
    ASSERT_TRUE(move(230));
    ASSERT_TRUE(ErrorsShow(game, " Rotation (")) << "no turn decided\n" << game.Errors();
    for (int step = 1; step <= 6; ++step)
        ASSERT_TRUE(move(230 + step * 20));
    ASSERT_TRUE(ErrorsShow(game, "Moved Rotation (")) << "no frame turned it\n" << game.Errors();
    ASSERT_EQ(XTool::Run("xdotool mouseup 1 > /dev/null 2>&1"), 0);
    ASSERT_TRUE(x.Keys("v"));
    ASSERT_EQ(game.Wait(60.0), 0) << game.Errors() << game.Output();

    const auto before = run.Png("before.png"), after = run.Png("after.png");
    ASSERT_TRUE(before && after);
    int shades = 0;
    const int model = ModelPixels(*before, top, bottom, &shades);
    EXPECT_GT(model, 2000) << "the model stands in the upper half";
    EXPECT_GT(shades, 12) << "lit: its surfaces in many shades";
    int changed = 0;
    for (int yy = top; yy < bottom; ++yy)
        for (int xx = 0; xx < before->width; ++xx)
            changed += before->PixelAt(xx, yy) != after->PixelAt(xx, yy) ? 1 : 0;
    EXPECT_GT(changed, model / 4) << "the drag turned it";
    EXPECT_NE(game.Errors().find("Ended Rotation"), std::string::npos) << "the turn ended with the drag";
}

} // namespace
