#pragma once
#include "engine/reflection/TypeBuilder.h"

#include <glm/vec4.hpp>

namespace engine {

// The tints of a selectable control's visual states, multiplied over its target graphic's colour
// (each times the multiplier).
struct ColorBlock {
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    glm::vec4 pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    glm::vec4 disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1.0f;

    static void Reflect(TypeBuilder<ColorBlock>& t) {
        t.Field("normalColor", &ColorBlock::normalColor);
        t.Field("highlightedColor", &ColorBlock::highlightedColor);
        t.Field("pressedColor", &ColorBlock::pressedColor);
        t.Field("disabledColor", &ColorBlock::disabledColor);
        t.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    }
};

template <>
struct StoredRecord<ColorBlock> : std::true_type {}; // stored inline, as a nested object

} // namespace engine
