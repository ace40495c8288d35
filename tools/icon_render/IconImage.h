#pragma once
// An RGBA picture of the icon tools, 8 bits a channel with straight alpha, the top row first (as
// image files and atlas rectangles count).
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct IconImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // width * height * 4

    IconImage() = default;
    IconImage(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}
    uint8_t* At(int x, int y) {
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
    const uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
    void Blit(const IconImage& source, int x, int y); // copies it with its top-left corner at (x, y)
    // Averages each factor x factor block, colours weighted by their alpha (an anti-aliased edge).
    IconImage Downsample(int factor) const;
    int CountOpaque(uint8_t atLeast = 128) const; // pixels with alpha >= atLeast

    std::vector<uint8_t> EncodePng() const;
    // Throws std::runtime_error naming `name` when the bytes are not a PNG.
    static IconImage DecodePng(const std::vector<uint8_t>& bytes, const std::string& name);
};

} // namespace tools
