/*
 * Pixels lie row by row in one vector, which Over and Blit change in place, while ToRgba8 returns
 * a converted copy. Over blends with what is there; Blit replaces it, alpha included, and skips
 * whatever falls outside. Over does no such clipping, so its coordinates must lie inside the
 * image.
 */
#include "tools/ui_images/Raster.h"

#include <algorithm>
#include <cmath>

namespace tools {

Raster::Raster(int width, int height, Rgba fill)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Raster::Over(int x, int y, Rgba top) {
    Rgba& p = At(x, y);
    const float a = top.a + p.a * (1.0f - top.a);
    // Both layers are fully transparent here, and the division by a below would be by zero.
    if (a <= 0.0f) {
        p = {};
        return;
    }
    // Half-transparent white over opaque black gives a = 1 and (1 * 0.5 + 0 * 1 * 0.5) / 1 = 0.5.
    const auto mix = [&](float t, float b) { return (t * top.a + b * p.a * (1.0f - top.a)) / a; };
    p = {mix(top.r, p.r), mix(top.g, p.g), mix(top.b, p.b), a};
}

void Raster::Blit(const Raster& source, int x, int y) {
    for (int sy = 0; sy < source.Height(); ++sy)
        for (int sx = 0; sx < source.Width(); ++sx)
            if (x + sx >= 0 && y + sy >= 0 && x + sx < width_ && y + sy < height_)
                At(x + sx, y + sy) = source.At(sx, sy);
}

uint8_t Raster::ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::vector<uint8_t> Raster::ToRgba8() const {
    std::vector<uint8_t> out(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba& p = pixels_[i];
        // Fully transparent pixels are stored as transparent white, so that filtering at an edge
        // never pulls in a dark fringe.
        const bool clear = ToByte(p.a) == 0;
        out[i * 4 + 0] = clear ? 255 : ToByte(p.r);
        out[i * 4 + 1] = clear ? 255 : ToByte(p.g);
        out[i * 4 + 2] = clear ? 255 : ToByte(p.b);
        out[i * 4 + 3] = ToByte(p.a);
    }
    return out;
}

} // namespace tools
