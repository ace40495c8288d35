// Text measured and drawn with the real fonts (DejaVu Sans and Bold, baked by stb_truetype).
#include "engine/uirender/UiRenderFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Utf16.h"

#include <gtest/gtest.h>

namespace {
using uirendertest::FontFolder;
using uirendertest::Stage;

std::unique_ptr<engine::FontAtlas> Fonts() {
    std::string error;
    auto fonts = engine::FontAtlas::LoadFiles(FontFolder() + "/DejaVuSans.ttf",
                                              FontFolder() + "/DejaVuSans-Bold.ttf", error);
    EXPECT_NE(fonts, nullptr) << error;
    return fonts;
}

TEST(Font, WiderLettersMeasureWider) {
    const auto fonts = Fonts();
    ASSERT_NE(fonts, nullptr);
    const engine::FontTextMeasurer m(*fonts);
    const float i = m.Measure("I", 100.0f).x, w = m.Measure("W", 100.0f).x, mm = m.Measure("M", 100.0f).x;
    EXPECT_GT(w, 2.0f * i);
    EXPECT_GT(mm, i);
    EXPECT_NEAR(m.Measure("WWW", 100.0f).x, 3.0f * w, 0.5f); // no kerning between Ws
    EXPECT_NEAR(m.Measure("I", 50.0f).x, i / 2.0f, 1e-3f);   // linear in the size
    EXPECT_GT(m.MeasureInStyle("WIDE", 100.0f, engine::FontStyle::Bold).x, m.Measure("WIDE", 100.0f).x);
    EXPECT_LT(m.Measure("AV", 100.0f).x, m.Measure("A", 100.0f).x + m.Measure("V", 100.0f).x); // kerned
    // Lines: the widest sets the width, each adds a line height (about 1.16 em for this face).
    const glm::vec2 one = m.Measure("WIDE", 100.0f), two = m.Measure("I\nWIDE", 100.0f);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_NEAR(two.y, 2.0f * one.y, 1e-3f);
    EXPECT_NEAR(one.y, 116.4f, 1.0f);
    EXPECT_EQ(m.Measure("", 100.0f), glm::vec2(0.0f));
}

TEST(Font, LayoutSizesLabelsWithTheRealFontOnceTheRendererHasIt) {
    Stage s({1080, 1920}, false);
    engine::Text* label = s.MakeText("Label", s.MakeCanvas("Canvas"), {0, 0, 500, 100}, "Wm", 100.0f);
    const float standIn = label->GetPreferredSize(0); // the fixed-advance stand-in: 2 x 0.5 em
    EXPECT_FLOAT_EQ(standIn, 100.0f);
    s.ui.SetFonts(Fonts());
    const float real = label->GetPreferredSize(0);
    EXPECT_NE(real, standIn);
    EXPECT_NEAR(real,
                s.ui.GetFonts()->GetFont(engine::FontStyle::Normal).Find(U'W').advance * 100.0f +
                    s.ui.GetFonts()->GetFont(engine::FontStyle::Normal).Find(U'm').advance * 100.0f,
                0.5f);
    label->SetFontStyle(engine::FontStyle::Bold);
    EXPECT_GT(label->GetPreferredSize(0), real);
}

TEST(Font, BakesCrispCapitalsAndAWhitePatchIntoOneTexture) {
    const auto fonts = Fonts();
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->GetPixelsPerEm(), 64);
    const engine::Texture2D& t = fonts->GetTexture();
    std::printf("font atlas: %d x %d texels\n", t.GetWidth(), t.GetHeight());
    EXPECT_LE(t.GetWidth() * t.GetHeight(), 1024 * 1024); // two faces fit 4 MB of RGBA
    const engine::Font& regular = fonts->GetFont(engine::FontStyle::Normal);
    const engine::Font& bold = fonts->GetFont(engine::FontStyle::Bold);
    EXPECT_NE(&regular, &bold);
    // A capital's texels: about 47 pixels tall at 64 per em, with fully covered texels inside.
    const engine::Font::Glyph& h = regular.Find(U'H');
    const int x0 = static_cast<int>(h.uv.x * static_cast<float>(t.GetWidth()));
    const int x1 = static_cast<int>(h.uv.z * static_cast<float>(t.GetWidth()));
    const int y0 = static_cast<int>(h.uv.y * static_cast<float>(t.GetHeight()));
    const int y1 = static_cast<int>(h.uv.w * static_cast<float>(t.GetHeight()));
    EXPECT_NEAR(y1 - y0, 47, 2);
    int solid = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            solid += t.GetPixel32(x, y).a == 255;
    EXPECT_GT(solid, (y1 - y0) * 10);
    EXPECT_EQ(t.GetPixel32(x0 + (x1 - x0) / 2, y0 + 4).a, 0); // between the H's legs, near the foot
    // The white patch is opaque white all over its uv rect.
    const glm::vec4 white = fonts->GetWhiteUv();
    const engine::Color32 c = t.GetPixel32(static_cast<int>(white.x * static_cast<float>(t.GetWidth())),
                                           static_cast<int>(white.y * static_cast<float>(t.GetHeight())));
    EXPECT_EQ(c.a, 255);
    EXPECT_EQ(c.r, 255);
    // Characters it lacks draw as '?'; accented capitals are there.
    EXPECT_EQ(regular.Find(U'\u4E00').codePoint, U'?');
    EXPECT_EQ(regular.Find(U'\u00C9').codePoint, U'\u00C9');
    EXPECT_TRUE(regular.Has(U'\u266A'));
}

TEST(Font, DecodesUtf8AndReplacesWhatIsNotWellFormed) {
    struct Case {
        const char* name;
        std::string text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"ascii", "Az", U"Az"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"three bytes", "\xE2\x99\xAA", U"\u266A"},
        {"four bytes", "\xF0\x9F\x8E\xBB", U"\U0001F3BB"},
        {"lone continuation", "\x80Z", U"\uFFFDZ"},
        {"cut short", "\xE2\x99", U"\uFFFD\uFFFD"},
        {"overlong", "\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::u32string decoded;
        for (std::size_t i = 0; i < c.text.size();)
            decoded += engine::NextCodePoint(c.text, i);
        EXPECT_EQ(decoded, c.expected);
    }
}

TEST(Font, BadFontFilesAreReportedByName) {
    std::string error;
    EXPECT_EQ(engine::FontAtlas::LoadFiles("/nonexistent/Sans.ttf", "", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/Sans.ttf"), std::string::npos) << error;
    std::vector<engine::FontAtlas::Source> junk;
    junk.push_back({engine::FontStyle::Normal, std::vector<uint8_t>(64, 0x41), "fonts/junk.ttf"});
    EXPECT_EQ(engine::FontAtlas::Bake(std::move(junk), error), nullptr);
    EXPECT_EQ(error, "fonts/junk.ttf: not a TrueType font file");

    // The renderer keeps the fonts it had and says what is wrong.
    Stage s;
    const engine::FontAtlas* before = s.ui.GetFonts();
    ASSERT_NE(before, nullptr);
    engine::LogCapture log;
    EXPECT_FALSE(s.ui.LoadFonts("/nonexistent"));
    EXPECT_EQ(s.ui.GetFonts(), before);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/DejaVuSans.ttf"));
}

} // namespace
