// The UI drawn for real: a canvas with a nine-sliced rounded box and a label, drawn by the OpenGL
// device into a render texture and read back pixel by pixel. Skips itself when no window can be
// opened. MELODEX_RENDER_SNAPSHOTS=<folder> writes what it drew there (ui.png, quiz.png).
#include "engine/uirender/UiRenderFixture.h"

#include "engine/render/gl/GlGraphicsDevice.h"

#define GLFW_INCLUDE_NONE
#include "support/GlTestContext.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

class UiGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GlTestContext::Open(64, 64, "ui test"); }
    static void TearDownTestSuite() { GlTestContext::Close(); }
    void SetUp() override {
        if (!GlTestContext::Get())
            GTEST_SKIP() << "no display for an OpenGL context";
    }
};

void Snapshot(engine::Texture2D& pixels, const char* name) {
    if (const char* folder = std::getenv("MELODEX_RENDER_SNAPSHOTS")) {
        const auto png = pixels.EncodeToPng();
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}

float Distance(glm::vec4 a, glm::vec4 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST_F(UiGl, DrawsANineSlicedBoxAndALabelIntoARenderTexture) {
    uirendertest::Stage s({256, 256});
    s.render.SetDevice(std::make_unique<engine::GlGraphicsDevice>());
    s.device = nullptr; // the headless one is gone
    s.ui.SetScreenSize({256, 256});
    const glm::vec4 white{1, 1, 1, 1}, blue{0.2f, 0.6f, 0.9f, 1.0f}, ink{0.05f, 0.05f, 0.1f, 1.0f};
    engine::Canvas* canvas = s.MakeCanvas("Canvas");
    engine::Sprite* box = s.UiSprite("RoundedBox");
    ASSERT_NE(box, nullptr);
    engine::Image* panel = s.MakeImage("Panel", canvas, {16, 16, 224, 224}, box, blue);
    engine::Text* label = s.MakeText("Label", panel, {0, 0, 224, 224}, "HI", 96.0f);
    label->SetColor(ink);
    label->SetFontStyle(engine::FontStyle::Bold);
    s.driver.Step(); // layout

    auto target = std::make_shared<engine::RenderTexture>(256, 256, "Ui");
    s.ui.DrawTo(*target, true, white);
    EXPECT_EQ(s.ui.GetLastFrameStats().drawCalls, 2); // the atlas, then the font
    auto read = std::make_shared<engine::Texture2D>(256, 256, "Read");
    ASSERT_TRUE(s.render.ReadPixels(target.get(), {0, 0, 256, 256}, *read, 0, 0));
    Snapshot(*read, "ui.png");

    // The box's body is its colour; outside it, the clear colour.
    EXPECT_LT(Distance(read->GetPixel(50, 128), blue), 0.03f);
    EXPECT_LT(Distance(read->GetPixel(128, 60), blue), 0.03f);
    EXPECT_LT(Distance(read->GetPixel(4, 128), white), 0.01f);
    // Its corners are rounded: the very corner of the image's rect shows (nearly) the background,
    // while the middle of the left side, just as far in, is body.
    const glm::vec4 corner = read->GetPixel(16 + 17, 240 - 14);
    EXPECT_GT(Distance(corner, blue), 0.3f);
    // The label: dark ink in the middle of the box, and crisp: some pixels nearly the ink colour.
    int inked = 0, solid = 0;
    for (int y = 88; y < 168; ++y)
        for (int x = 60; x < 196; ++x) {
            const glm::vec4 p = read->GetPixel(x, y);
            inked += Distance(p, blue) > 0.3f;
            solid += Distance(p, ink) < 0.05f;
        }
    EXPECT_GT(inked, 600);
    EXPECT_GT(solid, 300);
    // Between the H's legs, below its bar, there is no ink.
    EXPECT_LT(Distance(read->GetPixel(110, 104), blue), 0.05f);
    EXPECT_LT(Distance(read->GetPixel(88, 104), ink), 0.05f); // its left leg
}

TEST_F(UiGl, DrawsTheQuizScreenOnAPhoneSizedTarget) {
    uirendertest::Stage s({585, 1266});
    s.render.SetDevice(std::make_unique<engine::GlGraphicsDevice>());
    s.device = nullptr;
    s.ui.SetScreenSize({585, 1266});
    uirendertest::QuizLikeScreen screen(s);
    s.driver.Step();
    auto target = std::make_shared<engine::RenderTexture>(585, 1266, "Quiz");
    s.ui.DrawTo(*target, true, {0, 0, 0, 1});
    EXPECT_LE(s.ui.GetLastFrameStats().drawCalls, 30);
    auto read = std::make_shared<engine::Texture2D>(585, 1266, "Read");
    ASSERT_TRUE(s.render.ReadPixels(target.get(), {0, 0, 585, 1266}, *read, 0, 0));
    Snapshot(*read, "quiz.png");
    // The background tile covers the screen (no black left), tinted by the image's colour.
    const glm::vec4 corner = read->GetPixel(2, 2);
    EXPECT_GT(corner.b, 0.6f);
    EXPECT_LT(corner.g, 0.4f);
}

// Text from the distance field keeps an edge about a pixel wide however large it is drawn (a
// bitmap atlas scaled up this far would blur over several pixels), and small text still inks.
TEST_F(UiGl, TextStaysSharpFromSmallToVeryLarge) {
    struct Case {
        float size;
        int maxEdgePixels; // partly covered pixels across both sides of the I's stem, on one row
    };
    for (const Case c : {Case{24.0f, 4}, Case{96.0f, 4}, Case{480.0f, 4}}) {
        SCOPED_TRACE(c.size);
        uirendertest::Stage s({512, 512});
        s.render.SetDevice(std::make_unique<engine::GlGraphicsDevice>());
        s.device = nullptr;
        s.ui.SetScreenSize({512, 512});
        engine::Text* label = s.MakeText("Label", s.MakeCanvas("Canvas"), {0, 0, 512, 512}, "I", c.size);
        label->SetColor({0, 0, 0, 1});
        label->SetFontStyle(engine::FontStyle::Bold);
        s.driver.Step();
        auto target = std::make_shared<engine::RenderTexture>(512, 512, "Text");
        s.ui.DrawTo(*target, true, {1, 1, 1, 1});
        auto read = std::make_shared<engine::Texture2D>(512, 512, "Read");
        ASSERT_TRUE(s.render.ReadPixels(target.get(), {0, 0, 512, 512}, *read, 0, 0));
        if (c.size > 400.0f)
            Snapshot(*read, "large-text.png");
        // The row through the middle of the glyph's ink.
        int top = -1, bottom = -1;
        for (int y = 0; y < 512; ++y)
            if (read->GetPixel(256, y).r < 0.5f) {
                bottom = bottom < 0 ? y : bottom;
                top = y;
            }
        ASSERT_GE(bottom, 0) << "no ink";
        const int row = (top + bottom) / 2;
        int partial = 0, solid = 0;
        for (int x = 0; x < 512; ++x) {
            const float ink = 1.0f - read->GetPixel(x, row).r;
            partial += ink > 0.1f && ink < 0.9f;
            solid += ink >= 0.9f;
        }
        EXPECT_LE(partial, c.maxEdgePixels);
        EXPECT_GT(solid, static_cast<int>(c.size * 0.1f)); // the stem is about a sixth of an em wide
    }
}

} // namespace
