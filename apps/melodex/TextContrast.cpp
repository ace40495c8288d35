#include "TextContrast.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double Linear(float channel) {
    const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double TextContrast::Luminance(glm::vec3 srgb) {
    return 0.2126 * Linear(srgb.r) + 0.7152 * Linear(srgb.g) + 0.0722 * Linear(srgb.b);
}

double TextContrast::Ratio(glm::vec3 a, glm::vec3 b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextContrast::Reading TextContrast::Measure(std::span<const uint8_t> rgba, int width, int height,
                                            glm::vec4 textColour) {
    Reading reading;
    const glm::vec3 text(textColour);
    const float alpha = std::clamp(textColour.a, 0.0f, 1.0f);
    reading.text = text;
    if (width < 1 || height < 1 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return reading;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<glm::vec3> pixels(count);
    glm::vec3 lo(1.0f), hi(0.0f), unlike = text;
    for (std::size_t i = 0; i < count; ++i) {
        pixels[i] = glm::vec3(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]) / 255.0f;
        if (glm::distance(pixels[i], text) > glm::distance(unlike, text))
            unlike = pixels[i];
        lo = glm::min(lo, pixels[i]);
        hi = glm::max(hi, pixels[i]);
    }
    // Text with alpha shows as a blend over what is behind it: the glyphs are told by that blend
    // (over the pixel least like the text, the background as far as one can tell).
    const glm::vec3 inked = text * alpha + unlike * (1.0f - alpha);
    float farthest = 0.0f;
    for (const glm::vec3& p : pixels)
        farthest = std::max(farthest, glm::distance(p, inked));
    // Ink shows as pixels unlike the others; a rect of one colour (to a few levels) has none.
    reading.drawn = std::max({hi.r - lo.r, hi.g - lo.g, hi.b - lo.b}) > 8.0f / 255.0f;
    struct Behind {
        double ratio;
        glm::vec3 colour, text;
    };
    // The glyphs: pixels nearer the text colour than half the way to the farthest. Their smoothed
    // fringe, a blend of the two, lies within kFringe pixels of them: neither text nor background.
    const auto index = [width](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    };
    std::vector<uint8_t> nearGlyph(count, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (glm::distance(pixels[index(x, y)], inked) >= 0.5f * farthest)
                continue;
            for (int v = std::max(0, y - kFringe); v <= std::min(height - 1, y + kFringe); ++v)
                for (int u = std::max(0, x - kFringe); u <= std::min(width - 1, x + kFringe); ++u)
                    nearGlyph[index(u, v)] = 1;
        }
    std::vector<Behind> behind;
    for (std::size_t i = 0; i < count; ++i) {
        if (nearGlyph[i])
            continue;
        const glm::vec3 p = pixels[i];
        const glm::vec3 blended = text * alpha + p * (1.0f - alpha);
        behind.push_back({Ratio(blended, p), p, blended});
    }
    if (behind.empty()) { // every pixel the text's own colour
        reading.background = text;
        return reading;
    }
    const std::size_t at = behind.size() / 20; // the 5th percentile, lowest contrast first
    std::nth_element(behind.begin(), behind.begin() + static_cast<std::ptrdiff_t>(at), behind.end(),
                     [](const Behind& a, const Behind& b) { return a.ratio < b.ratio; });
    reading.ratio = behind[at].ratio;
    reading.background = behind[at].colour;
    reading.text = behind[at].text;
    return reading;
}
