/*
 * Computes small grey images from formulas alone, with no files or stored state. A kind's name
 * selects a size and a shading function; one shared loop calls that function at each pixel centre
 * and turns the result into a byte. The shading functions may overshoot 1, because the conversion
 * to bytes clamps.
 */
#include "tools/model_build/TexturePainter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tools {
namespace {

constexpr float kPi = 3.14159265358979f;

// Mixes a lattice point into a repeatable value from 0 to 1. The arithmetic is unsigned so that
// overflow wraps in a defined way.
float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise repeating every `period` cells.
float Noise(float x, float y, int period) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // The second modulo brings negative cells into range: with period 4, cell -1 gives -1, then 3.
    // Cells 0 and 4 share a value, which closes the seam.
    auto cell = [&](int cx, int cy) { return Hash(((cx % period) + period) % period, ((cy % period) + period) % period); };
    // Smoothed weights have zero slope at both ends of a cell, so no creases show along the
    // lattice lines.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = cell(x0, y0) + (cell(x0 + 1, y0) - cell(x0, y0)) * sx;
    const float b = cell(x0, y0 + 1) + (cell(x0 + 1, y0 + 1) - cell(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Row 0 gets the smallest v, which matches the bottom-row-first order of the pixels.
GreyImage Make(int w, int h, float (*shade)(float u, float v)) {
    GreyImage image{w, h, std::vector<uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                Byte(shade((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                           (static_cast<float>(y) + 0.5f) / static_cast<float>(h)));
    return image;
}

float Wood(float u, float v) {
    // Grain lines across u, bent by low-frequency noise along v; a few darker late-wood lines.
    const float warp = Noise(u * 4.0f, v * 2.0f, 4) * 1.6f + Noise(u * 8.0f, v * 4.0f, 8) * 0.4f;
    // A whole number of lines, 14, fits across u, so the grain meets itself where the texture
    // repeats sideways.
    const float line = 0.5f + 0.5f * std::sin((u * 14.0f + warp) * 2.0f * kPi);
    // The sixth power keeps the dark lines narrow: halfway up the wave, 0.5 becomes about 0.016.
    const float late = std::pow(line, 6.0f);
    const float figure = Noise(u * 4.0f, v * 8.0f, 4) * 0.06f;
    return 0.86f - late * 0.22f + figure;
}

float Metal(float u, float) {
    // Turned metal reflects the room in bands round its axis: two highlights, a dark band between.
    const float a = u * 2.0f * kPi;
    const float sheen = 0.78f + 0.14f * std::cos(a) + 0.10f * std::cos(2.0f * a + 0.8f);
    // Negative cosines are cut to 0 first, since an even power would turn them into a second
    // highlight on the far side. At a = 0.9 the sum is about 1.03 and is clamped to white.
    const float highlight = std::pow(std::max(0.0f, std::cos(a - 0.9f)), 24.0f) * 0.25f;
    return sheen + highlight;
}

float Lacquer(float u, float) {
    const float a = u * 2.0f * kPi;
    return 0.86f + 0.08f * std::cos(a) + std::pow(std::max(0.0f, std::cos(a - 0.7f)), 40.0f) * 0.12f;
}

float Skin(float u, float v) {
    const float dx = u - 0.5f, dy = v - 0.5f;
    // Falls from 1 at the centre to 0 at distance 0.5, and stays 0 in the corners.
    const float middle = 1.0f - std::min(1.0f, std::sqrt(dx * dx + dy * dy) * 2.0f);
    return 0.90f + middle * 0.06f + (Noise(u * 6.0f, v * 6.0f, 6) - 0.5f) * 0.08f;
}

} // namespace

// Must list the same names as Paint, which throws for anything else.
bool TexturePainter::IsKnown(const std::string& kind) {
    return kind == "wood" || kind == "metal" || kind == "lacquer" || kind == "skin";
}

GreyImage TexturePainter::Paint(const std::string& kind) {
    if (kind == "wood")
        return Make(64, 64, &Wood);
    // Four rows are enough here, as the shade does not depend on v.
    if (kind == "metal")
        return Make(64, 4, &Metal);
    if (kind == "lacquer")
        return Make(64, 4, &Lacquer);
    if (kind == "skin")
        return Make(32, 32, &Skin);
    throw std::invalid_argument("no texture kind \"" + kind + "\"");
}

} // namespace tools
