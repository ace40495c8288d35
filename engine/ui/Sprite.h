#pragma once
// A picture for UI images: a region of a texture, with borders for nine-slicing (the same
// conventions as an atlas's SpriteRegion). The renderer fills the texture id when it uploads the
// texture; UI code only carries the reference.
#include "engine/core/DataAsset.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace engine {

class Sprite final : public DataAsset {
public:
    explicit Sprite(std::string name = {}) : DataAsset(std::move(name)) {}

    uint32_t textureId = 0;      // the renderer's texture, 0 while none is loaded
    glm::vec2 textureSize{0.0f}; // pixels of the whole texture
    glm::vec4 rect{0.0f};        // x, y, width, height in texture pixels, from the lower-left corner
    glm::vec4 border{0.0f};      // left, bottom, right, top in pixels, kept unstretched when sliced
    glm::vec2 pivot{0.5f};       // normalised
    float pixelsPerUnit = 100.0f;

    glm::vec2 Size() const { return {rect.z, rect.w}; } // the region's size in pixels
};

} // namespace engine
