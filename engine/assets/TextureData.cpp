/*
 * Turns PNG bytes into a texture asset through stb_image and reads single pixels back from it.
 * DecodePng checks the signature and byte count before decoding, then copies the pixels into the
 * asset and frees the decoder's buffer. PixelAt relies on width, height and pixels agreeing, as
 * DecodePng leaves them.
 */
#include "engine/assets/TextureData.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/Errors.h"

// No texture the game can draw is larger than stb_image's limit (Stb.h): a header claiming more
// is refused before any allocation.
#include "engine/stb/StbImage.h"

#include <climits>
#include <cstring>

namespace engine {

std::shared_ptr<TextureData> TextureData::DecodePng(const Bytes& bytes, const std::string& path) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
        throw FormatError(path + ": not a PNG file");
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw FormatError(path + ": too large to decode");
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA output whatever the file holds; channels receives the file's own
    // count, so the copy below multiplies by 4 instead.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data)
        throw FormatError(path + ": the PNG image cannot be decoded (" + stbi_failure_reason() + ")");
    auto texture = std::make_shared<TextureData>(AssetPath::Stem(path));
    texture->SetPath(path);
    texture->width = w;
    texture->height = h;
    texture->pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return texture;
}

uint32_t TextureData::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw OutOfRangeError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                              std::to_string(width) + "x" + std::to_string(height) + " image");
    // In an image 10 wide, (3, 2) is pixel 23, whose bytes start at 92.
    const std::size_t at =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    const uint8_t* p = &pixels[at * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

} // namespace engine
