// The window icon painted in code: its size kept within bounds, a transparent outside, the violet
// disc and the white note on it, soft at the rim.
#include "WindowIcon.h"

#include <gtest/gtest.h>

namespace {

struct Pixel {
    int r, g, b, a;
};
Pixel At(const WindowIcon& icon, float x, float y) { // fractions across, from the top left
    const int col = static_cast<int>(x * static_cast<float>(icon.size)), row = static_cast<int>(y * static_cast<float>(icon.size));
    const uint8_t* p = &icon.pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(icon.size) + static_cast<std::size_t>(col)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(WindowIcon, ItsSizeStaysWithinBoundsAndEveryPixelIsThere) {
    const int cases[][2] = {{0, 16}, {16, 16}, {48, 48}, {256, 256}, {100000, 256}, {-5, 16}};
    for (const auto& c : cases) {
        const WindowIcon icon = WindowIcon::Paint(c[0]);
        EXPECT_EQ(icon.size, c[1]) << c[0];
        EXPECT_EQ(icon.pixels.size(), static_cast<std::size_t>(c[1] * c[1] * 4)) << c[0];
    }
}

TEST(WindowIcon, AWhiteNoteOnAVioletDiscWithATransparentOutside) {
    for (int size : {16, 48, 128}) {
        const WindowIcon icon = WindowIcon::Paint(size);
        EXPECT_EQ(At(icon, 0.0f, 0.0f).a, 0) << size << ": a corner";
        const Pixel disc = At(icon, 0.2f, 0.5f);
        EXPECT_EQ(disc.a, 255) << size;
        EXPECT_GT(disc.b, disc.g + 100) << size << ": violet";
        const Pixel head = At(icon, 0.43f, 0.68f);
        EXPECT_GT(head.r + head.g + head.b, 3 * 240) << size << ": the note's head is white";
    }
    const WindowIcon icon = WindowIcon::Paint(128);
    int soft = 0;
    for (int col = 0; col < icon.size; ++col) {
        const int a = icon.pixels[(static_cast<std::size_t>(icon.size / 2) * 128 + static_cast<std::size_t>(col)) * 4 + 3];
        soft += a > 0 && a < 255 ? 1 : 0;
    }
    EXPECT_GE(soft, 2) << "the rim is anti-aliased on both sides";
}

} // namespace
