// Every instrument's model drawn by the icon renderer without a window (EGL): each icon shows a
// shape (enough opaque pixels, and not a filled box), and no two instruments' icons are the same
// picture. Skipped where no EGL display can be had.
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

class IconRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        renderer_ = tools::IconRenderer::Open({.size = 64, .supersample = 2}, error).release();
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
        ASSERT_EQ(image.width, 64);
        // A visible shape: at least 2% of the square opaque (a flute seen whole is thin)...
        const int opaque = image.CountOpaque();
        EXPECT_GT(opaque, 64 * 64 * 2 / 100);
        // ...and not the square filled: well under all of it opaque, and the outline clear of the
        // square's edges (a framed model keeps a margin), so the background was told apart.
        int x0 = 64, y0 = 64, x1 = -1, y1 = -1;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (image.At(x, y)[3] >= 128) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        EXPECT_LT(opaque, 64 * 64 * 75 / 100) << "the icon is a filled square";
        EXPECT_GT(x0, 0);
        EXPECT_GT(y0, 0);
        EXPECT_LT(x1, 63);
        EXPECT_LT(y1, 63);
        icons.push_back({file.stem().string(), std::move(image)});
    }
    // No two the same picture: their outlines differ in at least 2% of the pixels.
    for (std::size_t a = 0; a < icons.size(); ++a)
        for (std::size_t b = a + 1; b < icons.size(); ++b) {
            int differ = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const uint8_t* p = icons[a].image.At(x, y);
                    const uint8_t* q = icons[b].image.At(x, y);
                    int d = 0;
                    for (int c = 0; c < 4; ++c)
                        d = std::max(d, std::abs(p[c] - q[c]));
                    differ += d > 40 ? 1 : 0;
                }
            EXPECT_GT(differ, 64 * 64 * 2 / 100) << icons[a].name << " and " << icons[b].name << " look the same";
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
