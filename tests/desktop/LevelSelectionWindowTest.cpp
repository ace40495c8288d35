// The level-selection screen drawn in a window (under Xvfb: Mesa's software OpenGL): every tile's
// icon is there, the solved instruments' in their own colours and the unsolved ones' as black
// silhouettes, on a tall phone shape.
#include "ProgramRun.h"

#include "engine/prefs/FilePreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

namespace {

using namespace programtest;

// The icon's pixels: coloured ones (clearly neither grey nor white) and black ones.
struct IconPixels {
    int coloured = 0, black = 0, total = 0;
};
IconPixels CountIconPixels(const engine::TextureData& image, const ScreenRect& rect) {
    IconPixels n;
    for (int dy = 0; dy < rect.height; ++dy)
        for (int dx = 0; dx < rect.width; ++dx) {
            const Rgb c = Inside(image, rect, dx, dy);
            // The spread between the highest and lowest channel tells colour from grey: (200, 120,
            // 90) spreads 110 and counts, while any pure grey spreads 0.
            const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            n.coloured += high - low > 60 ? 1 : 0;
            // A pixel whose highest channel is under 40 cannot spread by more than 60, so none is
            // counted as both black and coloured.
            n.black += high < 40 ? 1 : 0;
            ++n.total;
        }
    return n;
}

TEST(ProgramWindow, TheLevelSelectionDrawsEveryIconSolvedInColourUnsolvedBlack) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display for a window";
#if !MELODEX_UI_RENDER
    GTEST_SKIP() << "this build does not draw the UI";
#endif
    ProgramRun run;
    // In tile order: Tile1 is Violin, so tile t has the name at t - 1.
    const char* const strings[] = {"Violin", "Guitar",      "Cello",   "Harp",
                                   "Viola",  "Double Bass", "Ukulele", "Mandolin"};
    // 3 of 8 solved is 37.5%, which the screen shows as 38%.
    const std::set<std::string> solved = {"Violin", "Harp", "Mandolin"};
    {
        // An instrument is marked solved by a 1 under its name. The block closes the store before
        // the program opens the same file.
        engine::FilePreferenceStore seed(run.folder / "prefs.dat");
        for (const std::string& name : solved)
            seed.SetInt(name, 1);
        seed.Flush();
    }
    // Waits for the last tile, then half a second more, before anything is measured or drawn to
    // the file.
    std::string script = "reach Menus/MainMenu/Frame/Play 60s\ntap Menus/MainMenu/Frame/Play\n"
                         "reach Menus/Groups/Frame/Tiles/Tile8 20s\nwait 0.5s\n";
    for (int t = 1; t <= 8; ++t)
        script += "where Menus/Groups/Frame/Tiles/Tile" + std::to_string(t) + "/Icon\n";
    // The places printed by the where lines are read back from the output to find each icon in the
    // screenshot.
    script += "print Menus/Groups/Frame/Percentage\nscreenshot levels.png\n";
    std::ofstream(run.folder / "levels.txt") << script;
    const Result r = run.Run("--size 540x1170 --prefs prefs.dat --script levels.txt");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("Menus/Groups/Frame/Percentage: 38% Complete"), std::string::npos) << r.out;
    const auto image = run.Png("levels.png");
    ASSERT_TRUE(image);
    // The printed places are used directly as image pixels, so the picture must have the window's
    // width.
    ASSERT_EQ(image->width, 540);
    const auto places = Places(r.out);
    for (int t = 1; t <= 8; ++t) {
        const std::string path = "Menus/Groups/Frame/Tiles/Tile" + std::to_string(t) + "/Icon";
        SCOPED_TRACE(strings[t - 1]);
        ASSERT_TRUE(places.count(path)) << r.out;
        const IconPixels n = CountIconPixels(*image, places.at(path));
        ASSERT_GT(n.total, 100 * 100) << "the icon has its size";
        if (solved.count(strings[t - 1])) {
            // The limits are shares of the icon's area: 1/50 is 2%, which leaves room for a thin
            // shape on an empty ground. The 1/500 allowed to a silhouette tolerates a few stray
            // pixels.
            EXPECT_GT(n.coloured, n.total / 50) << "drawn in its own colours";
        } else {
            EXPECT_GT(n.black, n.total / 50) << "drawn as a black silhouette";
            EXPECT_LT(n.coloured, n.total / 500) << "and nothing of its colours";
        }
    }
}

} // namespace
