// Quads of a sprite batch: rectangles, nine-slicing and camera-facing billboards.
#include "engine/render/SpriteBatch.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {
// Fills sprite batches on the CPU and checks the vertices they hold, with no device involved. Each
// quad is four vertices in a row, running lower left, lower right, upper right, upper left, so
// quad n starts at vertex 4 * n. Nine-slices add their cells row by row from the bottom, left to
// right, and the tests find cells by that order.
struct Cell {
    float x0, y0, x1, y1;
};
// Reduces each quad to two opposite corners, its vertices 0 and 2. That describes the whole quad
// only while its sides run along the axes, and the vertex count must be a multiple of four.
std::vector<Cell> Cells(const engine::SpriteBatch& b) {
    std::vector<Cell> out;
    const auto& v = b.GetVertices();
    for (std::size_t i = 0; i < v.size(); i += 4)
        out.push_back({v[i].position.x, v[i].position.y, v[i + 2].position.x, v[i + 2].position.y});
    return out;
}
} // namespace

TEST(SpriteBatch, RectHasItsCornersUvsAndColour) {
    engine::SpriteBatch b;
    b.AddRect({1, 2}, {5, 8}, {0.0f, 0.25f, 0.5f, 1.0f}, {1, 0, 0, 1});
    ASSERT_EQ(b.GetQuadCount(), 1);
    const auto& v = b.GetVertices();
    EXPECT_EQ(v[0].position, glm::vec3(1, 2, 0));
    EXPECT_EQ(v[2].position, glm::vec3(5, 8, 0));
    // Vertex 1 is the lower right corner: the largest u with the smallest v.
    EXPECT_EQ(v[1].uv, glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(v[3].uv, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(v[3].color, glm::vec4(1, 0, 0, 1));
}

TEST(SpriteBatch, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // Borders are given as left, bottom, right, top. In "roomy" 10 and 30 cut the width of 100 at
    // 10 and 70, while 20 and 5 cut the height of 60 at 20 and 55. In "narrow" the side borders
    // need 40 of a width of 20, so both are halved to 10, and the upper and lower ones fit and
    // stay as they are. Cells without any area are left out, so "no border" gives one quad.
    struct Case {
        const char* name;
        glm::vec2 size;
        glm::vec4 border;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {"roomy",
         {100, 60},
         {10, 20, 30, 5},
         {{0, 0, 10, 20},
          {10, 0, 70, 20},
          {70, 0, 100, 20},
          {0, 20, 10, 55},
          {10, 20, 70, 55},
          {70, 20, 100, 55},
          {0, 55, 10, 60},
          {10, 55, 70, 60},
          {70, 55, 100, 60}}},
        // Borders wider than the rectangle shrink in proportion; the empty middle column goes.
        {"narrow",
         {20, 60},
         {20, 10, 20, 10},
         {{0, 0, 10, 10},
          {10, 0, 20, 10},
          {0, 10, 10, 50},
          {10, 10, 20, 50},
          {0, 50, 10, 60},
          {10, 50, 20, 60}}},
        {"no border", {8, 8}, {0, 0, 0, 0}, {{0, 0, 8, 8}}},
    };
    for (const Case& c : cases) {
        engine::SpriteBatch b;
        b.AddNineSlice({0, 0}, c.size, {0, 0, 1, 1}, c.border, c.border / 100.0f, {1, 1, 1, 1});
        const std::vector<Cell> cells = Cells(b);
        // Ends the test on a wrong count, because the loop indexes both lists together.
        ASSERT_EQ(cells.size(), c.cells.size()) << c.name;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_FLOAT_EQ(cells[i].x0, c.cells[i].x0) << c.name << " cell " << i;
            EXPECT_FLOAT_EQ(cells[i].y0, c.cells[i].y0) << c.name << " cell " << i;
            EXPECT_FLOAT_EQ(cells[i].x1, c.cells[i].x1) << c.name << " cell " << i;
            EXPECT_FLOAT_EQ(cells[i].y1, c.cells[i].y1) << c.name << " cell " << i;
        }
    }
}

TEST(SpriteBatch, NineSliceUvsFollowTheBorders) {
    engine::SpriteBatch b;
    b.AddNineSlice({0, 0}, {100, 100}, {0.5f, 0.0f, 1.0f, 0.5f}, {10, 10, 10, 10}, {0.1f, 0.1f, 0.1f, 0.1f},
                   {1, 1, 1, 1});
    ASSERT_EQ(b.GetQuadCount(), 9);
    // Quad 4 is the middle cell, and its lower left uv is (0.5 + 0.1, 0 + 0.1). The uv borders are
    // added as they stand and not scaled by the uv rectangle's size, which would give 0.55.
    const auto& centre = b.GetVertices()[4 * 4];
    EXPECT_FLOAT_EQ(centre.uv.x, 0.6f);
    EXPECT_FLOAT_EQ(centre.uv.y, 0.1f);
    // Vertex 2 of quad 8, the outermost upper right corner, which keeps the far end of the uv
    // rectangle.
    const auto& topRight = b.GetVertices()[8 * 4 + 2];
    EXPECT_FLOAT_EQ(topRight.uv.x, 1.0f);
    EXPECT_FLOAT_EQ(topRight.uv.y, 0.5f);
}

TEST(SpriteBatch, BillboardLiesInThePlaneOfTheCameraAxes) {
    engine::SpriteBatch b;
    // The right axis is turned 45 degrees away from x, so a quad that ignored the camera axes and
    // lay in the xy plane would fail.
    const glm::vec3 right = glm::normalize(glm::vec3(1, 0, 1)), up{0, 1, 0};
    b.AddBillboard({1, 2, 3}, right, up, 2.0f, 0.3f, {0, 0, 1, 1}, {1, 1, 1, 1});
    const glm::vec3 facing = glm::cross(right, up);
    for (const auto& v : b.GetVertices()) {
        // The offset from the centre has no part along the plane's normal, so the corner lies in
        // the plane.
        EXPECT_NEAR(glm::dot(v.position - glm::vec3(1, 2, 3), facing), 0.0f, 1e-5f);
        // A square of side 2 has its corners sqrt(1 + 1) from the centre, however it is turned
        // within the plane.
        EXPECT_NEAR(glm::length(v.position - glm::vec3(1, 2, 3)), std::sqrt(2.0f), 1e-5f);
    }
}

TEST(SpriteBatch, PixelTransformMapsTheTargetOntoClipSpace) {
    // Pixels count from the lower left, and the full size lands on +1: for x, 200 * 2 / 200 - 1 =
    // 1.
    const glm::mat4 m = engine::SpriteBatch::PixelTransform({200, 100});
    const glm::vec4 lowerLeft = m * glm::vec4(0, 0, 0, 1), upperRight = m * glm::vec4(200, 100, 0, 1);
    EXPECT_NEAR(lowerLeft.x, -1.0f, 1e-6f);
    EXPECT_NEAR(lowerLeft.y, -1.0f, 1e-6f);
    EXPECT_NEAR(upperRight.x, 1.0f, 1e-6f);
    EXPECT_NEAR(upperRight.y, 1.0f, 1e-6f);
}
