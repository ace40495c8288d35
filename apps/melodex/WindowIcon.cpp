#include "WindowIcon.h"

#include <algorithm>
#include <cmath>

namespace {

// The badge's violet (the theme's primary) and the note's white.
constexpr float kDisc[3] = {0.376f, 0.318f, 0.863f};

// How much of a pixel at distance `d` outside an edge is covered: 1 inside, 0 a pixel out.
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Signed distances in units of the icon (0 ... 1 across), negative inside.
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
float Box(float x, float y, float x0, float y0, float x1, float y1) {
    const float dx = std::max(x0 - x, x - x1), dy = std::max(y0 - y, y - y1);
    return std::max(dx, dy);
}
// A tilted ellipse, as a note's head: the distance is approximate, fine for an edge a pixel wide.
float Head(float x, float y) {
    const float cx = 0.43f, cy = 0.68f, angle = -0.45f;
    const float u = (x - cx) * std::cos(angle) - (y - cy) * std::sin(angle);
    const float v = (x - cx) * std::sin(angle) + (y - cy) * std::cos(angle);
    const float rx = 0.13f, ry = 0.09f;
    const float k = std::hypot(u / rx, v / ry);
    return (k - 1.0f) * std::min(rx, ry);
}

} // namespace

WindowIcon WindowIcon::Paint(int size) {
    WindowIcon icon;
    icon.size = std::clamp(size, kMinSize, kMaxSize);
    icon.pixels.assign(static_cast<std::size_t>(icon.size) * static_cast<std::size_t>(icon.size) * 4, 0);
    const float px = 1.0f / static_cast<float>(icon.size); // one pixel in icon units
    for (int row = 0; row < icon.size; ++row) {
        for (int col = 0; col < icon.size; ++col) {
            const float x = (static_cast<float>(col) + 0.5f) * px, y = (static_cast<float>(row) + 0.5f) * px;
            const float disc = Cover(Circle(x, y, 0.5f, 0.5f, 0.48f) / px);
            // The note: a head, a stem up from its right, a flag off the stem's top.
            const float stem = Box(x, y, 0.52f, 0.22f, 0.58f, 0.66f);
            const float flag = std::max(Circle(x, y, 0.58f, 0.36f, 0.14f), -Circle(x, y, 0.54f, 0.44f, 0.12f));
            const float flagSide = std::max(flag, Box(x, y, 0.58f, 0.22f, 0.75f, 0.50f));
            const float note = Cover(std::min({Head(x, y), stem, flagSide}) / px);
            uint8_t* p = &icon.pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(icon.size) +
                                       static_cast<std::size_t>(col)) * 4];
            for (int c = 0; c < 3; ++c) {
                const float value = kDisc[c] * (1.0f - note) + note;
                p[c] = static_cast<uint8_t>(std::lround(value * 255.0f));
            }
            p[3] = static_cast<uint8_t>(std::lround(disc * 255.0f));
        }
    }
    return icon;
}
