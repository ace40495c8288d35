/*
 * Turns a recipe's JSON into point lists: closed 2D outlines and 3D paths. Both entry points pick
 * a shape by the key present in the object, read its points with size checks, and throw when the
 * shape is malformed or unknown. Hand-placed points go through Smooth, a cubic interpolation that
 * passes through every given point, while ellipses, rounded rectangles and arcs are sampled
 * directly from angles. Paths also merge their pieces, dropping points that coincide with the one
 * before.
 */
#include "tools/model_build/Curves.h"

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tools {
namespace {

// Only the vec2 and vec3 specialisations below have bodies, so the point type chosen by the caller
// also fixes how many numbers a JSON point must hold.
template <class V>
V ReadPoint(const nlohmann::json& j);
template <>
glm::vec2 ReadPoint(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 2)
        throw std::runtime_error("a 2D point is [x, y], got " + j.dump());
    return {j[0].get<float>(), j[1].get<float>()};
}
template <>
glm::vec3 ReadPoint(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 3)
        throw std::runtime_error("a 3D point is [x, y, z], got " + j.dump());
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

template <class V>
std::vector<V> ReadPoints(const nlohmann::json& j) {
    if (!j.is_array())
        throw std::runtime_error("expected a list of points, got " + j.dump());
    std::vector<V> points;
    for (const nlohmann::json& p : j)
        points.push_back(ReadPoint<V>(p));
    return points;
}

// Puts a and b on the two axes the plane names, in that order, and c on the remaining axis. With
// "xz", (1, 2, 5) becomes x = 1, y = 5, z = 2, so an arc turns from +x towards +z and rises along
// y.
glm::vec3 InPlane(const std::string& plane, float a, float b, float c) {
    if (plane == "xy")
        return {a, b, c};
    if (plane == "xz")
        return {a, c, b};
    if (plane == "yz")
        return {c, a, b};
    throw std::runtime_error("plane \"" + plane + "\" is not one of xy, xz, yz");
}

} // namespace

// Walks the spans between neighbouring points, emitting each span's start and then the
// interpolated points. Without repeated points, four points with between = 2 give 4 + 3 * 2 = 10
// when open and 4 * 3 = 12 when closed. The closed result does not repeat its first point at the
// end.
template <class V>
std::vector<V> Curves::Smooth(const std::vector<V>& points, int between, bool closed) {
    // Fewer than three points come back unchanged, so callers still have to check the count
    // themselves.
    if (between <= 0 || points.size() < 3)
        return points;
    const std::size_t n = points.size();
    // Neighbour lookup past either end: a closed curve wraps, an open one repeats its end point.
    // The extra + n is needed because % keeps the sign in C++: for n = 4, index -1 gives (-1 + 4)
    // % 4 = 3.
    auto at = [&](long i) {
        if (closed)
            return points[static_cast<std::size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        return points[static_cast<std::size_t>(std::clamp<long>(i, 0, static_cast<long>(n) - 1))];
    };
    std::vector<V> out;
    const std::size_t spans = closed ? n : n - 1;
    for (std::size_t s = 0; s < spans; ++s) {
        const long i = static_cast<long>(s);
        const V p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        out.push_back(p1);
        // The span between the two copies has no length, so only its start is emitted; the next
        // span emits the second copy.
        if (glm::length(p2 - p1) < 1e-6f) // a repeated point: a sharp corner, kept
            continue;
        // A corner point (repeated) does not pull its neighbours' curve.
        const V m1 = glm::length(p1 - p0) < 1e-6f ? p2 - p1 : (p2 - p0) * 0.5f;
        // Tangents are half the distance between the outer neighbours. Where a neighbour
        // coincides, as at a corner or a clamped open end, the span's own direction is used
        // instead.
        const V m2 = glm::length(p3 - p2) < 1e-6f ? p2 - p1 : (p3 - p1) * 0.5f;
        for (int k = 1; k <= between; ++k) {
            // Dividing by between + 1 leaves out both ends, which are emitted as given points:
            // between = 3 gives t = 0.25, 0.5 and 0.75.
            const float t = static_cast<float>(k) / static_cast<float>(between + 1);
            const float t2 = t * t, t3 = t2 * t;
            // Cubic Hermite weights. At t = 0.5 they are 0.5 for each end point, 0.125 for m1 and
            // -0.125 for m2.
            out.push_back(p1 * (2 * t3 - 3 * t2 + 1) + m1 * (t3 - 2 * t2 + t) + p2 * (-2 * t3 + 3 * t2) +
                          m2 * (t3 - t2));
        }
    }
    // Each span emits only its start, so an open curve still lacks its final point here.
    if (!closed)
        out.push_back(points.back());
    return out;
}

// The template's body is in this source file, so other files can link only against the point types
// instantiated here.
template std::vector<glm::vec2> Curves::Smooth(const std::vector<glm::vec2>&, int, bool);
template std::vector<glm::vec3> Curves::Smooth(const std::vector<glm::vec3>&, int, bool);

std::vector<glm::vec2> Curves::Outline(const nlohmann::json& shape) {
    if (!shape.is_object())
        throw std::runtime_error("an outline is an object, got " + shape.dump());
    const int smooth = shape.value("smooth", 0);
    std::vector<glm::vec2> outline;
    if (shape.contains("half")) {
        std::vector<glm::vec2> half = Smooth(ReadPoints<glm::vec2>(shape["half"]), smooth, false);
        if (half.size() < 3)
            throw std::runtime_error("a half outline needs at least three points");
        outline = half;
        // Mirrors from the second-last point down to the second, skipping both ends. A half of 5
        // points adds indices 3, 2, 1 and makes an outline of 8.
        for (std::size_t i = half.size() - 1; i-- > 1;)
            outline.push_back({-half[i].x, half[i].y});
        // Points on the axis appear once.
        return outline;
    }
    if (shape.contains("polygon"))
        return Smooth(ReadPoints<glm::vec2>(shape["polygon"]), smooth, true);
    if (shape.contains("ellipse")) {
        const glm::vec2 size = ReadPoint<glm::vec2>(shape["ellipse"]);
        const int count = shape.value("points", 32);
        for (int i = 0; i < count; ++i) {
            // Starting at -90 degrees puts the first point at the bottom, (0, 0). Dividing by
            // count, not count - 1, keeps the last point from landing on the first.
            const float a = -glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
            outline.push_back({std::cos(a) * size.x * 0.5f, size.y * 0.5f + std::sin(a) * size.y * 0.5f});
        }
        return outline;
    }
    if (shape.contains("roundrect")) {
        const nlohmann::json& r = shape["roundrect"];
        if (!r.is_array() || r.size() != 3)
            throw std::runtime_error("roundrect is [width, height, corner radius], got " + r.dump());
        const float w = r[0].get<float>(), h = r[1].get<float>();
        // The radius is capped at half the shorter side so that opposite corners cannot overlap:
        // width 4, height 2 and radius 3 give 1.
        const float radius = std::min(r[2].get<float>(), std::min(w, h) * 0.5f);
        const glm::vec2 corners[] = {{w * 0.5f - radius, radius}, {w * 0.5f - radius, h - radius},
                                     {-w * 0.5f + radius, h - radius}, {-w * 0.5f + radius, radius}};
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k <= 3; ++k) {
                // Corner c sweeps the quarter turn from (c - 1) * 90 degrees in 30 degree steps,
                // four points each and 16 in all. The corner centres must therefore stay in the
                // order bottom right, top right, top left, bottom left.
                const float a = glm::half_pi<float>() * (static_cast<float>(c) - 1.0f + static_cast<float>(k) / 3.0f);
                outline.push_back(corners[c] + glm::vec2(std::cos(a), std::sin(a)) * radius);
            }
        return outline;
    }
    throw std::runtime_error("an outline is one of half, polygon, ellipse, roundrect: got " + shape.dump());
}

std::vector<glm::vec3> Curves::Path(const nlohmann::json& shape) {
    const nlohmann::json pieces = shape.is_array() ? shape : nlohmann::json::array({shape});
    std::vector<glm::vec3> path;
    // Pieces that meet at a shared point contribute it once. The comparison is with the previous
    // point only, so a full circle keeps its closing point.
    auto add = [&](const std::vector<glm::vec3>& points) {
        for (const glm::vec3& p : points)
            if (path.empty() || glm::length(p - path.back()) > 1e-5f)
                path.push_back(p);
    };
    for (const nlohmann::json& piece : pieces) {
        if (!piece.is_object())
            throw std::runtime_error("a path piece is an object, got " + piece.dump());
        if (piece.contains("points")) {
            add(Smooth(ReadPoints<glm::vec3>(piece["points"]), piece.value("smooth", 0), false));
        } else if (piece.contains("arc")) {
            const nlohmann::json& a = piece["arc"];
            const glm::vec3 centre = a.contains("centre") ? ReadPoint<glm::vec3>(a["centre"]) : glm::vec3(0.0f);
            const float r0 = a.at("radius").get<float>(), r1 = a.value("radiusEnd", r0);
            const float from = glm::radians(a.value("from", 0.0f)), to = glm::radians(a.value("to", 360.0f));
            const float rise = a.value("rise", 0.0f);
            const std::string plane = a.value("plane", "xy");
            const int steps = std::max(2, a.value("steps", 24));
            std::vector<glm::vec3> points;
            // Both ends are included, giving steps + 1 points. Angle, radius and rise all advance
            // linearly with t: from 0 to 720 degrees with rise 2 makes two turns, each climbing 1.
            for (int i = 0; i <= steps; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                const float angle = from + (to - from) * t, r = r0 + (r1 - r0) * t;
                points.push_back(centre + InPlane(plane, std::cos(angle) * r, std::sin(angle) * r, rise * t));
            }
            add(points);
        } else {
            throw std::runtime_error("a path piece is {\"points\": ...} or {\"arc\": ...}, got " + piece.dump());
        }
    }
    // Counted after duplicates are dropped, so the same point given twice is rejected too.
    if (path.size() < 2)
        throw std::runtime_error("a path needs at least two distinct points");
    return path;
}

} // namespace tools
