// What the UI renderer hands the device for small canvas scenes: canvases back to front by
// sorting order, each graphic in its final colour, sprites with their regions, nine-sliced
// frames, labels as glyph quads placed by their alignment, and the canvas scaler's sizes.
#include "engine/uirender/UiRenderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using Draw = engine::HeadlessGraphicsDevice::DrawRecord;
using uirendertest::Stage;

struct Bounds {
    glm::vec2 min{1e9f}, max{-1e9f};
};
Bounds QuadBounds(const Draw& d, int firstQuad = 0, int quads = -1) {
    Bounds b;
    const int last = quads < 0 ? d.quadCount : firstQuad + quads;
    for (int q = firstQuad; q < last; ++q)
        for (int v = 0; v < 4; ++v) {
            const glm::vec3 p = d.vertices[static_cast<std::size_t>(q * 4 + v)].position;
            b.min = glm::min(b.min, glm::vec2(p));
            b.max = glm::max(b.max, glm::vec2(p));
        }
    return b;
}

// Where the glyphs' outlines can reach: their quads less the distance field's margin around each
// (its spread, in pixels of text drawn `pixelsPerEm` high).
Bounds InkBounds(const Draw& d, const engine::FontAtlas& fonts, float pixelsPerEm, int firstQuad = 0, int quads = -1) {
    const float margin = fonts.GetSpread() / static_cast<float>(fonts.GetPixelsPerEm()) * pixelsPerEm;
    Bounds b;
    const int last = quads < 0 ? d.quadCount : firstQuad + quads;
    for (int q = firstQuad; q < last; ++q) {
        const Bounds quad = QuadBounds(d, q, 1);
        b.min = glm::min(b.min, quad.min + margin);
        b.max = glm::max(b.max, quad.max - margin);
    }
    return b;
}

void ExpectColor(glm::vec4 actual, glm::vec4 expected) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "channel " << i;
}

TEST(UiDrawList, CanvasesDrawBackToFrontBySortingOrder) {
    Stage s;
    const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    s.MakeImage("Front", s.MakeCanvas("Front", 5), {0, 0, 100, 100}, nullptr, red);
    s.MakeImage("Back", s.MakeCanvas("Back", -1), {0, 0, 100, 100}, nullptr, green);
    s.MakeImage("Middle", s.MakeCanvas("Middle", 2), {0, 0, 100, 100}, nullptr, blue);
    engine::Canvas* hidden = s.MakeCanvas("Hidden", 9);
    s.MakeImage("Hidden", hidden, {0, 0, 100, 100});
    hidden->SetEnabled(false);

    const auto draws = s.Frame();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].sortingOrder, -1);
    ExpectColor(draws[0].color, green);
    EXPECT_EQ(draws[1].sortingOrder, 2);
    ExpectColor(draws[1].color, blue);
    EXPECT_EQ(draws[2].sortingOrder, 5);
    ExpectColor(draws[2].color, red);
    EXPECT_EQ(s.ui.GetLastFrameStats().canvases, 3);
    EXPECT_EQ(draws[0].blend, engine::BlendMode::Alpha);
}

TEST(UiDrawList, GraphicsAreDrawnInTheirFinalColour) {
    Stage s;
    engine::Canvas* canvas = s.MakeCanvas("Canvas");
    engine::RectTransform* group = s.MakeBox("Group", canvas, {0, 0, 1080, 1920});
    group->GetEntity().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    // A disabled button: its image tinted by the disabled colour, faded by the group.
    engine::Image* face =
        s.MakeImage("Button", group, {100, 100, 200, 100}, nullptr, {1.0f, 0.5f, 0.2f, 1.0f});
    face->GetEntity().AddComponent<engine::Button>()->SetInteractable(false);
    // An image drawn with a material: the material's colour multiplies.
    auto material = std::make_unique<engine::Material>("Tinted");
    material->SetColor({0.5f, 1.0f, 1.0f, 1.0f});
    engine::Image* tinted =
        s.MakeImage("Tinted", canvas, {400, 100, 100, 100}, nullptr, {1.0f, 0.4f, 1.0f, 1.0f});
    tinted->SetMaterial(material.get());
    // Invisible graphics send nothing.
    s.MakeImage("Clear", canvas, {600, 100, 100, 100}, nullptr, {1, 1, 1, 0});

    const auto draws = s.Frame();
    ASSERT_EQ(draws.size(), 1u); // plain rectangles share one texture: one batch
    ASSERT_EQ(draws[0].quadCount, 2);
    const engine::ColorBlock colors;
    const glm::vec4 disabled = colors.disabledColor;
    ExpectColor(draws[0].vertices[0].color,
                {1.0f * disabled.r, 0.5f * disabled.g, 0.2f * disabled.b, disabled.a * 0.5f});
    ExpectColor(draws[0].vertices[4].color, {0.5f, 0.4f, 1.0f, 1.0f});
    EXPECT_EQ(s.ui.GetLastFrameStats().graphics, 2);
}

TEST(UiDrawList, SpritesDrawTheirRegionAndSlicedOnesNineQuads) {
    Stage s;
    auto texture = std::make_shared<engine::Texture2D>(256, 128, "Atlas");
    engine::Sprite plain("Plain"), frame("Frame");
    plain.texture = texture.get();
    plain.rect = {64, 32, 32, 16}; // from the lower-left corner
    frame.texture = texture.get();
    frame.rect = {0, 0, 64, 64};
    frame.border = {10, 12, 14, 16};
    engine::Canvas* canvas = s.MakeCanvas("Canvas");
    canvas->SetConstantScaleFactor(2.0f); // two pixels a unit: borders grow with it
    s.MakeImage("Plain", canvas, {10, 10, 50, 20}, &plain);
    s.MakeImage("Frame", canvas, {100, 100, 200, 100}, &frame);
    engine::Image* stretched = s.MakeImage("Stretched", canvas, {100, 300, 200, 100}, &frame);
    stretched->SetType(engine::Image::Type::Simple);

    const auto draws = s.Frame();
    ASSERT_EQ(draws.size(), 1u);
    const Draw& d = draws[0];
    EXPECT_EQ(d.texture, s.render.GetTextureId(texture.get()));
    ASSERT_EQ(d.quadCount, 1 + 9 + 1);
    // The plain sprite: its region in uv units, v from the bottom.
    EXPECT_FLOAT_EQ(d.vertices[0].uv.x, 64.0f / 256.0f);
    EXPECT_FLOAT_EQ(d.vertices[0].uv.y, 32.0f / 128.0f);
    EXPECT_FLOAT_EQ(d.vertices[2].uv.x, 96.0f / 256.0f);
    EXPECT_FLOAT_EQ(d.vertices[2].uv.y, 48.0f / 128.0f);
    EXPECT_EQ(QuadBounds(d, 0, 1).min, glm::vec2(20, 20));
    EXPECT_EQ(QuadBounds(d, 0, 1).max, glm::vec2(120, 60));
    // The sliced frame: the lower-left corner quad is border-sized on the screen (times the scale)
    // and samples the border's texels; the centre spans what is left.
    const Bounds corner = QuadBounds(d, 1, 1);
    EXPECT_EQ(corner.min, glm::vec2(200, 200));
    EXPECT_EQ(corner.max, glm::vec2(200 + 2 * 10, 200 + 2 * 12));
    EXPECT_FLOAT_EQ(d.vertices[4 + 2].uv.x, 10.0f / 256.0f);
    EXPECT_FLOAT_EQ(d.vertices[4 + 2].uv.y, 12.0f / 128.0f);
    const Bounds centre = QuadBounds(d, 1 + 4, 1);
    EXPECT_EQ(centre.min, glm::vec2(220, 224));
    EXPECT_EQ(centre.max, glm::vec2(600 - 28, 400 - 32));
    EXPECT_EQ(QuadBounds(d, 1, 9).max, glm::vec2(600, 400));
    // A sliced sprite on an image of type Simple is stretched whole.
    EXPECT_EQ(QuadBounds(d, 10, 1).min, glm::vec2(200, 600));
}

TEST(UiDrawList, LabelsArePlacedByTheirAlignment) {
    struct Case {
        engine::Alignment alignment;
        float across; // 0 left, 0.5 centre, 1 right
        float down;   // 0 top, 0.5 middle, 1 bottom
    };
    const Case cases[] = {
        {engine::Alignment::UpperLeft, 0.0f, 0.0f},    {engine::Alignment::UpperCenter, 0.5f, 0.0f},
        {engine::Alignment::UpperRight, 1.0f, 0.0f},   {engine::Alignment::MiddleLeft, 0.0f, 0.5f},
        {engine::Alignment::MiddleCenter, 0.5f, 0.5f}, {engine::Alignment::MiddleRight, 1.0f, 0.5f},
        {engine::Alignment::LowerLeft, 0.0f, 1.0f},    {engine::Alignment::LowerCenter, 0.5f, 1.0f},
        {engine::Alignment::LowerRight, 1.0f, 1.0f},
    };
    const engine::Rect box{100, 200, 800, 400};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        Stage s;
        engine::Text* label = s.MakeText("Label", s.MakeCanvas("Canvas"), box, "HOLA", 100.0f, c.alignment);
        label->SetColor({0.2f, 0.3f, 0.4f, 1.0f});
        const auto draws = s.Frame();
        ASSERT_EQ(draws.size(), 1u);
        ASSERT_EQ(draws[0].quadCount, 4); // one quad a letter
        EXPECT_EQ(draws[0].texture, s.render.GetTextureId(&s.ui.GetFonts()->GetTexture()));
        ExpectColor(draws[0].color, {0.2f, 0.3f, 0.4f, 1.0f});
        // The ink of the capitals: the text block is as wide as measured, its line is the font's
        // line height, and capitals fill most of it above the baseline.
        const glm::vec2 extent = label->Measure();
        const Bounds ink = InkBounds(draws[0], *s.ui.GetFonts(), 100.0f);
        const float left = box.x + (box.width - extent.x) * c.across;
        EXPECT_NEAR(ink.min.x, left, 0.1f * 100.0f);
        EXPECT_NEAR(ink.max.x, left + extent.x, 0.1f * 100.0f);
        const float top = box.y + box.height - (box.height - extent.y) * c.down;
        EXPECT_LT(ink.max.y, top);
        EXPECT_GT(ink.max.y, top - 0.4f * 100.0f);
        EXPECT_GT(ink.min.y, top - extent.y);
        EXPECT_GT(ink.max.y - ink.min.y, 0.65f * 100.0f); // cap height of about 0.73 em
    }
}

TEST(UiDrawList, LinesAreAlignedOneByOne) {
    Stage s;
    const engine::Rect box{0, 0, 1000, 1000};
    s.MakeText("Label", s.MakeCanvas("Canvas"), box, "WIDE LINE\nI", 80.0f, engine::Alignment::MiddleRight);
    const auto draws = s.Frame();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].quadCount, 9);
    const Bounds first = QuadBounds(draws[0], 0, 8), second = QuadBounds(draws[0], 8, 1);
    EXPECT_NEAR(first.max.x, 1000.0f, 8.0f);
    EXPECT_NEAR(second.max.x, 1000.0f, 8.0f); // the short line ends at the right edge too
    EXPECT_GT(second.min.x, first.min.x + 300.0f);
    EXPECT_LT(second.max.y, first.min.y + 10.0f); // and sits below the first
}

TEST(UiDrawList, AWrappingParagraphDrawsInsideItsRectAndATabAsASpace) {
    Stage s;
    const engine::Rect box{100, 100, 600, 1000};
    const std::string paragraph =
        "\tThe guitar is a plucked string instrument with a flat wooden body and a fretted neck.";
    engine::Text* label =
        s.MakeText("Label", s.MakeCanvas("Canvas"), box, paragraph, 48.0f, engine::Alignment::UpperLeft);
    label->SetWrap(true);
    const auto draws = s.Frame();
    ASSERT_EQ(draws.size(), 1u);
    // Every glyph lies inside the rect, over several lines, and no quad stands for the tab.
    const Bounds ink = InkBounds(draws[0], *s.ui.GetFonts(), 48.0f);
    EXPECT_GE(ink.min.x, box.x);
    EXPECT_LE(ink.max.x, box.x + box.width);
    EXPECT_LE(ink.max.y, box.y + box.height);
    const glm::vec2 extent = label->Measure();
    EXPECT_LE(extent.x, box.width);
    EXPECT_GT(extent.y, 3.0f * 48.0f) << "several lines";
    int letters = 0;
    for (char c : paragraph)
        letters += (c != ' ' && c != '\t') ? 1 : 0;
    EXPECT_EQ(draws[0].quadCount, letters);
    // The first letter is indented by a space's width, as the other lines are not.
    const Bounds first = InkBounds(draws[0], *s.ui.GetFonts(), 48.0f, 0, 1);
    EXPECT_GT(first.min.x, box.x + 0.2f * 48.0f);
}

TEST(UiDrawList, BestFitDrawsAtTheSizeItMeasures) {
    Stage s;
    const engine::Rect box{0, 0, 400, 120};
    engine::Text* label = s.MakeText("Label", s.MakeCanvas("Canvas"), box, "A long title that will not fit", 100.0f,
                                     engine::Alignment::MiddleCenter);
    label->SetWrap(true);
    label->SetBestFit(true, 20.0f);
    const float drawn = label->GetDrawnFontSize();
    EXPECT_LT(drawn, 100.0f);
    EXPECT_GE(drawn, 20.0f);
    const auto draws = s.Frame();
    ASSERT_EQ(draws.size(), 1u);
    const Bounds ink = InkBounds(draws[0], *s.ui.GetFonts(), drawn);
    EXPECT_GE(ink.min.x, box.x);
    EXPECT_LE(ink.max.x, box.x + box.width);
    EXPECT_GE(ink.min.y, box.y);
    EXPECT_LE(ink.max.y, box.y + box.height);
}

TEST(UiDrawList, ThePixelsPerUnitMultiplierScalesTheSlicedBorders) {
    Stage s;
    auto texture = std::make_shared<engine::Texture2D>(64, 64, "Atlas");
    engine::Sprite frame("Frame");
    frame.texture = texture.get();
    frame.rect = {0, 0, 64, 64};
    frame.border = {20, 20, 20, 20};
    engine::Canvas* canvas = s.MakeCanvas("Canvas");
    s.MakeImage("Sharp", canvas, {0, 0, 200, 200}, &frame)->SetPixelsPerUnitMultiplier(2.0f);
    s.MakeImage("Round", canvas, {300, 0, 200, 200}, &frame)->SetPixelsPerUnitMultiplier(0.5f);
    const auto draws = s.Frame();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].quadCount, 18);
    EXPECT_EQ(QuadBounds(draws[0], 0, 1).max, glm::vec2(10, 10));       // corners at half size
    EXPECT_EQ(QuadBounds(draws[0], 9, 1).max, glm::vec2(300 + 40, 40)); // and at twice the size
}

TEST(UiDrawList, TheCanvasScalerFitsTheDesignToTheScreen) {
    // A 1080 x 1920 design on a screen half as large: everything at half size, labels too.
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(540, 960)}) {
        SCOPED_TRACE(screen.x);
        Stage s(screen);
        engine::Canvas* canvas = s.MakeCanvas("Canvas", 0, true);
        s.MakeImage("Panel", canvas, {540, 960, 540, 960});
        s.MakeText("Label", canvas, {0, 0, 540, 200}, "A", 100.0f);
        const auto draws = s.Frame();
        ASSERT_EQ(draws.size(), 1u);
        const float k = static_cast<float>(screen.x) / 1080.0f;
        const Bounds panel = QuadBounds(draws[0], 0, 1);
        EXPECT_EQ(panel.min, glm::vec2(540, 960) * k);
        EXPECT_EQ(panel.max, glm::vec2(1080, 1920) * k);
        const Bounds letter = InkBounds(draws[0], *s.ui.GetFonts(), 100.0f * k, 1, 1);
        EXPECT_NEAR(letter.max.y - letter.min.y, 73.0f * k, 3.0f); // cap height of 0.73 em
    }
}

TEST(UiDrawList, AnImageWithAMaterialSamplesItsScrolledMainTexture) {
    Stage s;
    auto tile = std::make_shared<engine::Texture2D>(64, 64, "Tile");
    tile->SetWrapMode(engine::TextureWrap::Repeat);
    auto material = std::make_unique<engine::Material>("Background");
    material->SetMainTexture(tile.get());
    material->SetTextureScale("_MainTex", {4.0f, 8.0f}); // 270 and 240 pixels a texture unit
    material->SetTextureOffset("_MainTex", {2.5f, -0.25f});
    engine::Image* background = s.MakeImage("Background", s.MakeCanvas("Canvas"), {0, 0, 1080, 1920});
    background->SetMaterial(material.get());
    auto draws = s.Frame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, s.render.GetTextureId(tile.get()));
    EXPECT_FLOAT_EQ(draws[0].vertices[0].uv.x, 2.5f);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].uv.y, -0.25f);
    EXPECT_FLOAT_EQ(draws[0].vertices[2].uv.x, 6.5f);
    EXPECT_FLOAT_EQ(draws[0].vertices[2].uv.y, 7.75f);
    // The offset moves on the shared material; the next frame samples there.
    material->SetTextureOffset("_MainTex", {3.0f, 0.0f});
    draws = s.Frame();
    EXPECT_FLOAT_EQ(draws[0].vertices[0].uv.x, 3.0f);
}

TEST(UiDrawList, AScrolledTextureMovesInWholePixelsOfTheScreen) {
    Stage s;
    auto tile = std::make_shared<engine::Texture2D>(64, 64, "Tile");
    tile->SetWrapMode(engine::TextureWrap::Repeat);
    auto material = std::make_unique<engine::Material>("Background");
    material->SetMainTexture(tile.get());
    material->SetTextureScale("_MainTex", {4.0f, 8.0f}); // 270 and 240 pixels a texture unit
    engine::Image* background = s.MakeImage("Background", s.MakeCanvas("Canvas"), {0, 0, 1080, 1920});
    background->SetMaterial(material.get());
    // (offset, where it is drawn): a drift of less than half a pixel draws the picture before.
    const std::vector<std::pair<glm::vec2, glm::vec2>> cases = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{0.4f / 270.0f, 0.4f / 240.0f}, {0.0f, 0.0f}},
        {{0.6f / 270.0f, -0.6f / 240.0f}, {1.0f / 270.0f, -1.0f / 240.0f}},
        {{100.2f / 270.0f, 3.0f}, {100.0f / 270.0f, 3.0f}},
    };
    for (const auto& [offset, drawn] : cases) {
        SCOPED_TRACE(testing::Message() << offset.x << ", " << offset.y);
        material->SetTextureOffset("_MainTex", offset);
        const auto draws = s.Frame();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_NEAR(draws[0].vertices[0].uv.x, drawn.x, 1e-6f);
        EXPECT_NEAR(draws[0].vertices[0].uv.y, drawn.y, 1e-6f);
        EXPECT_NEAR(draws[0].vertices[2].uv.x - draws[0].vertices[0].uv.x, 4.0f, 1e-5f); // the scale stays
    }
}

TEST(UiDrawList, WithoutFontsLabelsAreLeftOutAndPlainImagesStillDraw) {
    Stage s({1080, 1920}, false);
    engine::Canvas* canvas = s.MakeCanvas("Canvas");
    s.MakeImage("Plain", canvas, {0, 0, 10, 10});
    s.MakeText("Label", canvas, {0, 0, 100, 100}, "A");
    const auto draws = s.Frame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].quadCount, 1);
    EXPECT_TRUE(draws[0].texture.IsEmpty()); // the device's plain white
}

} // namespace

namespace {
// The renderer's own measure (the fonts'), counted.
struct CountingMeasurer final : engine::TextMeasurer {
    explicit CountingMeasurer(const engine::FontAtlas& atlas) : fonts(atlas) {}
    glm::vec2 Measure(std::string_view text, float size) const override {
        return MeasureInStyle(text, size, engine::FontStyle::Normal);
    }
    glm::vec2 MeasureInStyle(std::string_view text, float size, engine::FontStyle style) const override {
        ++calls;
        return fonts.MeasureInStyle(text, size, style);
    }
    engine::FontTextMeasurer fonts;
    mutable int calls = 0;
};
} // namespace

TEST(UiDrawList, LabelsAreMeasuredWhenTheyChangeNotEveryFrame) {
    Stage s;
    CountingMeasurer measurer(*s.ui.GetFonts());
    s.world.GetService<engine::CanvasSystem>().SetTextMeasurer(&measurer);
    engine::Canvas* canvas = s.MakeCanvas("Canvas");
    engine::Text* label = s.MakeText("Label", canvas, {100, 100, 600, 200}, "VIOLIN");
    const Bounds first = QuadBounds(s.Frame().at(0));
    for (int i = 0; i < 30; ++i)
        s.Frame();
    EXPECT_EQ(measurer.calls, 1);
    const Bounds later = QuadBounds(s.Frame().at(0));
    EXPECT_EQ(later.min, first.min); // drawn in the same place all along
    EXPECT_EQ(later.max, first.max);

    label->SetText("VIOLA"); // a change is measured once more, however many frames follow
    for (int i = 0; i < 5; ++i)
        s.Frame();
    EXPECT_EQ(measurer.calls, 2);
    label->SetFontSize(36.0f);
    label->SetFontStyle(engine::FontStyle::Bold);
    s.Frame();
    EXPECT_EQ(measurer.calls, 3);
    s.world.GetService<engine::CanvasSystem>().SetTextMeasurer(&measurer); // a new measurer: once more
    s.Frame();
    s.Frame();
    EXPECT_EQ(measurer.calls, 4);
    s.world.GetService<engine::CanvasSystem>().SetTextMeasurer(nullptr);
}
