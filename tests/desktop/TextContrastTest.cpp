// The contrast of a label against what is drawn behind it: relative luminance as the web's
// accessibility guidelines define it, the glyphs and their smoothed fringe told from the
// background, the worst part of a patterned or two-tone background counted, a stray pixel not,
// a text colour with alpha blended first, and a rect of one colour showing no text at all.
#include "TextContrast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

glm::vec3 Rgb(int r, int g, int b) {
    return glm::vec3(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)) / 255.0f;
}

TEST(TextContrast, RatiosOfKnownColourPairs) {
    const struct {
        glm::vec3 a, b;
        double ratio;
    } cases[] = {
        {Rgb(0, 0, 0), Rgb(255, 255, 255), 21.0},
        {Rgb(255, 255, 255), Rgb(0, 0, 0), 21.0},       // either order
        {Rgb(119, 119, 119), Rgb(255, 255, 255), 4.48}, // #777 on white: just under
        {Rgb(118, 118, 118), Rgb(255, 255, 255), 4.54}, // #767676: just over
        {Rgb(255, 0, 0), Rgb(255, 255, 255), 4.0},
        {Rgb(80, 80, 200), Rgb(80, 80, 200), 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TextContrast::Ratio(c.a, c.b), c.ratio, 0.01) << c.ratio;
    EXPECT_NEAR(TextContrast::Luminance(Rgb(255, 255, 255)), 1.0, 1e-9);
    EXPECT_NEAR(TextContrast::Luminance(Rgb(0, 255, 0)), 0.7152, 1e-9);
}

// A w x h rect of `background` with a block of `ink` (a stroke) in the middle, its edge one
// pixel of a half blend: what a rasterised glyph leaves.
struct Picture {
    int width = 40, height = 20;
    std::vector<uint8_t> rgba;
    explicit Picture(glm::vec3 background) : rgba(static_cast<std::size_t>(40 * 20 * 4)) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(x, y, background);
    }
    void Set(int x, int y, glm::vec3 c) {
        uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 40 + static_cast<std::size_t>(x)) * 4];
        for (int i = 0; i < 3; ++i)
            p[i] = static_cast<uint8_t>(c[i] * 255.0f + 0.5f);
        p[3] = 255;
    }
    glm::vec3 Get(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 40 + static_cast<std::size_t>(x)) * 4];
        return Rgb(p[0], p[1], p[2]);
    }
    void Stroke(glm::vec3 ink) {
        for (int y = 5; y < 15; ++y)
            for (int x = 14; x < 26; ++x) {
                const bool edge = x == 14 || x == 25 || y == 5 || y == 14;
                Set(x, y, edge ? (ink + Get(x, y)) * 0.5f : ink);
            }
    }
    TextContrast::Reading Measure(glm::vec4 text) const {
        return TextContrast::Measure(rgba, width, height, text);
    }
};

TEST(TextContrast, DarkTextOnAPlainBackgroundReadsAsThePairsRatio) {
    const glm::vec3 ink = Rgb(35, 33, 69), paper = Rgb(243, 241, 253);
    Picture picture(paper);
    picture.Stroke(ink);
    const TextContrast::Reading r = picture.Measure(glm::vec4(ink, 1.0f));
    EXPECT_TRUE(r.drawn);
    EXPECT_NEAR(r.ratio, TextContrast::Ratio(ink, paper), 0.05) << "the fringe is not taken for background";
}

TEST(TextContrast, TheWorsePartOfATwoToneBackgroundCountsAStrayPixelDoesNot) {
    const glm::vec3 ink = Rgb(255, 255, 255), dark = Rgb(60, 40, 190), light = Rgb(150, 140, 230);
    Picture twoTone(dark);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 8; ++x)
            twoTone.Set(x, y, light); // a fifth of the rect, beside the glyph
    twoTone.Stroke(ink);
    EXPECT_NEAR(twoTone.Measure(glm::vec4(ink, 1.0f)).ratio, TextContrast::Ratio(ink, light), 0.05);

    Picture stray(dark);
    stray.Set(2, 2, light);
    stray.Stroke(ink);
    EXPECT_NEAR(stray.Measure(glm::vec4(ink, 1.0f)).ratio, TextContrast::Ratio(ink, dark), 0.05);
}

TEST(TextContrast, TextWithAlphaIsBlendedOverTheBackgroundFirst) {
    const glm::vec3 ink = Rgb(0, 0, 0), paper = Rgb(255, 255, 255);
    Picture picture(paper);
    picture.Stroke(ink * 0.5f + paper * 0.5f);
    const TextContrast::Reading r = picture.Measure(glm::vec4(ink, 0.5f));
    EXPECT_TRUE(r.drawn);
    EXPECT_NEAR(r.ratio, TextContrast::Ratio(Rgb(128, 128, 128), paper), 0.1);
    EXPECT_LT(r.ratio, TextContrast::kLeast);
}

TEST(TextContrast, ARectOfOneColourShowsNoText) {
    Picture blank(Rgb(243, 241, 253));
    EXPECT_FALSE(blank.Measure(glm::vec4(Rgb(35, 33, 69), 1.0f)).drawn);
    Picture invisible(Rgb(243, 241, 253)); // the text drawn in the background's own colour
    invisible.Stroke(Rgb(243, 241, 253));
    const TextContrast::Reading r = invisible.Measure(glm::vec4(Rgb(243, 241, 253), 1.0f));
    EXPECT_FALSE(r.drawn);
    EXPECT_NEAR(r.ratio, 1.0, 1e-6);
    EXPECT_FALSE(TextContrast::Measure({}, 0, 0, glm::vec4(1.0f)).drawn) << "no pixels at all";
}

} // namespace
