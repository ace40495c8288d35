/*
 * Converts colours one channel at a time; 0.5 becomes 127.5 and is stored as 128.
 */
#include "engine/render/Color32.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
uint8_t ToByte(float channel) {
    // NaN fails every comparison, so the negated test catches it before lround.
    if (!(channel > 0.0f)) // also NaN
        return 0;
    return static_cast<uint8_t>(std::lround(std::min(channel, 1.0f) * 255.0f));
}
} // namespace

Color32 Color32::FromColor(glm::vec4 c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

glm::vec4 Color32::ToColor() const {
    return glm::vec4(r, g, b, a) / 255.0f;
}

} // namespace engine
