// The window icon is the content's own app icon, read through the content's file system: every
// size there, square, a transparent rounded corner and the theme's violet behind the violin; a
// file missing, damaged or of the wrong size is left out and named, the others still load.
#include "WindowIcon.h"
#include "ProgramRun.h"

#include "engine/assets/HeadlessFileSystem.h"
#include "engine/render/PngEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Pixel {
    int r, g, b, a;
};
Pixel At(const WindowIcon& icon, float x, float y) { // fractions across, from the top left
    const auto col = static_cast<std::size_t>(x * static_cast<float>(icon.size));
    const auto row = static_cast<std::size_t>(y * static_cast<float>(icon.size));
    const uint8_t* p = &icon.pixels[(row * static_cast<std::size_t>(icon.size) + col) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::string Png(int width, int height) {
    const std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                                    200);
    const std::vector<uint8_t> png = engine::PngEncoder::Encode(width, height, rgba);
    return std::string(png.begin(), png.end());
}

TEST(WindowIcon, EverySizeComesFromTheContentsAppIcons) {
    engine::HeadlessFileSystem content;
    content.SetFallbackFolder(MELODEX_SOURCE_DIR_FALLBACK "/content");
    std::string problems;
    const std::vector<WindowIcon> icons = WindowIcon::Load(content, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(icons.size(), WindowIcon::kSizes.size());
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const WindowIcon& icon = icons[i];
        EXPECT_EQ(icon.size, WindowIcon::kSizes[i]);
        ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(icon.size * icon.size * 4)) << icon.size;
        EXPECT_EQ(At(icon, 0.0f, 0.0f).a, 0) << icon.size << ": the rounded corner is transparent";
        // The icon's background, left of the violin: the theme's primary violet (79, 64, 199), opaque.
        const Pixel side = At(icon, 0.06f, 0.5f);
        EXPECT_EQ(side.a, 255) << icon.size;
        EXPECT_NEAR(side.r, 79, 12) << icon.size;
        EXPECT_NEAR(side.g, 64, 12) << icon.size;
        EXPECT_NEAR(side.b, 199, 12) << icon.size;
        // And the violin over its middle: something other than the violet.
        const Pixel middle = At(icon, 0.5f, 0.5f);
        EXPECT_GT(std::abs(middle.r - side.r) + std::abs(middle.g - side.g) + std::abs(middle.b - side.b), 60)
            << icon.size;
    }
}

TEST(WindowIcon, AFileThatIsMissingDamagedOrOfTheWrongSizeIsLeftOutAndNamed) {
    struct Case {
        const char* what;
        int size;             // the icon spoiled
        std::string contents; // empty: the file is not there
        const char* says;
    };
    const Case cases[] = {
        {"missing", 48, "", "app/melodex-48.png"},
        {"not a PNG", 64, "GIF89a this is no PNG at all", "app/melodex-64.png"},
        {"too small", 32, Png(16, 16), "app/melodex-32.png: 16x16 pixels, not 32x32"},
        {"not square", 128, Png(128, 64), "app/melodex-128.png: 128x64 pixels, not 128x128"},
    };
    for (const Case& c : cases) {
        engine::HeadlessFileSystem content;
        for (const int size : WindowIcon::kSizes)
            if (size != c.size)
                content.Add(WindowIcon::PathFor(size), Png(size, size));
        if (!c.contents.empty())
            content.Add(WindowIcon::PathFor(c.size), c.contents);
        std::string problems;
        const std::vector<WindowIcon> icons = WindowIcon::Load(content, problems);
        EXPECT_EQ(icons.size(), WindowIcon::kSizes.size() - 1) << c.what;
        EXPECT_EQ(problems.find('\n'), std::string::npos) << c.what << ": one line, " << problems;
        EXPECT_EQ(problems.rfind(c.says, 0), 0u) << c.what << ": " << problems;
        EXPECT_TRUE(std::none_of(icons.begin(), icons.end(), [&](const WindowIcon& i) {
            return i.size == c.size;
        })) << c.what;
    }
}

// The window as X sees it carries those icons (what a task bar shows), read with xprop while the
// game waits on its main menu.
TEST(ProgramWindow, TheWindowCarriesTheContentsIconAtItsSizes) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display for a window";
    if (!programtest::XTool::Available() || std::system("command -v xprop > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xdotool or xprop";
    programtest::ProgramRun run;
    std::ofstream(run.folder / "look.txt") << "reach Menus/MainMenu/Frame/Play 60s\nwait 120s\n";
    programtest::LiveProgram game(run.folder, "--size 540x960 --prefs prefs.dat --script look.txt");
    ASSERT_TRUE(game.Started());
    programtest::XTool x;
    ASSERT_TRUE(x.FindWindow(game)) << "no window appeared\n" << game.Errors();
    std::optional<std::string> line;
    while ((line = game.NextLine(60.0)) && line->rfind("Menus/MainMenu/Frame/Play at ", 0) != 0) {
    }
    ASSERT_TRUE(line) << "the main menu never stood\n" << game.Errors();
    std::string icons;
    if (FILE* p = ::popen(("xprop -len 2000000 -id " + x.window + " _NET_WM_ICON 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
            icons.append(buffer, n);
        ::pclose(p);
    }
    for (const int size : WindowIcon::kSizes) {
        const std::string says = "Icon (" + std::to_string(size) + " x " + std::to_string(size) + ")";
        EXPECT_NE(icons.find(says), std::string::npos) << says << " is missing:\n" << icons.substr(0, 400);
    }
    EXPECT_EQ(game.Errors().find("the window's icon"), std::string::npos) << game.Errors();
}

} // namespace
