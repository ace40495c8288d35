#pragma once
// Points along curves, read from a recipe's JSON: 2D outlines for slabs and 3D paths for tubes.
//
// Outlines (counter-clockwise in the xy plane, starting at the bottom):
//   {"half": [[x, y], ...], "smooth": 4}    the right half from the bottom to the top (first and
//                                           last x = 0), smoothed and mirrored: bodies with bouts
//   {"polygon": [[x, y], ...], "smooth": 0} every point, counter-clockwise
//   {"ellipse": [w, h], "points": 32}       centred at (0, h / 2)
//   {"roundrect": [w, h, r]}                centred at (0, h / 2)
// Paths (a list of pieces, joined end to start):
//   {"points": [[x, y, z], ...], "smooth": 4}
//   {"arc": {"centre": [x, y, z], "radius": r, "radiusEnd": r2, "from": 0, "to": 720, "plane": "xy",
//            "rise": 0, "steps": 48}}      an arc, a coil (with a rise along the plane's normal) or
//                                           a spiral (radius to radiusEnd); degrees
// "smooth" N puts N points on a Catmull-Rom curve between each pair of given points; a point
// given twice in a row stays a sharp corner.
#include <nlohmann/json_fwd.hpp>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace tools {

class Curves {
public:
    // Throw std::runtime_error naming what is wrong.
    static std::vector<glm::vec2> Outline(const nlohmann::json& shape);
    static std::vector<glm::vec3> Path(const nlohmann::json& shape);

    template <class V>
    static std::vector<V> Smooth(const std::vector<V>& points, int between, bool closed);
};

} // namespace tools
