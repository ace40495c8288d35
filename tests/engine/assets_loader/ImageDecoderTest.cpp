// Hostile image headers, each refused with one error naming the file before the decoder allocates
// for what the header claims: the PNG whose image data chunk declares gigabytes the file does not
// hold (a fuzz finding, tests/fuzz/findings/png), sizes past the texture limit, data too short to
// inflate to the image it declares.
#include "LoaderFixture.h"

#include "engine/assets/ImageDecoder.h"
#include "engine/assets/TextureData.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// PNG stores its numbers with the highest byte first, so the shifts go from 24 down to 0.
std::string U32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// A chunk with its length and a checksum of zeros (the decoder does not read checksums).
std::string Chunk(const std::string& name, const std::string& body) {
    // The length counts the body alone, without name and checksum, so a chunk takes 12 bytes more
    // than its body.
    return U32(static_cast<uint32_t>(body.size())) + name + body + U32(0);
}

// The body has to come to 13 bytes: four each for width and height, one each for depth and colour
// type, and three zeros for compression, filter and interlace. By default the pixels are RGBA with
// 8 bits a channel.
std::string Ihdr(uint32_t width, uint32_t height, uint8_t depth = 8, uint8_t colourType = 6) {
    return Chunk("IHDR", U32(width) + U32(height) +
                             std::string{static_cast<char>(depth), static_cast<char>(colourType)} +
                             std::string(3, '\0'));
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

// The 2 x 2 pixel of the loader tests with the length of its IDAT chunk (at byte 33) replaced.
std::string WithIdatLength(uint32_t length) {
    // The signature takes 8 bytes and the IHDR chunk 25 (12 and its 13 of body), so the next chunk
    // starts at byte 33 with its length. Four bytes replace four, and the rest of the file stays
    // where it was.
    std::string png = loadertest::PixelPng();
    png.replace(33, 4, U32(length));
    return png;
}

// A JPEG's start and frame header: enough for its size to be read.
std::string JpegHeader(uint16_t width, uint16_t height) {
    // The length is given because the bytes contain zeros, and a string made from the plain
    // literal would end at the first one.
    std::string j("\xff\xd8\xff\xc0\x00\x11\x08", 7);
    // A JPEG frame header has the height before the width, each with its high byte first: 9000 is
    // 0x2328 and goes in as 23 28.
    j += {static_cast<char>(height >> 8), static_cast<char>(height), static_cast<char>(width >> 8),
          static_cast<char>(width)};
    j += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return j;
}

} // namespace

TEST(ImageDecoder, HostileHeadersAreOneErrorNamingTheFile) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* message; // the whole error after "icons/hostile.png: "
    };
    // The sizes are chosen so that one rule at a time refuses them. 8192 x 8192 keeps to the side
    // limit but has 67108864 texels, four times the total allowed. 4096 x 4096 is exactly the
    // 16777216 allowed, so it passes both limits and fails on its data: 100 bytes cannot inflate
    // to the 64 MB its pixels need. The cut at 40 bytes falls one short of the end of the chunk
    // header that starts at byte 33.
    const Case cases[] = {
        {"an IDAT declaring 3.9 GB the file does not hold", WithIdatLength(0xEA000000u),
         "the PNG image cannot be decoded (its IDAT chunk at byte 33 declares 3925868544 bytes, but only 31 "
         "follow)"},
        {"an IDAT one byte longer than the file", WithIdatLength(32),
         "the PNG image cannot be decoded (its IDAT chunk at byte 33 declares 32 bytes, but only 31 follow)"},
        {"a side past the limit", kSignature + Ihdr(100000, 1) + Chunk("IDAT", "x") + Chunk("IEND", ""),
         "the PNG image cannot be decoded (too large: 100000 x 1 texels, where a texture has at most 8192 a "
         "side and "
         "16777216 in all)"},
        {"both sides within it, the whole beyond",
         kSignature + Ihdr(8192, 8192) + Chunk("IDAT", "x") + Chunk("IEND", ""),
         "the PNG image cannot be decoded (too large: 8192 x 8192 texels, where a texture has at most 8192 a "
         "side and "
         "16777216 in all)"},
        {"no texels", kSignature + Ihdr(0, 5) + Chunk("IEND", ""),
         "the PNG image cannot be decoded (no texels: 0 x 5)"},
        {"too little data for its size",
         kSignature + Ihdr(4096, 4096) + Chunk("IDAT", std::string(100, 'x')) + Chunk("IEND", ""),
         "the PNG image cannot be decoded (its 100 bytes of image data cannot hold 4096 x 4096 texels)"},
        {"a short IHDR", kSignature + Chunk("IHDR", std::string(12, '\1')) + Chunk("IEND", ""),
         "the PNG image cannot be decoded (its IHDR chunk holds 12 bytes, not 13)"},
        {"a colour type PNG has not", kSignature + Ihdr(2, 2, 8, 5) + Chunk("IEND", ""),
         "the PNG image cannot be decoded (colour type 5 at depth 8 is not one PNG has)"},
        {"cut inside a chunk header", loadertest::PixelPng().substr(0, 40),
         "the PNG image cannot be decoded (truncated: it ends inside the chunk at byte 33, before IEND)"},
        {"no IHDR first", kSignature + Chunk("IDAT", "x") + Chunk("IEND", ""),
         "the PNG image cannot be decoded (first not IHDR)"},
        {"not a PNG", "GIF89a", "not a PNG file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The bytes are copied into the decoder's own type, and the path serves only to name
            // the file in errors; no such file exists.
            engine::TextureData::DecodePng(engine::Bytes(c.bytes.begin(), c.bytes.end()),
                                           "icons/hostile.png");
            ADD_FAILURE() << "decoded";
        } catch (const engine::FormatError& e) {
            // The whole message is compared, so a change of wording in the decoder has to be made
            // in the table too.
            EXPECT_EQ(std::string(e.what()), std::string("icons/hostile.png: ") + c.message);
        }
    }
}

TEST(ImageDecoder, AJpegLargerThanATextureIsRefusedFromItsFrameHeader) {
    // Shared by both images and looked at after the loop: neither refusal may leave pixels behind.
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // One image for each limit. 8000 x 8000 has both sides within 8192 but 64 million texels; 9000
    // x 16 has only 144000 texels but one side too long.
    for (auto [width, height] : {std::pair{8000, 8000}, std::pair{9000, 16}}) {
        const std::string jpeg = JpegHeader(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
        try {
            // There is no image data after the header, so a decoder that went past the size check
            // would fail with some other message, and the search for the fragment would catch it.
            engine::ImageDecoder::DecodeRgba({reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size()},
                                             "models/photo.jpg", w, h, rgba);
            ADD_FAILURE() << width << " x " << height << " decoded";
        } catch (const engine::FormatError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("models/photo.jpg: ", 0), 0u) << e.what();
            EXPECT_NE(
                std::string(e.what()).find(width > 8192 ? "a side is over 8192" : "too large: 8000 x 8000"),
                std::string::npos)
                << e.what();
        }
    }
    EXPECT_TRUE(rgba.empty());
}

TEST(ImageDecoder, AnImageWithinTheLimitsStillDecodes) {
    const std::string png = loadertest::PixelPng();
    const auto texture =
        engine::TextureData::DecodePng(engine::Bytes(png.begin(), png.end()), "icons/pixel.png");
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(texture->height, 2);
    // Four pixels of four bytes each.
    EXPECT_EQ(texture->pixels.size(), 16u);
}
