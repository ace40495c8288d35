/*
 * Gives the layout the sprite's size, or 0 without a sprite, and limits the border multiplier.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

float Image::GetPreferredSize(int axis) const {
    const Sprite* sprite = sprite_.Get();
    return sprite ? sprite->Size()[axis == 0 ? 0 : 1] : 0.0f;
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    // The border scale divides by this multiplier, so 0 must not be stored.
    pixelsPerUnitMultiplier_ = std::max(multiplier, kMinPixelsPerUnitMultiplier);
}

} // namespace engine
