#pragma once
// A texture whose pixels live on the CPU as well: read and write them one by one, then Apply to
// send the changes to the GPU (before Apply, drawing shows the old pixels). 8-bit RGBA, no mipmaps,
// rows stored bottom row first, so (0, 0) is the lower-left pixel as on the screen.
//
//   auto tex = std::make_shared<engine::Texture2D>(64, 32, "Capture");
//   tex->SetPixel(3, 4, {1.0f, 0.0f, 0.0f, 1.0f});
//   glm::vec4 c = tex->GetPixel(3, 4);
//   tex->Apply();
//   std::vector<uint8_t> png = tex->EncodeToPng();
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, std::string name = {}); // transparent black; see Texture for limits
    // From decoded image rows given top row first (as image files store them).
    static std::shared_ptr<Texture2D> FromTopDownPixels(int width, int height, std::span<const uint8_t> rgba,
                                                        std::string name = {});
    // From pixels already bottom row first, taking their storage (no copy, no cleared buffer first);
    // throws ArgumentError unless width * height * 4 bytes.
    static std::shared_ptr<Texture2D> FromBottomUpPixels(int width, int height, std::vector<uint8_t>&& rgba,
                                                         std::string name = {});

    // Pixels: coordinates outside the texture read clamped or repeated, by the wrap mode; writes
    // outside it are ignored.
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, glm::vec4 color);
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 color);
    std::span<const uint8_t> GetPixelData() const { return pixels_; } // width * height * 4, bottom row first
    void SetPixelData(std::span<const uint8_t> rgba); // throws ArgumentError unless width * height * 4 bytes
    void Fill(glm::vec4 color);

    void Apply(); // the pixel changes reach the GPU at the next draw
    bool HasUnappliedChanges() const { return dirty_; }

    std::vector<uint8_t> EncodeToPng() const; // the pixels as they are now, applied or not

private:
    std::size_t Offset(int x, int y) const;
    int WrapX(int x) const;
    int WrapY(int y) const;

    Texture2D(int width, int height, std::string name, std::vector<uint8_t>&& rgba); // FromBottomUpPixels
    std::vector<uint8_t> pixels_;
    bool dirty_ = false;
};

} // namespace engine
