/*
 * Turns pixel rows into the bytes of a PNG file in memory. The texture and RGBA forms both end in
 * the form with a channel count, which checks the size, flips the rows and hands them to
 * stb_image_write. The library delivers its output through Append.
 */
#include "engine/render/PngEncoder.h"

#include "engine/core/Errors.h"
#include "engine/render/Texture2D.h"

#include "engine/stb/StbImageWrite.h"

#include <cstring>
#include <string>

namespace engine {
namespace {
// The context is the output vector given to stbi_write_png_to_func; appending keeps the bytes in
// order however many calls deliver them.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

std::vector<uint8_t> PngEncoder::Encode(const Texture2D& texture) {
    return Encode(texture.GetWidth(), texture.GetHeight(), texture.GetPixelData());
}

std::vector<uint8_t> PngEncoder::Encode(int width, int height, std::span<const uint8_t> rgba) {
    return Encode(width, height, 4, rgba);
}

std::vector<uint8_t> PngEncoder::Encode(int width, int height, int channels, std::span<const uint8_t> pixels) {
    // The factors are widened before multiplying, so a large image does not overflow int. A 2x3
    // RGB image must bring exactly 18 bytes.
    if (width < 1 || height < 1 || channels < 1 || channels > 4 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                             static_cast<std::size_t>(channels))
        throw ArgumentError("PNG encoding: " + std::to_string(pixels.size()) + " bytes for a " +
                            std::to_string(width) + "x" + std::to_string(height) + " image of " +
                            std::to_string(channels) + " channel(s)");
    // The file holds the top row first; our rows start at the bottom.
    const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    std::vector<uint8_t> upright(pixels.size());
    // For height 3, the source rows are taken in the order 2, 1, 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(upright.data() + row * static_cast<std::size_t>(y),
                    pixels.data() + row * static_cast<std::size_t>(height - 1 - y), row);
    std::vector<uint8_t> out;
    if (!stbi_write_png_to_func(&Append, &out, width, height, channels, upright.data(), static_cast<int>(row)))
        throw InvalidOperationError("PNG encoding of a " + std::to_string(width) + "x" +
                                    std::to_string(height) + " image failed");
    return out;
}

} // namespace engine
