// PNG encoding: what is written decodes back to the same pixels, alpha included, upright.
#include "engine/core/Errors.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture2D.h"

#include "engine/stb/StbImage.h"

#include <gtest/gtest.h>

namespace {
struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // top row first, as the file holds it
};

// Asks stb for four channels whatever the file holds, while channels still reports the file's own
// count. That is what makes the alpha check below meaningful.
Decoded Decode(const std::vector<uint8_t>& png) {
    Decoded d;
    int channels = 0;
    stbi_uc* data =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &d.width, &d.height, &channels, 4);
    // Data that cannot be decoded comes back with empty pixels.
    if (!data)
        return d;
    EXPECT_EQ(channels, 4) << "the file keeps its alpha channel";
    d.rgba.assign(data, data + d.width * d.height * 4);
    // The pixels belong to stb, so they are copied before being freed.
    stbi_image_free(data);
    return d;
}
} // namespace

TEST(PngEncoder, EncodedTextureDecodesToTheSamePixelsUpright) {
    engine::Texture2D t(5, 3, "Capture");
    // The factors keep each channel within a byte: pixel (4, 2) is 200, 200, 6, 15.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            t.SetPixel32(x, y,
                         {static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100),
                          static_cast<uint8_t>(x + y), static_cast<uint8_t>(255 - x * 60)});
    const std::vector<uint8_t> png = t.EncodeToPng();
    ASSERT_GE(png.size(), 8u);
    // The signature's first byte is not a letter; "PNG" starts at the second.
    EXPECT_EQ(png[1], 'P');

    const Decoded d = Decode(png);
    ASSERT_EQ(d.width, 5);
    ASSERT_EQ(d.height, 3);
    for (int row = 0; row < 3; ++row) {
        const int y = 2 - row; // the file's first row is the texture's top row
        for (int x = 0; x < 5; ++x) {
            const engine::Color32 c = t.GetPixel32(x, y);
            // Four bytes per pixel: row 1, x 2 starts at (5 + 2) * 4 = 28.
            const uint8_t* p = &d.rgba[static_cast<std::size_t>((row * 5 + x) * 4)];
            EXPECT_EQ((engine::Color32{p[0], p[1], p[2], p[3]}), c) << x << ", " << y;
        }
    }
}

TEST(PngEncoder, FullyTransparentPixelsStayTransparent) {
    engine::Texture2D t(2, 1);
    t.SetPixel(1, 0, {0.2f, 0.4f, 0.6f, 0.6f});
    const Decoded d = Decode(t.EncodeToPng());
    ASSERT_EQ(d.rgba.size(), 8u);
    // Pixel 0 was never set and must read as transparent; pixel 1 has alpha 0.6 * 255 = 153.
    EXPECT_EQ(d.rgba[3], 0);
    EXPECT_EQ(d.rgba[7], 153);
}

TEST(PngEncoder, MismatchedPixelDataIsRefused) {
    // Four RGBA pixels need 16 bytes, not 12. The empty data below does fit a width of 0, so there
    // the size itself is refused.
    const std::vector<uint8_t> bytes(12, 0);
    EXPECT_THROW(engine::PngEncoder::Encode(2, 2, bytes), engine::ArgumentError);
    EXPECT_THROW(engine::PngEncoder::Encode(0, 3, {}), engine::ArgumentError);
}
