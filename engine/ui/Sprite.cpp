/*
 * Converts a sprite's pixel region to texture coordinates and registers its fields for reflection.
 */
#include "engine/ui/Sprite.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/UiEnumNames.h"

namespace engine {

glm::vec4 Sprite::GetUvRect() const {
    const Texture* t = texture.Get();
    if (!t)
        return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(t->GetWidth());
    const float h = static_cast<float>(t->GetHeight());
    // A rect of (64, 32, 128, 64) in a 256 by 128 texture gives (0.25, 0.25, 0.75, 0.75).
    return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
}

void Sprite::Reflect(TypeBuilder<Sprite>& t) {
    t.Field("texture", &Sprite::texture);
    t.Field("rect", &Sprite::rect);
    t.Field("border", &Sprite::border);
    t.Field("pivot", &Sprite::pivot);
    t.Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

} // namespace engine
