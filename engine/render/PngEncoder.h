#pragma once
// PNG encoding of 8-bit RGBA pixels (with their alpha channel).
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Texture2D;

class PngEncoder {
public:
    static std::vector<uint8_t> Encode(const Texture2D& texture);
    // rgba: width * height * 4 bytes, bottom row first; the file is written top row first, upright.
    // Throws ArgumentError for a size that does not match, InvalidOperationError if encoding fails.
    static std::vector<uint8_t> Encode(int width, int height, std::span<const uint8_t> rgba);
    // The same for 1 (grey), 2 (grey, alpha), 3 (RGB) or 4 (RGBA) channels a pixel: smaller files
    // for images that need fewer.
    static std::vector<uint8_t> Encode(int width, int height, int channels, std::span<const uint8_t> pixels);
};

} // namespace engine
