#pragma once
// Signed distances to the shapes the UI images are drawn from (negative inside, in pixels), and
// the coverage of a pixel by a shape with a one-pixel anti-aliased edge.
#include <glm/vec2.hpp>

namespace tools {

class Shapes {
public:
    static float RoundedRect(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius);
    static float Circle(glm::vec2 p, glm::vec2 center, float radius);
    static float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b,
                         float halfWidth); // a thick line with round ends
    // An ellipse of radii `radii` turned by `angle` radians (an approximate distance, exact on the axes).
    static float Ellipse(glm::vec2 p, glm::vec2 center, glm::vec2 radii, float angle);
    // How much of the pixel whose centre lies at distance d is covered: 1 inside, 0 outside, a
    // linear ramp over the pixel straddling the edge.
    static float Coverage(float d);
    // A soft falloff for shadows: 1 well inside, 0 at `blur` outside, smooth between.
    static float Soft(float d, float blur);
};

} // namespace tools
