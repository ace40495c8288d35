// The UI image tool draws white shapes with soft, anti-aliased edges, lays boxes out so that
// nine-slicing stretches only uniform parts, and makes a background tile that repeats seamlessly.
#include "tools/ui_images/UiImagePainter.h"
#include "tools/ui_images/Raster.h"
#include "tools/ui_images/UiImageSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
using tools::BoxStyle;
using tools::Raster;
using tools::Rgba;
using tools::UiImagePainter;

float Difference(const Rgba& a, const Rgba& b) {
    return std::max({std::abs(a.r * a.a - b.r * b.a), std::abs(a.g * a.a - b.g * b.a),
                     std::abs(a.b * a.a - b.b * b.a), std::abs(a.a - b.a)});
}

TEST(UiImagePainter, BoxEdgesAreAntiAliasedOverTheirShadow) {
    struct Case {
        const char* name;
        BoxStyle style;
    };
    const Case cases[] = {
        {"no shadow",
         {.width = 64,
          .height = 64,
          .radius = 12.0f,
          .marginX = 6.5f,
          .marginTop = 6.5f,
          .marginBottom = 6.5f,
          .shadowBlur = 0.0f}},
        {"shadow",
         {.width = 64,
          .height = 64,
          .radius = 12.0f,
          .marginX = 8.5f,
          .marginTop = 8.0f,
          .marginBottom = 12.0f,
          .shadowBlur = 6.0f,
          .shadowOffset = 3.0f,
          .shadowStrength = 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Raster box = UiImagePainter::Box(c.style);
        const int y = c.style.height / 2;
        const int edge = static_cast<int>(c.style.marginX); // the pixel the left side cuts through
        // Inside: opaque white; on the edge: a partly covered pixel; outside: clear or shadow only.
        EXPECT_EQ(box.At(edge + 3, y), (Rgba{1.0f, 1.0f, 1.0f, 1.0f}));
        const Rgba cut = box.At(edge, y);
        EXPECT_GT(cut.a, box.At(edge - 1, y).a);
        EXPECT_LT(cut.a, 1.0f);
        EXPECT_GT(cut.r, 0.3f); // mostly the white body over the edge pixel
        const Rgba outside = box.At(edge - 2, y);
        if (c.style.shadowBlur > 0.0f) {
            EXPECT_GT(outside.a, 0.0f);
            EXPECT_LT(outside.a, c.style.shadowStrength);
            EXPECT_LT(outside.r, 0.01f); // shadow is black, so a tint keeps it dark
            // Softer further out, and deeper under the box (the shadow falls downwards).
            EXPECT_LT(box.At(1, y).a, outside.a);
            EXPECT_GT(
                box.At(c.style.width / 2, c.style.height - static_cast<int>(c.style.marginBottom) + 1).a,
                box.At(c.style.width / 2, static_cast<int>(c.style.marginTop) - 2).a);
        } else {
            EXPECT_EQ(outside.a, 0.0f);
        }
    }
}

TEST(UiImagePainter, NineSliceBordersLeaveOnlyUniformPartsToStretch) {
    int sliced = 0;
    for (const auto& image : tools::UiImageSet::Make()) {
        if (image.border == glm::vec4(0.0f))
            continue;
        ++sliced;
        SCOPED_TRACE(image.name);
        const Raster& r = image.pixels;
        const int left = static_cast<int>(image.border.x), bottom = static_cast<int>(image.border.y);
        const int right = static_cast<int>(image.border.z), top = static_cast<int>(image.border.w);
        ASSERT_LT(left + right, r.Width());
        ASSERT_LE(top + bottom, r.Height());
        // Stretching sideways repeats the columns between left and right: each row is constant there.
        for (int y = 0; y < r.Height(); ++y)
            for (int x = left + 1; x < r.Width() - right; ++x)
                ASSERT_LE(Difference(r.At(x, y), r.At(left, y)), 1.0f / 512.0f)
                    << "row " << y << " column " << x;
        // Stretching up and down repeats the rows between top and bottom (image rows run downwards).
        for (int x = 0; x < r.Width(); ++x)
            for (int y = top + 1; y < r.Height() - bottom; ++y)
                ASSERT_LE(Difference(r.At(x, y), r.At(x, top)), 1.0f / 512.0f)
                    << "row " << y << " column " << x;
        // The corners are inside the borders: the corner pixel itself is clear or shadow, not body.
        EXPECT_LT(r.At(0, 0).a, 1.0f);
    }
    EXPECT_GE(sliced, 4);
}

TEST(UiImagePainter, BackgroundTileRepeatsWithoutASeam) {
    // The tile must look exactly like one cell of an endless wall of the same notes: paint the
    // notes of three by three tiles side by side on one large canvas and compare its middle cell.
    constexpr int n = 96;
    const std::vector<tools::TileNote> notes = UiImagePainter::DefaultTileNotes(n);
    std::vector<tools::TileNote> wall;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            for (tools::TileNote note : notes) {
                note.origin += glm::vec2(static_cast<float>(i * n), static_cast<float>(j * n));
                wall.push_back(note);
            }
    const Raster tile = UiImagePainter::NoteTile(n, notes, 0.9f);
    const Raster big = UiImagePainter::NoteTile(3 * n, wall, 0.9f);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            ASSERT_LE(Difference(tile.At(x, y), big.At(n + x, n + y)), 2.0f / 255.0f) << x << ", " << y;
    // And notes do cross the edges (otherwise the check above proves little): the left column
    // and the top row both have note pixels.
    int leftColumn = 0, topRow = 0;
    for (int k = 0; k < n; ++k) {
        leftColumn += tile.At(0, k).r < 0.99f ? 1 : 0;
        topRow += tile.At(k, 0).r < 0.99f ? 1 : 0;
    }
    EXPECT_GT(leftColumn, 0);
    EXPECT_GT(topRow, 0);
    // Faint: the notes are a light shade on white, opaque everywhere.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            ASSERT_EQ(tile.At(x, y).a, 1.0f);
            ASSERT_GE(tile.At(x, y).r, 0.9f - 1e-4f);
        }
}

TEST(UiImagePainter, TheArToggleIconsAreTwoDifferentWhiteOutlines) {
    const Raster cube = UiImagePainter::Cube(128, 8.0f);
    const Raster phone = UiImagePainter::CubeInPhone(128, 7.0f);
    int cubeInk = 0, phoneInk = 0, differ = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const bool a = cube.At(x, y).a > 0.5f, b = phone.At(x, y).a > 0.5f;
            cubeInk += a;
            phoneInk += b;
            differ += a != b;
            if (cube.At(x, y).a > 0.0f) {
                ASSERT_EQ(cube.At(x, y).r, 1.0f); // white, so the image colour tints it
            }
        }
    EXPECT_GT(cubeInk, 128 * 128 / 20); // outlines: some ink, mostly clear
    EXPECT_LT(cubeInk, 128 * 128 / 2);
    EXPECT_GT(differ, (cubeInk + phoneInk) / 3);
    EXPECT_EQ(cube.At(64, 64).a, 1.0f);       // the cube's three inner edges meet in the middle
    EXPECT_GT(phone.At(64 - 34, 64).a, 0.5f); // the phone's frame on both sides
    EXPECT_GT(phone.At(64 + 34, 64).a, 0.5f);
}

} // namespace
