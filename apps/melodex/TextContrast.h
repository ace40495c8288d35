#pragma once
// How well a label reads on what is drawn behind it: the contrast ratio of relative luminances
// (sRGB, as the web's accessibility guidelines define them: (L1 + 0.05) / (L2 + 0.05), 1 ... 21)
// between the label's colour and the background pixels around its glyphs in the real frame.
//
//   const auto reading = TextContrast::Measure(pixels, width, height, label.GetColor());
//   if (reading.drawn && reading.ratio < TextContrast::kLeast) ... // names reading.background
//
// The pixels are those of the label's text rect as drawn (RGBA, 8 bits). The glyphs are the
// pixels nearer the text colour than half the way to the farthest; every pixel more than
// kFringe pixels from them (past their smoothed edges) is background, and the reading is the
// ratio against its 5th percentile of contrast, so that the least readable part of a patterned
// background counts, but not a stray pixel of a neighbour.
// A text colour with alpha is blended over each background pixel first. A rect of one colour
// shows no glyph at all: `drawn` is false (nothing was drawn there, or the text is the colour of
// what is behind it, which also reads as ratio 1).
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>

class TextContrast {
public:
    static constexpr double kLeast = 4.5; // for text of any size
    static constexpr int kFringe = 2;     // pixels about the glyphs that are neither text nor background

    struct Reading {
        bool drawn = false;         // some pixel differs from the rest: there is ink in the rect
        double ratio = 1.0;         // 1 ... 21
        glm::vec3 text{0.0f};       // the text's colour as blended, 0 ... 1
        glm::vec3 background{0.0f}; // the background pixel the ratio is taken against, 0 ... 1
    };

    static double Luminance(glm::vec3 srgb);       // relative luminance, 0 ... 1
    static double Ratio(glm::vec3 a, glm::vec3 b); // either order
    static Reading Measure(std::span<const uint8_t> rgba, int width, int height, glm::vec4 textColour);
};
