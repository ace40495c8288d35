/*
 * Supplies an image's preferred layout size from its sprite, limits its pixel scale and registers
 * its stored fields.
 */
#include "engine/ui/Image.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/UiEnumNames.h"

#include <algorithm>

namespace engine {

float Image::GetPreferredSize(int axis) const {
    const Sprite* sprite = sprite_.Get();
    // An image with no sprite, or whose sprite is gone, asks for no space.
    return sprite ? sprite->Size()[axis == 0 ? 0 : 1] : 0.0f;
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    // Zero and negative values become 0.01, since the drawn border size divides by this
    // multiplier.
    pixelsPerUnitMultiplier_ = std::max(multiplier, kMinPixelsPerUnitMultiplier);
}

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite_);
    t.Field("type", &Image::type_);
    t.Field("material", &Image::material_);
    t.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier_, Image::kMinPixelsPerUnitMultiplier, 1000.0f);
}

} // namespace engine
