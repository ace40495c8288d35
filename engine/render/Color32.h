#pragma once
#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

// A colour as four bytes, the form pixels are stored in. Conversion from a float colour clamps
// each channel to 0 ... 1 and rounds to the nearest of the 256 steps; back again divides by 255.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    static Color32 FromColor(glm::vec4 color);
    glm::vec4 ToColor() const;
    friend bool operator==(Color32, Color32) = default;
};

} // namespace engine
