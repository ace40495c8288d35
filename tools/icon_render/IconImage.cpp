/*
 * Works on a tightly packed RGBA buffer: clipped copying, shrinking by averaging, counting by
 * alpha, and conversion to and from PNG. The loops reach pixels through At, which does no bounds
 * check, so each one keeps its coordinates inside the image itself.
 */
#include "tools/icon_render/IconImage.h"

#include "engine/assets/TextureData.h"
#include "engine/render/PngEncoder.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tools {

// Replaces all four channels without blending, so transparent source pixels overwrite what was
// there. Parts beyond this image's edges are dropped, and x and y may be negative.
void IconImage::Blit(const IconImage& source, int x, int y) {
    for (int sy = 0; sy < source.height; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= height)
            continue;
        for (int sx = 0; sx < source.width; ++sx) {
            const int tx = x + sx;
            if (tx >= 0 && tx < width)
                std::memcpy(At(tx, ty), source.At(sx, sy), 4);
        }
    }
}

// The factor must be at least 1. Pixels left over at the right and bottom are dropped: 485 wide at
// factor 3 gives 161.
IconImage IconImage::Downsample(int factor) const {
    IconImage out(width / factor, height / factor);
    const float n = static_cast<float>(factor * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const uint8_t* p = At(x * factor + dx, y * factor + dy);
                    const float pa = static_cast<float>(p[3]);
                    // One opaque red pixel among three transparent black ones keeps red 255 and
                    // gets alpha 64; a plain average would darken the red to 64 as well.
                    r += p[0] * pa;
                    g += p[1] * pa;
                    b += p[2] * pa;
                    a += pa;
                }
            uint8_t* q = out.At(x, y);
            // A fully transparent block would divide by zero, so its colour keeps the zeros from
            // the constructor.
            if (a > 0.0f) {
                q[0] = static_cast<uint8_t>(std::clamp(r / a + 0.5f, 0.0f, 255.0f));
                q[1] = static_cast<uint8_t>(std::clamp(g / a + 0.5f, 0.0f, 255.0f));
                q[2] = static_cast<uint8_t>(std::clamp(b / a + 0.5f, 0.0f, 255.0f));
            }
            q[3] = static_cast<uint8_t>(std::clamp(a / n + 0.5f, 0.0f, 255.0f));
        }
    return out;
}

int IconImage::CountOpaque(uint8_t atLeast) const {
    int count = 0;
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        count += rgba[i] >= atLeast ? 1 : 0;
    return count;
}

std::vector<uint8_t> IconImage::EncodePng() const {
    // The encoder takes rows from the bottom; ours start at the top.
    std::vector<uint8_t> bottomUp(rgba.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(bottomUp.data() + row * static_cast<std::size_t>(height - 1 - y),
                    rgba.data() + row * static_cast<std::size_t>(y), row);
    return engine::PngEncoder::Encode(width, height, 4, bottomUp);
}

IconImage IconImage::DecodePng(const std::vector<uint8_t>& bytes, const std::string& name) {
    try {
        const auto decoded = engine::TextureData::DecodePng(bytes, name);
        IconImage image(decoded->width, decoded->height);
        // At steps four bytes per pixel, so the decoded pixels have to be RGBA.
        image.rgba = decoded->pixels;
        return image;
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
}

} // namespace tools
