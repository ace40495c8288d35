// Text measured and drawn with the content's font atlas (DejaVu Sans and Bold as a distance field,
// baked by melodex-font-atlas), and damaged atlases refused by name.
#include "engine/uirender/UiRenderFixture.h"

#include "engine/assets/TextureData.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Utf16.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <fstream>

namespace {
using uirendertest::FontFolder;
using uirendertest::Stage;

// Measures and draws text with the atlas in the content folder, then feeds the loader broken
// input. The helpers locate and load the two atlas files, metrics and image, for the tests that
// follow. Measuring tests work on the atlas alone, whereas layout and drawing tests go through a
// Stage, whose Frame returns the batches drawn in one step. Decoding tests keep one of the two
// files intact and damage the other, so that the error text shows which one was refused. Where a
// renderer is involved, a failed load must leave its earlier fonts in place.
std::string MetricsPath() {
    return FontFolder() + "/" + engine::UiRenderer::kFontMetricsFile;
}
std::string ImagePath() {
    return FontFolder() + "/" + engine::UiRenderer::kFontImageFile;
}

// Loads from disk on each call and hands ownership to the caller. A failure is recorded with the
// loader's message but still returns null, so callers that use the result assert on it first.
std::unique_ptr<engine::FontAtlas> Fonts() {
    std::string error;
    auto fonts = engine::FontAtlas::LoadFiles(MetricsPath(), ImagePath(), error);
    EXPECT_NE(fonts, nullptr) << error;
    return fonts;
}

// A failed read is recorded but does not stop the test; the bytes read so far, possibly none, are
// returned.
engine::Bytes Read(const std::string& path) {
    engine::Bytes bytes;
    std::string error;
    EXPECT_TRUE(engine::ReadWholeFile(path, bytes, error)) << error;
    return bytes;
}

// Mostly compares measurements with one another, so it holds for any face with these proportions;
// only the line height is checked against a number.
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
    // The pair must be narrower than its two letters measured apart, which holds only if a
    // negative kerning amount is applied between them.
    EXPECT_LT(m.Measure("AV", 100.0f).x, m.Measure("A", 100.0f).x + m.Measure("V", 100.0f).x); // kerned
    // Lines: the widest sets the width, each adds a line height (about 1.16 em for this face).
    const glm::vec2 one = m.Measure("WIDE", 100.0f), two = m.Measure("I\nWIDE", 100.0f);
    // The first line, "I", is narrower than "WIDE", so adding it must leave the width alone and
    // only double the height.
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_NEAR(two.y, 2.0f * one.y, 1e-3f);
    EXPECT_NEAR(one.y, 116.4f, 1.0f);
    EXPECT_EQ(m.Measure("", 100.0f), glm::vec2(0.0f));
}

// The widths the faces themselves give (advances plus kerning, read from the TrueType files by
// stb_truetype at 100 units per em): the atlas measures text as the fonts do.
TEST(Font, MeasuresTextAsTheTrueTypeFacesDo) {
    const auto fonts = Fonts();
    ASSERT_NE(fonts, nullptr);
    const engine::FontTextMeasurer m(*fonts);
    struct Case {
        const char* text;
        float regular, bold;
    };
    // The widths include single pairs that kern strongly, such as "AV" and "T.", as well as whole
    // phrases, where small rounding errors in many advances would add up.
    const Case cases[] = {
        {"Play", 208.545f, 237.158f},
        {"Settings", 410.156f, 472.021f},
        {"AV", 130.420f, 147.998f},
        {"WAVE", 287.012f, 322.119f},
        {"Electric Guitar", 712.598f, 807.324f},
        {"Tap the letters to spell its name", 1582.324f, 1800.732f},
        {"T.", 81.006f, 91.016f},
        {"12:05", 288.184f, 318.311f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Metrics are kept to 1/10000 em: a fifth of a pixel at most over a line at this size.
        EXPECT_NEAR(m.Measure(c.text, 100.0f).x, c.regular, 0.2f);
        EXPECT_NEAR(m.MeasureInStyle(c.text, 100.0f, engine::FontStyle::Bold).x, c.bold, 0.2f);
        EXPECT_NEAR(m.Measure(c.text, 100.0f).y, 116.41f, 0.01f);
    }
}

TEST(Font, LayoutSizesLabelsWithTheRealFontOnceTheRendererHasIt) {
    Stage s({1080, 1920}, false);
    engine::Text* label = s.MakeText("Label", s.MakeCanvas("Canvas"), {0, 0, 500, 100}, "Wm", 100.0f);
    const float standIn = label->GetPreferredSize(0); // the fixed-advance stand-in: 2 x 0.5 em
    EXPECT_FLOAT_EQ(standIn, 100.0f);
    // The label is not touched between the two readings, so handing over the fonts must by itself
    // change the size that it reports.
    s.ui.SetFonts(Fonts());
    const float real = label->GetPreferredSize(0);
    EXPECT_NE(real, standIn);
    // The expected width is the sum of the two advances scaled by the font size of 100, with half
    // a unit allowed for anything beyond plain advances.
    EXPECT_NEAR(real,
                s.ui.GetFonts()->GetFont(engine::FontStyle::Normal).Find(U'W').advance * 100.0f +
                    s.ui.GetFonts()->GetFont(engine::FontStyle::Normal).Find(U'm').advance * 100.0f,
                0.5f);
    label->SetFontStyle(engine::FontStyle::Bold);
    EXPECT_GT(label->GetPreferredSize(0), real);
}

TEST(Font, HoldsBothFacesAsADistanceFieldWithAFullPatchInOneTexture) {
    const auto fonts = Fonts();
    ASSERT_NE(fonts, nullptr);
    const engine::Texture2D& t = fonts->GetTexture();
    std::printf("font atlas: %d x %d texels, %d pixels per em, spread %.0f\n", t.GetWidth(), t.GetHeight(),
                fonts->GetPixelsPerEm(), fonts->GetSpread());
    // The limit is on area, 524288 texels, so 1024 x 512 and 512 x 1024 would both just pass.
    EXPECT_LE(t.GetWidth() * t.GetHeight(), 512 * 1024);
    const engine::Font& regular = fonts->GetFont(engine::FontStyle::Normal);
    const engine::Font& bold = fonts->GetFont(engine::FontStyle::Bold);
    EXPECT_NE(&regular, &bold);
    // A capital: 0.73 em tall plus the field's margin above and below; inside its stems the field
    // is past the outline, between its legs near the foot it is outside.
    const engine::Font::Glyph& h = regular.Find(U'H');
    // The quad is larger than the letter: the spread in texels, divided by the pixels per em,
    // gives the margin in em, and it counts twice, once below and once above.
    EXPECT_NEAR(h.max.y - h.min.y, 0.729f + 2.0f * fonts->GetSpread() / static_cast<float>(fonts->GetPixelsPerEm()),
                0.05f);
    // The glyph's uv holds its minimum corner in x and y and its maximum in z and w, as fractions
    // of the texture, so multiplying by the texture's size gives texel bounds.
    const int x0 = static_cast<int>(h.uv.x * static_cast<float>(t.GetWidth()));
    const int x1 = static_cast<int>(h.uv.z * static_cast<float>(t.GetWidth()));
    const int y0 = static_cast<int>(h.uv.y * static_cast<float>(t.GetHeight()));
    const int y1 = static_cast<int>(h.uv.w * static_cast<float>(t.GetHeight()));
    const int margin = static_cast<int>(fonts->GetSpread());
    // Alpha holds the distance field, with values above 128 counted as inside the outline. The
    // margin rows are left out, because they lie outside the letter and would only dilute the
    // count.
    int inside = 0;
    for (int y = y0 + margin; y < y1 - margin; ++y)
        for (int x = x0; x < x1; ++x)
            inside += t.GetPixel32(x, y).a > 128;
    // Asks for more than eight inside texels per row on average, which scales with the baked glyph
    // size instead of fixing a total.
    EXPECT_GT(inside, (y1 - y0 - 2 * margin) * 8); // two stems and the bar
    // Halfway across and four texels above the foot is the gap between the legs, well under the
    // crossbar.
    EXPECT_LT(t.GetPixel32(x0 + (x1 - x0) / 2, y0 + margin + 4).a, 128);
    EXPECT_EQ(t.GetPixel32(x0, y0).a, 0); // the margin's corner is far outside
    // The full patch: white at full coverage all over its uv rect.
    const glm::vec4 white = fonts->GetWhiteUv();
    for (float u : {white.x, white.z})
        for (float v : {white.y, white.w}) {
            const engine::Color32 c = t.GetPixel32(static_cast<int>(u * static_cast<float>(t.GetWidth())),
                                                   static_cast<int>(v * static_cast<float>(t.GetHeight())) - (v == white.w));
            EXPECT_EQ(c.a, 255);
            EXPECT_EQ(c.r, 255);
        }
    // The characters of the content are there (the results' cross, the check mark).
    EXPECT_TRUE(regular.Has(U'\u00D7'));
    EXPECT_TRUE(bold.Has(U'\u2713'));
}

TEST(Font, CharactersTheAtlasLacksDrawItsFallbackGlyph) {
    const auto fonts = Fonts();
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->GetFallback(), U'\uFFFD');
    for (engine::FontStyle style : {engine::FontStyle::Normal, engine::FontStyle::Bold}) {
        const engine::Font& font = fonts->GetFont(style);
        // An ideograph, an accented Latin letter and a character beyond the 16-bit range. The last
        // one would be mistaken for another character if code points were cut to 16 bits.
        for (char32_t missing : {U'\u4E00', U'\u00C9', U'\U0001F3BB'}) {
            EXPECT_FALSE(font.Has(missing));
            EXPECT_EQ(font.Find(missing).codePoint, U'\uFFFD');
        }
        // The fallback needs a visible quad of its own; if it had none, missing characters would
        // vanish without a trace.
        EXPECT_TRUE(font.Find(U'\uFFFD').HasQuad());
    }
    // Drawn: one quad each, on the fallback's texels, as wide as it.
    Stage s;
    // The bytes E4 B8 80 are U+4E00 in UTF-8. The literal is split before the B because a
    // hexadecimal escape takes as many digits as follow, so the B would be read as part of \x80.
    engine::Text* label = s.MakeText("Label", s.MakeCanvas("Canvas"), {0, 0, 800, 200}, "A\xE4\xB8\x80" "B", 100.0f);
    const auto draws = s.Frame();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].quadCount, 3);
    const engine::Font::Glyph& fallback = s.ui.GetFonts()->GetFont(engine::FontStyle::Normal).Find(U'\uFFFD');
    // Quads take four vertices each in text order, so the middle character owns vertices 4 to 7.
    // Vertex 4 is checked for the glyph's minimum u and vertex 6 for its maximum v.
    EXPECT_FLOAT_EQ(draws[0].vertices[4].uv.x, fallback.uv.x);
    EXPECT_FLOAT_EQ(draws[0].vertices[6].uv.y, fallback.uv.w);
    // Taking the advances of A and B off the measured width leaves what the missing character took
    // up, which must be the fallback's advance.
    EXPECT_NEAR(label->Measure().x - s.ui.GetFonts()->GetFont(engine::FontStyle::Normal).Find(U'A').advance * 100.0f -
                    s.ui.GetFonts()->GetFont(engine::FontStyle::Normal).Find(U'B').advance * 100.0f,
                fallback.advance * 100.0f, 0.5f);
}

TEST(Font, TextAndPlainBoxesAreDrawnAsADistanceFieldAndSpritesAreNot) {
    Stage s;
    engine::Canvas* canvas = s.MakeCanvas("Canvas");
    s.MakeImage("Box", canvas, {0, 0, 400, 400}, nullptr, {0.2f, 0.3f, 0.4f, 1.0f});
    s.MakeText("Label", canvas, {0, 0, 400, 400}, "Play", 80.0f);
    // Placed from x = 500 on, clear of the box and label that end at 400, so that the overlap of
    // elements has no say in how they are batched.
    s.MakeImage("Button", canvas, {500, 0, 300, 200}, s.UiSprite("Button"));
    const auto draws = s.Frame();
    ASSERT_EQ(draws.size(), 2u);
    const engine::TextureId fontTexture = s.render.GetTextureId(&s.ui.GetFonts()->GetTexture());
    for (const auto& d : draws) {
        SCOPED_TRACE(d.quadCount);
        // A batch is marked as a distance field exactly when it samples the font texture. The
        // plain box qualifies too, since without a sprite it draws from that texture's white
        // patch.
        EXPECT_EQ(d.distanceField, d.texture == fontTexture);
    }
    // The order of the two batches is left open, so the one with the font texture is looked up
    // first. It holds five quads: one box and the four letters.
    EXPECT_EQ(draws[0].texture == fontTexture ? draws[0].quadCount : draws[1].quadCount, 1 + 4); // box and "Play"
}

// The committed atlas with one thing broken; each must be refused with the file and the place named.
TEST(Font, DamagedMetricsAreRefusedNamingTheFileAndThePlace) {
    const engine::Bytes bytes = Read(MetricsPath());
    const std::string text(bytes.begin(), bytes.end());
    // Decoded once and never altered, so that a refusal below can come only from the metrics.
    const auto image = engine::TextureData::DecodePng(Read(ImagePath()), "fonts/ui_font.png");
    using Json = nlohmann::json;
    const Json good = Json::parse(text);
    // The document is made by a function instead of stored, so it is built only when its case
    // runs; expected is a fragment of the message, not the whole of it.
    struct Case {
        const char* name;
        std::function<std::string()> make;
        const char* expected;
    };
    // Returns a function that copies the good document, applies one change and serialises it, so
    // cases can't affect one another. The change is captured by value because the parameter ends
    // with the call, while the good document is captured by reference and must outlive the cases.
    auto edit = [&good](std::function<void(Json&)> change) {
        return [&good, change] {
            Json doc = good;
            change(doc);
            return doc.dump();
        };
    };
    // Taken from the real document, so the cases with rects outside the image stay right when the
    // atlas is baked at another size.
    const int width = good["width"], height = good["height"];
    // The indices follow a glyph's eight elements: 0 is the code point, 1 to 4 are the rect, 5 is
    // the left offset and 7 the advance. Limits are tested one step beyond: 8193 glyphs against
    // 8192, and 9026 kerning pairs against 9025, which is 95 x 95 for the characters 32 to 126.
    // Hexadecimal input comes back in decimal, so 0x4E00 is reported as 19968. The number 1e400
    // doesn't fit a double, so the parser itself rejects it.
    const Case cases[] = {
        {"truncated", [&] { return text.substr(0, text.size() / 2); }, "not valid JSON"},
        {"empty", [] { return std::string(); }, "not valid JSON"},
        {"not an object", [] { return std::string("[1, 2]"); }, "is not an object"},
        {"another format", edit([](Json& d) { d["format"] = "bmfont"; }), "format: is not \"melodex-font-atlas\""},
        {"another version", edit([](Json& d) { d["version"] = 2; }), "version: 2 is not 1"},
        {"width as text", edit([](Json& d) { d["width"] = "512"; }), "width: is not a whole number"},
        {"width too large", edit([](Json& d) { d["width"] = 1 << 20; }), "width: 1048576 is outside 1 to 4096"},
        {"spread negative", edit([](Json& d) { d["spread"] = -3; }), "spread: is outside"},
        {"no faces", edit([](Json& d) { d.erase("faces"); }), "has no \"faces\""},
        {"no regular face", edit([](Json& d) { d["faces"].erase("regular"); }), "faces: has no \"regular\""},
        {"glyphs not an array", edit([](Json& d) { d["faces"]["bold"]["glyphs"] = 7; }),
         "faces.bold.glyphs: is not an array"},
        {"glyph too short", edit([](Json& d) { d["faces"]["regular"]["glyphs"][3] = Json::array({65, 0, 0}); }),
         "faces.regular.glyphs[3]: has 3 elements, not 8"},
        {"glyph field mistyped", edit([](Json& d) { d["faces"]["regular"]["glyphs"][3][5] = "left"; }),
         "faces.regular.glyphs[3][5] (left): is not a number"},
        {"rect past the right edge",
         edit([width](Json& d) { d["faces"]["regular"]["glyphs"][5][1] = width - 2; }),
         "faces.regular.glyphs[5]: its rect"},
        {"rect below the image", edit([height](Json& d) { d["faces"]["bold"]["glyphs"][9][2] = height; }),
         "reaches outside the"},
        {"rect of a negative size", edit([](Json& d) { d["faces"]["bold"]["glyphs"][9][3] = -40; }),
         "faces.bold.glyphs[9][3] (width): -40 is outside 0 to"},
        {"advance absurd", edit([](Json& d) { d["faces"]["regular"]["glyphs"][9][7] = 1e30; }),
         "faces.regular.glyphs[9][7] (advance): is outside -64 to 64"},
        {"code point beyond Unicode", edit([](Json& d) { d["faces"]["regular"]["glyphs"][0][0] = 0x110000; }),
         "(code point): 1114112 is outside 0 to 1114111"},
        {"surrogate", edit([](Json& d) { d["faces"]["regular"]["glyphs"][0][0] = 0xD800; }), "is a surrogate"},
        {"a glyph twice",
         edit([](Json& d) { d["faces"]["regular"]["glyphs"][1][0] = d["faces"]["regular"]["glyphs"][2][0]; }),
         "has two glyphs"},
        {"no fallback glyph", edit([](Json& d) { d["fallback"] = 0x4E00; }),
         "the fallback glyph 19968 is not among them"},
        {"kerning outside ASCII", edit([](Json& d) { d["faces"]["regular"]["kerning"][0][1] = 0x2713; }),
         "faces.regular.kerning[0][1] (right): 10003 is outside 32 to 126"},
        {"white patch outside", edit([width](Json& d) { d["white"] = Json::array({width - 4, 0, 8, 8}); }),
         "white: its rect"},
        {"more glyphs than a face may have",
         edit([](Json& d) { d["faces"]["regular"]["glyphs"] = Json(std::vector<Json>(8193, d["faces"]["regular"]["glyphs"][0])); }),
         "faces.regular.glyphs: has 8193 elements, not 1 to 8192"},
        {"more kerning pairs than there are",
         edit([](Json& d) { d["faces"]["bold"]["kerning"] = Json(std::vector<Json>(9026, Json::array({65, 86, -0.1}))); }),
         "faces.bold.kerning: has 9026 elements, not 0 to 9025"},
        {"number overflow", [&] { return std::string(R"({"format": "melodex-font-atlas", "version": 1e400})"); },
         "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string damaged = c.make();
        std::string error;
        EXPECT_EQ(engine::FontAtlas::Decode(engine::Bytes(damaged.begin(), damaged.end()), "fonts/ui_font.json",
                                            *image, "fonts/ui_font.png", error),
                  nullptr);
        // A result of 0 from rfind with start position 0 means the message begins with this text,
        // so the file name must come first and not merely appear somewhere.
        EXPECT_EQ(error.rfind("fonts/ui_font.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // The undamaged file loads.
    std::string error;
    // The control case: the same bytes and image without any change must load, otherwise the
    // refusals above would prove nothing about the damage.
    EXPECT_NE(engine::FontAtlas::Decode(bytes, "fonts/ui_font.json", *image, "fonts/ui_font.png", error), nullptr)
        << error;
}

TEST(Font, AnImageThatIsNotTheAtlasIsRefusedNamingIt) {
    const engine::Bytes metrics = Read(MetricsPath());
    std::string error;
    engine::TextureData small;
    small.width = 64;
    small.height = 64;
    // Four bytes per texel, all at 255, so the small image is complete and differs from the real
    // atlas in size and content alone. The metrics are intact, and the message must therefore
    // blame the image.
    small.pixels.assign(64 * 64 * 4, 255);
    EXPECT_EQ(engine::FontAtlas::Decode(metrics, "fonts/ui_font.json", small, "fonts/ui_font.png", error), nullptr);
    EXPECT_EQ(error.rfind("fonts/ui_font.png: the image is 64 x 64 texels", 0), 0u) << error;

    // Same size, but black where the patch should be full.
    const auto image = engine::TextureData::DecodePng(Read(ImagePath()), "fonts/ui_font.png");
    engine::TextureData blank;
    blank.width = image->width;
    blank.height = image->height;
    // Zeroed pixels in the right dimensions get past the size check, so the refusal has to come
    // from looking at the white patch.
    blank.pixels.assign(image->pixels.size(), 0);
    EXPECT_EQ(engine::FontAtlas::Decode(metrics, "fonts/ui_font.json", blank, "fonts/ui_font.png", error), nullptr);
    EXPECT_NE(error.find("fonts/ui_font.png: the patch of full coverage"), std::string::npos) << error;
}

// A folder with the atlas damaged on disk: the renderer logs one error naming the file, keeps what
// it had (or draws no text), and frames go on.
TEST(Font, ARendererGivenADamagedAtlasSaysWhichFileAndGoesOn) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "melodex-damaged-fonts";
    std::filesystem::create_directories(folder);
    const engine::Bytes png = Read(ImagePath());
    // An empty image means that no image file is written for the case, which is how the missing
    // file is set up.
    struct Case {
        const char* name;
        std::string metrics;
        engine::Bytes image;
        std::string expected;
    };
    const engine::Bytes metrics = Read(MetricsPath());
    const std::string good(metrics.begin(), metrics.end());
    const Case cases[] = {
        {"metrics cut short", good.substr(0, 300), png, (folder / "ui_font.json").string() + ": not valid JSON"},
        {"image cut short", good, engine::Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 3)),
         (folder / "ui_font.png").string() + ":"},
        {"image missing", good, {}, (folder / "ui_font.png").string() + ": cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream is a temporary, so it is closed and flushed at the end of the statement,
        // before the renderer opens the file.
        std::ofstream(folder / "ui_font.json", std::ios::binary | std::ios::trunc) << c.metrics;
        // Removes the image of the previous case; without this the last case would find an old
        // file instead of none. Removing a file that isn't there is not an error.
        std::filesystem::remove(folder / "ui_font.png");
        if (!c.image.empty())
            std::ofstream(folder / "ui_font.png", std::ios::binary)
                .write(reinterpret_cast<const char*>(c.image.data()), static_cast<std::streamsize>(c.image.size()));

        // First half: a renderer that never had fonts. It must stay without them, and a frame with
        // a label in it must still run.
        Stage fresh({1080, 1920}, false);
        engine::Canvas* canvas = fresh.MakeCanvas("Canvas");
        fresh.MakeText("Label", canvas, {0, 0, 400, 100}, "Play", 60.0f);
        // Started after the stage is set up, so only the failed load is counted.
        engine::LogCapture log;
        EXPECT_FALSE(fresh.ui.LoadFonts(folder.string()));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.expected));
        EXPECT_EQ(fresh.ui.GetFonts(), nullptr);
        EXPECT_TRUE(fresh.Frame().empty()); // the label is blank; nothing else to draw

        // Second half: a renderer with working fonts is given the same damaged folder.
        Stage s;
        const engine::FontAtlas* before = s.ui.GetFonts();
        ASSERT_NE(before, nullptr);
        EXPECT_FALSE(s.ui.LoadFonts(folder.string()));
        // Comparing pointers shows that the very same atlas is still in use, neither replaced nor
        // loaded again.
        EXPECT_EQ(s.ui.GetFonts(), before);
    }
    std::filesystem::remove_all(folder);
}

TEST(Font, DecodesUtf8AndReplacesWhatIsNotWellFormed) {
    struct Case {
        const char* name;
        std::string text;
        std::u32string expected;
    };
    // Malformed input yields one U+FFFD per byte, not one per sequence: the two bytes E2 99 give
    // two, and the overlong E0 80 80 gives three. ED A0 80 would decode to the surrogate U+D800,
    // which UTF-8 does not allow. In the first malformed case the Z after the stray byte must
    // survive.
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
        // The loop has no increment of its own: NextCodePoint moves i past what it consumed, and
        // it must move by at least one byte even on malformed input, or the loop would never end.
        for (std::size_t i = 0; i < c.text.size();)
            decoded += engine::NextCodePoint(c.text, i);
        EXPECT_EQ(decoded, c.expected);
    }
}

TEST(Font, AMissingAtlasIsReportedByName) {
    std::string error;
    EXPECT_EQ(engine::FontAtlas::LoadFiles("/nonexistent/ui_font.json", "/nonexistent/ui_font.png", error), nullptr);
    // Both paths are missing, and the message is expected to name the metrics file.
    EXPECT_NE(error.find("/nonexistent/ui_font.json"), std::string::npos) << error;

    // The renderer keeps the fonts it had and says what is wrong.
    Stage s;
    const engine::FontAtlas* before = s.ui.GetFonts();
    // Without this check, two null pointers would satisfy the comparison below and hide a stage
    // that never loaded its fonts.
    ASSERT_NE(before, nullptr);
    engine::LogCapture log;
    EXPECT_FALSE(s.ui.LoadFonts("/nonexistent"));
    EXPECT_EQ(s.ui.GetFonts(), before);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/ui_font.json"));
}

} // namespace
