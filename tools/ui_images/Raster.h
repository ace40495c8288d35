#pragma once
// An RGBA image of floats (straight alpha, 0 ... 1) for the UI image tool, with the origin at the
// top-left corner and y downwards, as image files and atlas rects count.
#include <cstdint>
#include <vector>

namespace tools {

struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

class Raster {
public:
    Raster() = default;
    Raster(int width, int height, Rgba fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    const Rgba& At(int x, int y) const { return pixels_[Index(x, y)]; }
    Rgba& At(int x, int y) { return pixels_[Index(x, y)]; }
    void Over(int x, int y, Rgba top); // composites `top` over the pixel ("over" with straight alpha)
    void Blit(const Raster& source, int x, int y); // copies it with its top-left corner at (x, y)

    // 8 bits per channel, top row first (rounded to nearest).
    std::vector<uint8_t> ToRgba8() const;
    static uint8_t ToByte(float v);

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

} // namespace tools
