#pragma once
// One sprite of an atlas: the texture it lies in and its rectangle there, with the borders that
// nine-slicing keeps unstretched. Owned by its SpriteAtlas; the renderer makes its drawable
// sprites from these.
#include "engine/core/DataAsset.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

class SpriteRegion final : public DataAsset {
public:
    explicit SpriteRegion(std::string name = {}) : DataAsset(std::move(name)) {}

    std::string texture;       // content path of the atlas texture
    glm::vec4 rect{0.0f};      // x, y, width, height in texture pixels, from the top-left corner
    glm::vec4 border{0.0f};    // left, bottom, right, top in pixels; all 0 when not sliced

    bool IsSliced() const { return border != glm::vec4(0.0f); }
};

} // namespace engine
