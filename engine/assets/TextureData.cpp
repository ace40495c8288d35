#include "engine/assets/TextureData.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/core/Errors.h"

#include <cstring>

namespace engine {

std::shared_ptr<TextureData> TextureData::DecodePng(const Bytes& bytes, const std::string& path) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
        throw FormatError(path + ": not a PNG file");
    auto texture = std::make_shared<TextureData>(AssetPath::Stem(path));
    texture->SetPath(path);
    ImageDecoder::DecodeRgba(bytes, path, texture->width, texture->height, texture->pixels);
    return texture;
}

uint32_t TextureData::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw OutOfRangeError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                              std::to_string(width) + "x" + std::to_string(height) + " image");
    const std::size_t at =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    const uint8_t* p = &pixels[at * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

} // namespace engine
