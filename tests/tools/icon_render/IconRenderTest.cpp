// Every instrument's model drawn by the icon renderer without a window (EGL), at the size the
// level selection's tiles show it (80 px): each icon shows a shape (enough opaque pixels, and not
// a filled box), and no two instruments' silhouettes (the "???" tile of an unsolved instrument)
// are alike, so that two models of one shape fail. Skipped where no EGL display can be had.
#include "tools/icon_render/IconAtlas.h"
#include "tools/icon_render/IconRenderer.h"

#include "engine/render/GltfLoader.h"
#include "engine/render/Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Mesa keeps some allocations for the life of the process: they are not ours to report.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

std::vector<uint8_t> Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Icon {
    std::string name;
    tools::IconImage image;
};

constexpr int kSize = 80;                   // the tiles' icon, in design pixels
constexpr int kMinSilhouetteDifference = 10; // per cent of the pixels two silhouettes cover

class IconRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        renderer_ = tools::IconRenderer::Open({.size = kSize, .supersample = 2}, error).release();
        if (!renderer_)
            why_ = error;
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
    }
    static tools::IconRenderer* renderer_;
    static std::string why_;
};
tools::IconRenderer* IconRender::renderer_ = nullptr;
std::string IconRender::why_;

TEST_F(IconRender, EveryModelShowsItsOwnShape) {
    if (!renderer_)
        GTEST_SKIP() << "no offscreen OpenGL: " << why_;
    const fs::path models = fs::path(MELODEX_CONTENT_DIR) / "models" / "instruments";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(models))
        if (entry.path().extension() == ".glb")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 50u);
    std::vector<Icon> icons;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        auto model = engine::GltfLoader::Load(Read(file), file.filename().string());
        tools::IconImage image = renderer_->Render({{model}});
        ASSERT_EQ(image.width, kSize);
        // A visible shape: at least 2% of the square opaque (a flute seen whole is thin)...
        const int opaque = image.CountOpaque();
        EXPECT_GT(opaque, kSize * kSize * 2 / 100);
        // ...and not the square filled: well under all of it opaque, and the outline clear of the
        // square's edges (a framed model keeps a margin), so the background was told apart.
        int x0 = kSize, y0 = kSize, x1 = -1, y1 = -1;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (image.At(x, y)[3] >= 128) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        EXPECT_LT(opaque, kSize * kSize * 75 / 100) << "the icon is a filled square";
        EXPECT_GT(x0, 0);
        EXPECT_GT(y0, 0);
        EXPECT_LT(x1, kSize - 1);
        EXPECT_LT(y1, kSize - 1);
        icons.push_back({file.stem().string(), std::move(image)});
    }
    // No two alike in silhouette: the shapes (alpha at least half) differ in at least 10% of the
    // pixels the two cover together. Colour does not count: an unsolved tile is the icon in black.
    for (std::size_t a = 0; a < icons.size(); ++a)
        for (std::size_t b = a + 1; b < icons.size(); ++b) {
            int differ = 0, covered = 0;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    const bool p = icons[a].image.At(x, y)[3] >= 128;
                    const bool q = icons[b].image.At(x, y)[3] >= 128;
                    differ += p != q ? 1 : 0;
                    covered += p || q ? 1 : 0;
                }
            EXPECT_GE(differ * 100, covered * kMinSilhouetteDifference)
                << icons[a].name << " and " << icons[b].name << " have one silhouette: " << differ << " of "
                << covered << " pixels differ";
        }
}

TEST(IconAtlas, PlacesEveryIconInAGridAndNamesItsRegion) {
    tools::IconImage red(4, 4), blue(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            red.At(x, y)[0] = 255;
            red.At(x, y)[3] = 255;
            blue.At(x, y)[2] = 255;
            blue.At(x, y)[3] = 255;
        }
    const auto atlas = tools::IconAtlas::Pack({{"Red", &red}, {"Blue", &blue}, {"Also", &red}}, 2, "icons/t.png");
    EXPECT_EQ(atlas.texture.width, 8);
    EXPECT_EQ(atlas.texture.height, 8);
    EXPECT_EQ(atlas.texture.At(5, 1)[2], 255); // Blue at (4, 0)
    EXPECT_EQ(atlas.texture.At(1, 5)[0], 255); // Also at (0, 4)
    EXPECT_NE(atlas.json.find("\"Blue\": {\n      \"h\": 4,\n      \"w\": 4,\n      \"x\": 4,\n      \"y\": 0"),
              std::string::npos)
        << atlas.json;
    tools::IconImage odd(3, 4);
    EXPECT_THROW(tools::IconAtlas::Pack({{"Red", &red}, {"Odd", &odd}}, 2, "t.png"), std::invalid_argument);
}

} // namespace
