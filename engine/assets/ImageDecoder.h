#pragma once
// PNG and JPEG bytes to 8-bit RGBA rows from the top, through the engine's one copy of stb_image,
// for textures (TextureData) and the images inside glTF models. Before stb_image sees a byte, the
// header is checked against stated limits and against what the bytes hold, so that no file makes
// the decoder ask for more memory than a texture of the limit needs:
//
//   - a side at most kMaxSide texels, and at most kMaxPixels texels in all;
//   - a PNG's chunks are walked first: each declared length must fit in the bytes left (stb_image
//     grows its buffer by the declared length), IHDR comes first, and its image data must be able
//     to inflate to the declared size (deflate gives at most kMaxInflateRatio bytes for one).
//
//   int w = 0, h = 0;
//   std::vector<uint8_t> rgba;
//   engine::ImageDecoder::DecodeRgba(bytes, "icons/ui.png", w, h, rgba);   // or throws FormatError
//
// Does not: decode other formats, keep 16-bit depth or colour profiles, or write images.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ImageDecoder {
public:
    static constexpr int kMaxSide = 8192;                       // texels a side (as Stb.h states)
    static constexpr int64_t kMaxPixels = int64_t{4096} * 4096; // texels in all: 64 MB of RGBA
    static constexpr int64_t kMaxInflateRatio = 1032;           // deflate's best case, bytes out per byte in

    // Decodes a PNG or JPEG image; throws FormatError "PATH: what is wrong" when it cannot.
    static void DecodeRgba(std::span<const uint8_t> bytes, const std::string& path, int& width, int& height,
                           std::vector<uint8_t>& rgba);
    // The size a PNG or JPEG header declares, read without decoding; false when there is none.
    static bool ReadSize(std::span<const uint8_t> bytes, int& width, int& height);
    // Why a PNG's chunk list or header is refused (a sentence), or empty when stb_image may have it.
    static std::string CheckPng(std::span<const uint8_t> bytes);
    // Why an image of this size is refused, or empty.
    static std::string CheckSize(int64_t width, int64_t height);
};

} // namespace engine
