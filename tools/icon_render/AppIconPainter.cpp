/*
 * Paints an icon pixel by pixel: a background square, the art blended over it where the two
 * overlap, and an alpha taken from the rounded corners alone. The art therefore never makes the
 * square transparent, and whatever of it reaches into a corner is cut off there.
 */
#include "tools/icon_render/AppIconPainter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tools {

namespace {

// How much of the pixel at (x, y) the rounded square covers, 0 ... 1 (one pixel of smoothing).
float Coverage(int x, int y, int size, float radius) {
    const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
    const float s = static_cast<float>(size);
    // Distances from the pixel's centre to the inner square whose corners are the arcs' centres;
    // if either is zero, the pixel lies beside no corner and is fully covered. With size 100 and
    // radius 20, pixel (5, 6) gives 14.5 and 13.5, a length of 19.81, so it is 0.19 inside the arc
    // and its coverage is 0.69.
    const float dx = std::max({radius - cx, cx - (s - radius), 0.0f});
    const float dy = std::max({radius - cy, cy - (s - radius), 0.0f});
    if (dx == 0.0f || dy == 0.0f)
        return 1.0f;
    const float outside = std::sqrt(dx * dx + dy * dy) - radius;
    return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

} // namespace

IconImage AppIconPainter::Paint(const IconImage& art, int size, const std::array<uint8_t, 3>& background,
                                float cornerRadius) {
    if (size < 1 || size > 4096 || art.width > size || art.height > size)
        throw std::invalid_argument("an app icon of " + std::to_string(size) + " pixels cannot hold a picture of " +
                                    std::to_string(art.width) + "x" + std::to_string(art.height));
    IconImage out(size, size);
    const float radius = std::clamp(cornerRadius, 0.0f, 0.5f) * static_cast<float>(size);
    // An odd remainder goes to the right and bottom: 512 - 401 = 111 gives 55 on the left and 56
    // on the right.
    const int left = (size - art.width) / 2, top = (size - art.height) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float r = background[0], g = background[1], b = background[2];
            const float cover = Coverage(x, y, size, radius);
            const int ax = x - left, ay = y - top;
            if (ax >= 0 && ay >= 0 && ax < art.width && ay < art.height) {
                const uint8_t* p = art.At(ax, ay);
                const float a = static_cast<float>(p[3]) / 255.0f;
                r = r * (1.0f - a) + static_cast<float>(p[0]) * a;
                g = g * (1.0f - a) + static_cast<float>(p[1]) * a;
                b = b * (1.0f - a) + static_cast<float>(p[2]) * a;
            }
            uint8_t* q = out.At(x, y);
            q[0] = static_cast<uint8_t>(std::lround(r));
            q[1] = static_cast<uint8_t>(std::lround(g));
            q[2] = static_cast<uint8_t>(std::lround(b));
            q[3] = static_cast<uint8_t>(std::lround(cover * 255.0f));
        }
    }
    return out;
}

} // namespace tools
