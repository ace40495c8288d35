/*
 * Keeps an image in CPU memory as four bytes a pixel, red first, rows running from the bottom up.
 * Reads pass through the wrap mode, so a coordinate outside the image still finds a pixel, while
 * single-pixel writes outside it are dropped. Edits change only this copy and set dirty_; Apply
 * then moves the version, which tells the render service to upload again. Both factory functions
 * end with Apply.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Errors.h"
#include "engine/render/PngEncoder.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
// The remainder of a negative number is negative in C++, hence the added size: with size 4, -1
// gives 3 under Repeat and 0 when clamped. Size must be at least 1, which the Texture constructor
// ensures.
int Wrap(int v, int size, TextureWrap wrap) {
    if (wrap == TextureWrap::Repeat) {
        const int m = v % size;
        return m < 0 ? m + size : m;
    }
    return std::clamp(v, 0, size - 1);
}
} // namespace

Texture2D::Texture2D(int width, int height, std::string name) : Texture(std::move(name), width, height) {
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

Texture2D::Texture2D(int width, int height, std::string name, std::vector<uint8_t>&& rgba)
    : Texture(std::move(name), width, height) {
    // The base constructor has already rejected sizes out of range, so the product is never built
    // from a negative number.
    if (rgba.size() != static_cast<std::size_t>(GetWidth()) * static_cast<std::size_t>(GetHeight()) * 4)
        throw ArgumentError("texture " + GetName() + ": " + std::to_string(rgba.size()) + " bytes of pixels for a " +
                            std::to_string(width) + "x" + std::to_string(height) + " image");
    pixels_ = std::move(rgba);
}

std::shared_ptr<Texture2D> Texture2D::FromBottomUpPixels(int width, int height, std::vector<uint8_t>&& rgba,
                                                         std::string name) {
    std::shared_ptr<Texture2D> texture(new Texture2D(width, height, std::move(name), std::move(rgba)));
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::FromTopDownPixels(int width, int height, std::span<const uint8_t> rgba,
                                                        std::string name) {
    auto texture = std::make_shared<Texture2D>(width, height, std::move(name));
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Must come before the copy, which reads height full rows from the span without further
    // checks.
    if (rgba.size() != row * static_cast<std::size_t>(height))
        throw ArgumentError("texture " + texture->GetName() + ": " + std::to_string(rgba.size()) +
                            " bytes of pixels for a " + std::to_string(width) + "x" + std::to_string(height) +
                            " image");
    // Turns the rows over: in an image 3 high, source row 0 lands in row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(texture->pixels_.data() + row * static_cast<std::size_t>(height - 1 - y),
                    rgba.data() + row * static_cast<std::size_t>(y), row);
    texture->Apply();
    return texture;
}

// Expects coordinates already wrapped or checked. At width 4, pixel (1, 2) starts at byte (2 * 4 +
// 1) * 4 = 36.
std::size_t Texture2D::Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(GetWidth()) +
            static_cast<std::size_t>(x)) *
           4;
}

int Texture2D::WrapX(int x) const {
    return Wrap(x, GetWidth(), GetWrapMode());
}
int Texture2D::WrapY(int y) const {
    return Wrap(y, GetHeight(), GetWrapMode());
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    const uint8_t* p = &pixels_[Offset(WrapX(x), WrapY(y))];
    return {p[0], p[1], p[2], p[3]};
}

glm::vec4 Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return;
    uint8_t* p = &pixels_[Offset(x, y)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    dirty_ = true;
}

void Texture2D::SetPixel(int x, int y, glm::vec4 color) {
    SetPixel32(x, y, Color32::FromColor(color));
}

void Texture2D::SetPixelData(std::span<const uint8_t> rgba) {
    if (rgba.size() != pixels_.size())
        throw ArgumentError("texture " + GetName() + ": " + std::to_string(rgba.size()) + " bytes given, " +
                            std::to_string(pixels_.size()) + " needed");
    std::memcpy(pixels_.data(), rgba.data(), rgba.size());
    dirty_ = true;
}

void Texture2D::Fill(glm::vec4 color) {
    const Color32 c = Color32::FromColor(color);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
    dirty_ = true;
}

// Call once after a group of edits, since each call moves the version and so costs another upload.
void Texture2D::Apply() {
    dirty_ = false;
    Touch();
}

std::vector<uint8_t> Texture2D::EncodeToPng() const {
    return PngEncoder::Encode(*this);
}

} // namespace engine
