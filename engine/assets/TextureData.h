#pragma once
// Decoded pixels of an image file: width, height and 8-bit RGBA rows from the top. No GPU
// object; the renderer uploads these.
#include "engine/assets/FileSystem.h"
#include "engine/core/DataAsset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TextureData final : public DataAsset {
public:
    explicit TextureData(std::string name = {}) : DataAsset(std::move(name)) {}

    // Decodes a PNG file; throws FormatError naming `path` when it cannot.
    static std::shared_ptr<TextureData> DecodePng(const Bytes& bytes, const std::string& path);

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes, RGBA, the top row first

    // The pixel at (x, y) from the top-left corner as 0xRRGGBBAA.
    uint32_t PixelAt(int x, int y) const;
};

} // namespace engine
