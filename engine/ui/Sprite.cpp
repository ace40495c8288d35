/*
 * Converts a pixel region to texture coordinates: in a 200 by 100 texture, (50, 25, 100, 50)
 * becomes (0.25, 0.25, 0.75, 0.75).
 */
#include "engine/ui/Sprite.h"

namespace engine {

glm::vec4 Sprite::GetUvRect() const {
    const Texture* t = texture.Get();
    if (!t)
        return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(t->GetWidth());
    const float h = static_cast<float>(t->GetHeight());
    return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
}

} // namespace engine
