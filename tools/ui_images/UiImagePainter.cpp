#include "tools/ui_images/UiImagePainter.h"

#include "tools/ui_images/Shapes.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace tools {
namespace {
const Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

glm::vec2 PixelCentre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

// Paints white where `distance` (pixels) says the shape is, with an anti-aliased edge.
template <class F> void FillWhite(Raster& r, F distance) {
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x) {
            const float c = Shapes::Coverage(distance(PixelCentre(x, y)));
            if (c > 0.0f)
                r.Over(x, y, {1.0f, 1.0f, 1.0f, c});
        }
}

// The cube's outline as line segments in a 0 ... 1 square.
struct Line {
    glm::vec2 a, b;
};
constexpr Line kCube[] = {
    {{0.50f, 0.12f}, {0.86f, 0.31f}}, {{0.86f, 0.31f}, {0.86f, 0.71f}}, {{0.86f, 0.71f}, {0.50f, 0.90f}},
    {{0.50f, 0.90f}, {0.14f, 0.71f}}, {{0.14f, 0.71f}, {0.14f, 0.31f}}, {{0.14f, 0.31f}, {0.50f, 0.12f}},
    {{0.50f, 0.50f}, {0.14f, 0.31f}}, {{0.50f, 0.50f}, {0.86f, 0.31f}}, {{0.50f, 0.50f}, {0.50f, 0.90f}},
};

float CubeDistance(glm::vec2 p, glm::vec2 origin, float size, float halfStroke) {
    float d = 1e9f;
    for (const Line& l : kCube)
        d = std::min(d, Shapes::Segment(p, origin + l.a * size, origin + l.b * size, halfStroke));
    return d;
}
} // namespace

glm::vec4 UiImagePainter::BoxBorder(const BoxStyle& s) {
    // Rows between the borders must lie on the straight sides of both the box and its shadow
    // (which sits lower by the offset); columns likewise.
    const float side = std::ceil(s.marginX + s.radius);
    const float top =
        std::ceil(s.marginTop + std::max(s.shadowBlur > 0.0f ? s.shadowOffset : 0.0f, 0.0f) + s.radius);
    const float bottom = std::ceil(s.marginBottom + s.radius);
    return {side, bottom, side, top};
}

Raster UiImagePainter::Box(const BoxStyle& s) {
    Raster r(s.width, s.height);
    const glm::vec2 min{s.marginX, s.marginTop};
    const glm::vec2 max{static_cast<float>(s.width) - s.marginX,
                        static_cast<float>(s.height) - s.marginBottom};
    const glm::vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const glm::vec2 p = PixelCentre(x, y);
            if (s.shadowBlur > 0.0f) {
                const float d =
                    Shapes::RoundedRect(p, centre + glm::vec2(0.0f, s.shadowOffset), half, s.radius);
                r.Over(x, y, {0.0f, 0.0f, 0.0f, s.shadowStrength * Shapes::Soft(d, s.shadowBlur)});
            }
            const float d = Shapes::RoundedRect(p, centre, half, s.radius);
            const float body = Shapes::Coverage(d);
            if (body <= 0.0f)
                continue;
            float shade = 1.0f;
            if (s.outline > 0.0f) {
                // The outline is the band of the body within `outline` of its edge, blended in smoothly.
                const float inner = Shapes::Coverage(d + s.outline);
                shade = s.outlineShade + (1.0f - s.outlineShade) * inner;
            }
            r.Over(x, y, {shade, shade, shade, body});
        }
    return r;
}

Raster UiImagePainter::Circle(int size, float shadowBlur, float shadowOffset, float shadowStrength) {
    Raster r(size, size);
    const float margin = shadowBlur + shadowOffset + 1.0f;
    const float radius = static_cast<float>(size) * 0.5f - margin;
    const glm::vec2 centre{static_cast<float>(size) * 0.5f,
                           static_cast<float>(size) * 0.5f - shadowOffset * 0.5f};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p = PixelCentre(x, y);
            if (shadowBlur > 0.0f)
                r.Over(x, y,
                       {0.0f, 0.0f, 0.0f,
                        shadowStrength *
                            Shapes::Soft(Shapes::Circle(p, centre + glm::vec2(0.0f, shadowOffset), radius),
                                         shadowBlur)});
            const float c = Shapes::Coverage(Shapes::Circle(p, centre, radius));
            if (c > 0.0f)
                r.Over(x, y, {1.0f, 1.0f, 1.0f, c});
        }
    return r;
}

Raster UiImagePainter::Solid(int size) {
    return Raster(size, size, kWhite);
}

Raster UiImagePainter::Cube(int size, float stroke) {
    Raster r(size, size);
    const float s = static_cast<float>(size);
    FillWhite(r, [&](glm::vec2 p) { return CubeDistance(p, {0.0f, 0.0f}, s, stroke * 0.5f); });
    return r;
}

namespace {
// The phone with the cube inside, in a square of `s` pixels.
float CubeInPhoneDistance(glm::vec2 p, float s, float stroke) {
    const glm::vec2 centre{s * 0.5f, s * 0.5f};
    const glm::vec2 half{s * 0.27f, s * 0.43f};
    const float cube = s * 0.42f;
    const glm::vec2 cubeOrigin = centre - glm::vec2(cube * 0.5f, cube * 0.47f);
    // The phone: a rounded frame, with a speaker slot at the top.
    const float frame = std::abs(Shapes::RoundedRect(p, centre, half, s * 0.08f)) - stroke * 0.5f;
    const float slot = Shapes::Segment(p, centre + glm::vec2(-s * 0.06f, -half.y + s * 0.08f),
                                       centre + glm::vec2(s * 0.06f, -half.y + s * 0.08f), stroke * 0.35f);
    const float inside = CubeDistance(p, cubeOrigin, cube, stroke * 0.4f);
    return std::min({frame, slot, inside});
}
} // namespace

Raster UiImagePainter::CubeInPhone(int size, float stroke) {
    Raster r(size, size);
    const float s = static_cast<float>(size);
    FillWhite(r, [&](glm::vec2 p) { return CubeInPhoneDistance(p, s, stroke); });
    return r;
}

Raster UiImagePainter::CubeInPhoneBadge(int size, float stroke) {
    // A filled disc with the phone and its cube cut out of it, a little smaller than the plain
    // icon so that the phone's corners stay inside: the same picture, plainly switched on.
    Raster r(size, size);
    const float s = static_cast<float>(size);
    const glm::vec2 centre{s * 0.5f, s * 0.5f};
    constexpr float kIcon = 0.74f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p = PixelCentre(x, y);
            const float disc = Shapes::Coverage(Shapes::Circle(p, centre, s * 0.5f - 1.0f));
            const glm::vec2 q = centre + (p - centre) / kIcon; // the icon's own square
            const float icon = Shapes::Coverage(CubeInPhoneDistance(q, s, stroke) * kIcon);
            const float a = disc * (1.0f - icon);
            if (a > 0.0f)
                r.Over(x, y, {1.0f, 1.0f, 1.0f, a});
        }
    return r;
}

float UiImagePainter::NoteDistance(glm::vec2 p, bool beamed) {
    // A frame of 64 x 64 units, y downwards: head at the lower left, stem on its right rising to the top.
    if (!beamed) {
        const float head = Shapes::Ellipse(p, {24.0f, 47.0f}, {12.0f, 8.5f}, -0.4f);
        const float stem = Shapes::Segment(p, {34.0f, 45.0f}, {34.0f, 9.0f}, 2.4f);
        const float flag = std::min(Shapes::Segment(p, {34.0f, 10.0f}, {47.0f, 24.0f}, 3.2f),
                                    Shapes::Segment(p, {47.0f, 24.0f}, {45.0f, 37.0f}, 2.6f));
        return std::min({head, stem, flag});
    }
    const float left = Shapes::Ellipse(p, {14.0f, 49.0f}, {9.5f, 7.0f}, -0.4f);
    const float right = Shapes::Ellipse(p, {44.0f, 43.0f}, {9.5f, 7.0f}, -0.4f);
    const float stems = std::min(Shapes::Segment(p, {22.5f, 47.0f}, {22.5f, 16.0f}, 2.2f),
                                 Shapes::Segment(p, {52.5f, 41.0f}, {52.5f, 10.0f}, 2.2f));
    const float beam = Shapes::Segment(p, {22.5f, 16.5f}, {52.5f, 10.5f}, 3.6f);
    return std::min({left, right, stems, beam});
}

Raster UiImagePainter::Note(int size) {
    Raster r(size, size);
    const float k = 64.0f / static_cast<float>(size);
    FillWhite(r, [&](glm::vec2 p) { return NoteDistance(p * k, false) / k; });
    return r;
}

Raster UiImagePainter::Glow(int size) {
    Raster r(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = glm::length(PixelCentre(x, y) - glm::vec2(half)) / half;
            const float t = std::max(0.0f, 1.0f - d);
            r.Over(x, y, {1.0f, 1.0f, 1.0f, t * t * (3.0f - 2.0f * t)}); // smooth to zero at the rim
        }
    return r;
}

Raster UiImagePainter::NoteTile(int size, const std::vector<TileNote>& notes, float shade) {
    Raster r(size, size, kWhite);
    const float s = static_cast<float>(size);
    std::vector<glm::vec2> turns; // cos, sin of each note's angle
    for (const TileNote& n : notes)
        turns.push_back({std::cos(n.angle), std::sin(n.angle)});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p = PixelCentre(x, y);
            float d = 1e9f;
            for (std::size_t i = 0; i < notes.size(); ++i) {
                const TileNote& n = notes[i];
                const float c = turns[i].x, sn = turns[i].y;
                // Each note is seen through the tile's eight neighbours too, so that what leaves
                // at one edge enters at the opposite one.
                for (int oy = -1; oy <= 1; ++oy)
                    for (int ox = -1; ox <= 1; ++ox) {
                        const glm::vec2 q =
                            p + glm::vec2(static_cast<float>(ox), static_cast<float>(oy)) * s - n.origin;
                        if (std::abs(q.x) > 48.0f * n.scale || std::abs(q.y) > 48.0f * n.scale)
                            continue; // outside the note's frame, whatever its turn
                        const glm::vec2 local =
                            glm::vec2(q.x * c + q.y * sn, -q.x * sn + q.y * c) / n.scale + glm::vec2(32.0f);
                        d = std::min(d, NoteDistance(local, n.beamed) * n.scale);
                    }
            }
            const float cover = Shapes::Coverage(d);
            if (cover > 0.0f)
                r.Over(x, y, {shade, shade, shade, cover});
        }
    return r;
}

std::vector<TileNote> UiImagePainter::DefaultTileNotes(int size) {
    const float s = static_cast<float>(size) / 256.0f;
    return {
        {{40.0f * s, 44.0f * s}, 0.9f * s, -0.25f, false},
        {{150.0f * s, 30.0f * s}, 1.1f * s, 0.2f, true},
        {{250.0f * s, 120.0f * s}, 0.8f * s, 0.35f, false}, // crosses the right edge
        {{96.0f * s, 132.0f * s}, 0.75f * s, -0.1f, true},
        {{190.0f * s, 196.0f * s}, 0.95f * s, -0.3f, false},
        {{30.0f * s, 246.0f * s}, 0.85f * s, 0.15f, true}, // crosses the bottom edge
        {{128.0f * s, 228.0f * s}, 0.6f * s, 0.45f, false},
    };
}

} // namespace tools
