#include "engine/render/PngEncoder.h"

#include "engine/core/Errors.h"
#include "engine/render/Texture2D.h"

#include "engine/stb/Stb.h"
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstring>
#include <string>

namespace engine {
namespace {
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
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw ArgumentError("PNG encoding: " + std::to_string(rgba.size()) + " bytes for a " +
                            std::to_string(width) + "x" + std::to_string(height) + " image");
    // The file holds the top row first; our rows start at the bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> upright(rgba.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(upright.data() + row * static_cast<std::size_t>(y),
                    rgba.data() + row * static_cast<std::size_t>(height - 1 - y), row);
    std::vector<uint8_t> out;
    if (!stbi_write_png_to_func(&Append, &out, width, height, 4, upright.data(), static_cast<int>(row)))
        throw InvalidOperationError("PNG encoding of a " + std::to_string(width) + "x" +
                                    std::to_string(height) + " image failed");
    return out;
}

} // namespace engine
