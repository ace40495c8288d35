// Pictures of a headless run are the screen as drawn (an offscreen OpenGL context through EGL),
// or refused with one clear line where there is no EGL: never a picture of one colour.
// Program.* run headless; ProgramWindow.* compare with a window and need a display (CTest runs
// them under xvfb-run).
#include "ProgramRun.h"
#include "support/ContentCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using namespace programtest;

// Hiding Mesa's vendor file from libglvnd leaves a machine with no EGL to draw with.
constexpr const char* kNoEgl = "env __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json";

std::size_t DistinctColours(const engine::TextureData& image) {
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            colours.insert(image.PixelAt(x, y) | 0xFFu); // alpha aside
    return colours.size();
}

// The main menu, once its Play button stands, saved as main.png.
void WriteMainMenuScript(ProgramRun& run) {
    std::ofstream(run.folder / "main.txt") << "reach Menus/MainMenu/Frame/Play 30s\nscreenshot main.png\n";
}

bool IsViolet(Rgb c) {
    return c.b > 150 && c.b > c.g + 60 && c.r < c.b;
}

TEST(Program, AHeadlessScreenshotOfTheMainMenuIsTheMenuAsDrawn) {
#if !MELODEX_UI_RENDER || !MELODEX_OFFSCREEN
    GTEST_SKIP() << "this build does not draw the UI offscreen";
#endif
    ProgramRun run;
    WriteMainMenuScript(run);
    const Result r = run.Run("--headless --size 540x960 --prefs prefs.dat --script main.txt");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    const auto image = run.Png("main.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    // Text, icons and the tiled background, smoothed at their edges: hundreds of colours (a
    // window's is about 2,000); the headless device's picture has one.
    EXPECT_GT(DistinctColours(*image), 500u);
    // The Play button's violet face where the run said it stands, on the light screen.
    const auto places = Places(r.out);
    ASSERT_TRUE(places.count("Menus/MainMenu/Frame/Play")) << r.out;
    const ScreenRect& play = places.at("Menus/MainMenu/Frame/Play");
    const Rgb face = Inside(*image, play, play.width / 8, play.height / 2);
    EXPECT_TRUE(IsViolet(face)) << face.r << " " << face.g << " " << face.b;
    const Rgb corner = Inside(*image, {0, 0, 10, 10}, 2, 2);
    EXPECT_GT(corner.r + corner.g + corner.b, 3 * 200) << "the screen's light background";
}

TEST(Program, AHeadlessScreenshotWithoutEglIsRefusedInOneLine) {
    ProgramRun run;
    WriteMainMenuScript(run);
    struct Case {
        std::string arguments, says;
    };
    const Case cases[] = {
        {"--headless --frames 3 --prefs prefs.dat --screenshot last.png",
         "melodex: --screenshot needs EGL: "},
        {"--headless --prefs prefs.dat --script main.txt", "melodex: main.txt:2: screenshot needs EGL: "},
        {"--headless --prefs prefs.dat --script contrast.txt",
         "melodex: contrast.txt:2: checkcontrast needs EGL: "},
    };
    std::ofstream(run.folder / "contrast.txt") << "reach Menus/MainMenu/Frame/Play 30s\ncheckcontrast\n";
    for (const Case& c : cases) {
        const Result r = run.Run(c.arguments, kNoEgl);
        EXPECT_EQ(r.status, 1) << c.arguments;
        EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(fs::exists(run.folder / "last.png") || fs::exists(run.folder / "main.png"))
            << c.arguments;
    }
    // Nor is a screen too large to draw (gigabytes) tried.
    const Result huge = run.Run("--headless --frames 3 --size 16384x100 --prefs prefs.dat --screenshot last.png");
    EXPECT_EQ(huge.status, 1);
    EXPECT_EQ(huge.err,
              "melodex: --screenshot: a headless screen that is drawn is at most 8192x8192 pixels, not 16384x100\n");
    // A headless run that takes no picture needs no EGL.
    const Result plain = run.Run("--headless --frames 3 --prefs prefs.dat", kNoEgl);
    EXPECT_EQ(plain.status, 0) << plain.err;
}

TEST(ProgramWindow, AHeadlessScreenshotHasAboutAsManyColoursAsAWindows) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display for a window";
#if !MELODEX_UI_RENDER || !MELODEX_OFFSCREEN
    GTEST_SKIP() << "this build does not draw the UI offscreen";
#endif
    ProgramRun run;
    WriteMainMenuScript(run);
    const Result window = run.Run("--size 540x960 --prefs prefs.dat --script main.txt");
    ASSERT_EQ(window.status, 0) << window.err << window.out;
    ASSERT_EQ(run.Shell("mv main.png window.png"), 0);
    const Result headless = run.Run("--headless --size 540x960 --prefs prefs.dat --script main.txt");
    ASSERT_EQ(headless.status, 0) << headless.err << headless.out;
    const auto inWindow = run.Png("window.png"), offscreen = run.Png("main.png");
    ASSERT_TRUE(inWindow && offscreen);
    ASSERT_EQ(offscreen->width, inWindow->width);
    ASSERT_EQ(offscreen->height, inWindow->height);
    const double ratio =
        static_cast<double>(DistinctColours(*offscreen)) / static_cast<double>(DistinctColours(*inWindow));
    EXPECT_GT(ratio, 0.8) << DistinctColours(*offscreen) << " colours headless, "
                          << DistinctColours(*inWindow) << " in a window";
    EXPECT_LT(ratio, 1.25) << DistinctColours(*offscreen) << " colours headless, "
                           << DistinctColours(*inWindow) << " in a window";
}

// The main menu's labels read at 4.5:1 or more as the theme draws them; a theme whose muted text
// is nearly the background's colour is caught, naming the label and its ratio.
TEST(Program, CheckContrastMeasuresTheMainMenusLabelsAsDrawn) {
#if !MELODEX_UI_RENDER || !MELODEX_OFFSCREEN
    GTEST_SKIP() << "this build does not draw the UI offscreen";
#endif
    ProgramRun run;
    std::ofstream(run.folder / "contrast.txt") << "reach Menus/MainMenu/Frame/Play 30s\ncheckcontrast\n";
    const Result fine = run.Run("--headless --prefs prefs.dat --script contrast.txt");
    ASSERT_EQ(fine.status, 0) << fine.err << fine.out;
    EXPECT_NE(fine.out.find("checkcontrast: 6 labels on a 540x960 screen, the lowest "), std::string::npos)
        << fine.out;

    ContentCopy content(SourceDir() + "/content", true);
    const std::string muted = "\"name\": \"textMuted\",\n        \"color\": [\n          ";
    const std::string theme = content.Read("ui/Theme.asset.json");
    const std::size_t at = theme.find(muted);
    ASSERT_NE(at, std::string::npos) << "the theme names its muted text colour";
    const std::size_t end = theme.find(']', at);
    content.Write("ui/Theme.asset.json",
                  theme.substr(0, at) + muted +
                      "0.84,\n          0.83,\n          0.93,\n          1\n        " + theme.substr(end));
    content.Remade();
    const Result faint = run.Run("--headless --prefs prefs.dat --script contrast.txt --content '" +
                                 content.Root().string() + "'");
    EXPECT_EQ(faint.status, 1) << faint.out;
    EXPECT_NE(
        faint.err.find("contrast.txt:2: checkcontrast: 1 of 6 labels on a 540x960 screen read under 4.5:1:"),
        std::string::npos)
        << faint.err;
    EXPECT_NE(
        faint.err.find("Menus/MainMenu/Frame/Tagline (\"Name the instrument, one letter at a time\"): 1."),
        std::string::npos)
        << faint.err;
}

} // namespace
