#pragma once
// Places rectangles in a texture of a fixed width, shelf by shelf (tallest first), each with
// `padding` pixels free around it; the height is the smallest power of two that holds them all.
#include <glm/vec2.hpp>

#include <vector>

namespace tools {

class AtlasPacker {
public:
    struct Result {
        std::vector<glm::ivec2> positions; // top-left corners, in the order the sizes were given
        glm::ivec2 size{0};
        bool ok = false; // false when something is wider than the texture
    };
    static Result Pack(const std::vector<glm::ivec2>& sizes, int width, int padding);
};

} // namespace tools
