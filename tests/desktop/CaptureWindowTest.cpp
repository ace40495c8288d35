// The C key in the game's window (under Xvfb: Mesa's software OpenGL): the stage's view saved as
// capture.png in the player's pictures folder, as user-dirs.dirs names it, opaque where the
// instrument stands and transparent where the camera cleared; each save said on stdout.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace programtest;

TEST(ProgramWindow, TheCKeySavesTheStageWithItsBackgroundTransparentInThePicturesFolder) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display for a window";
    ProgramRun run;
    fs::create_directories(run.folder / "config");
    std::ofstream(run.folder / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Shots\"\n";
    // C is a letter too, and the violin's shuffled decoys may show one: with the info area open over
    // the letters, no letter takes the key, and C is the capture's.
    std::ofstream(run.folder / "capture.txt")
        << "reach Menus/MainMenu/Frame/Play 60s\ntap Menus/MainMenu/Frame/Play\n"
           "reach Menus/Groups/Frame/Tiles/Tile1 20s\ntap Menus/Groups/Frame/Tiles/Tile1\n"
           "reach Menus/Quiz/Frame/TitleBar/InfoButton 20s\ntap Menus/Quiz/Frame/TitleBar/InfoButton\n"
           "reach Menus/Quiz/Frame/InfoHeader/CloseInfo 10s\nwait 1s\nkey C\nwait 0.5s\nkey C\nwait 0.5s\n";
    const std::string home = (run.folder / "home").string();
    const Result r = run.Run("--size 540x1170 --prefs prefs.dat --script capture.txt",
                             "env -u XDG_PICTURES_DIR HOME='" + home + "' XDG_CONFIG_HOME='" +
                                 (run.folder / "config").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    const std::string line = "Capture saved to " + home + "/Shots/capture.png\n";
    const auto first = r.out.find(line);
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(line, first + line.size()), std::string::npos) << "each save says so: " << r.out;
    EXPECT_FALSE(fs::exists(run.folder / "capture.png")) << "nothing in the working directory";
    const auto image = run.Png("home/Shots/capture.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 1170);
    int clear = 0, opaque = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const uint32_t alpha = image->PixelAt(x, y) & 0xFFu;
            clear += alpha == 0 ? 1 : 0;
            opaque += alpha == 255 ? 1 : 0;
        }
    const int all = image->width * image->height;
    EXPECT_GT(clear, all / 4) << "the background the camera cleared to is transparent";
    EXPECT_GT(opaque, all / 100) << "the instrument is opaque";
}

} // namespace
