#pragma once
// A picture for UI images: a region of a texture, with borders for nine-slicing. Sprites come
// from sprite atlases ("icons/ui.atlas.json#RoundedBox", see engine/uirender), from standalone
// sprite assets, or are made in code; the UI only carries them, the UI renderer draws them.
#include "engine/core/DataAsset.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {

template <class T>
class TypeBuilder;

class Sprite final : public DataAsset {
public:
    static void Reflect(TypeBuilder<Sprite>& t); // its stored fields and entry points (Sprite.cpp)
    explicit Sprite(std::string name = {}) : DataAsset(std::move(name)) {}

    Handle<Texture> texture;      // the texture the region lies in; none: drawn as a plain rectangle
    glm::vec4 rect{0.0f};         // x, y, width, height in texture pixels, from the lower-left corner
    glm::vec4 border{0.0f};       // left, bottom, right, top in pixels, kept unstretched when sliced
    glm::vec2 pivot{0.5f};        // normalised
    float pixelsPerUnit = 100.0f; // 100: one texture pixel is one canvas unit (borders scale by 100 / this)

    glm::vec2 Size() const { return {rect.z, rect.w}; } // the region's size in pixels
    bool IsSliced() const { return border != glm::vec4(0.0f); }
    // The region in texture coordinates (u0, v0, u1, v1), v = 0 at the bottom row; (0, 0, 1, 1)
    // without a texture.
    glm::vec4 GetUvRect() const;
};

} // namespace engine
