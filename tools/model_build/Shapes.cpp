/*
 * Builds the basic solids as triangle meshes, each in its own frame and wound counter-clockwise
 * seen from outside. Most sweep a ring of points along a profile, path or list of sections, join
 * neighbouring rows with quads, then close the ends with fans. Vertices are repeated where a hard
 * edge or a texture seam is wanted. Lathe and Tube work their normals out directly, while Slab's
 * faces and Loft's sides get theirs from SmoothNormals after their triangles exist. Texture
 * coordinates mostly come from lengths divided by kTexelSpan, which keeps the grain at one scale.
 */
#include "tools/model_build/Shapes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat4x4.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tools {
namespace {

constexpr float kTau = glm::two_pi<float>();

// The 2D normal of a profile or outline at point i: the average of its segments' normals, a
// segment of zero length (a repeated point) left out so that the point keeps one side's normal.
template <class Normal>
glm::vec2 PointNormal(const std::vector<glm::vec2>& points, std::size_t i, bool closed, Normal segmentNormal) {
    const std::size_t n = points.size();
    glm::vec2 sum(0.0f);
    const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    // Adding n before subtracting keeps the unsigned index from wrapping at i = 0, where the
    // previous point is n - 1.
    const std::size_t prev = (i + n - 1) % n, next = (i + 1) % n;
    // The segment normal is normalised by the caller's function, which has no answer for a zero
    // length, so such segments are found before it is called.
    const bool prevZero = hasPrev && glm::length(points[i] - points[prev]) < 1e-6f;
    const bool nextZero = hasNext && glm::length(points[next] - points[i]) < 1e-6f;
    // Normals (1, 0) and (0, 1) on either side of a point blend to about (0.71, 0.71), a smooth
    // corner. If the point is given twice, each copy sees only one real segment and the edge stays
    // sharp.
    if (hasPrev && !prevZero)
        sum += segmentNormal(points[prev], points[i]);
    if (hasNext && !nextZero)
        sum += segmentNormal(points[i], points[next]);
    if (nextZero && hasPrev && !prevZero)
        sum = segmentNormal(points[prev], points[i]);
    if (prevZero && hasNext && !nextZero)
        sum = segmentNormal(points[i], points[next]);
    const float length = glm::length(sum);
    // With no usable segment, or two whose normals cancel, the normal points along +x, which for a
    // lathe is away from the axis.
    return length > 0.0f ? sum / length : glm::vec2(1.0f, 0.0f);
}

} // namespace

// Gives each face four vertices of its own, so that normals are not shared across edges and the
// box looks flat-sided.
MeshData Shapes::Box(glm::vec3 size) {
    MeshData m;
    const glm::vec3 h = size * 0.5f;
    struct Face {
        glm::vec3 normal, u, v; // u x v = normal
    };
    const Face faces[] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                          {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                          {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    for (const Face& f : faces) {
        // Multiplying a unit axis by h picks the half size along it, so c is the face's centre and
        // du and dv reach from there to its edges.
        const glm::vec3 c = f.normal * h;
        const glm::vec3 du = f.u * h, dv = f.v * h;
        const float su = glm::length(du) * 2.0f / kTexelSpan, sv = glm::length(dv) * 2.0f / kTexelSpan;
        const uint32_t a = m.Vertex(c - du - dv, f.normal, {0.0f, 0.0f});
        const uint32_t b = m.Vertex(c + du - dv, f.normal, {su, 0.0f});
        const uint32_t cc = m.Vertex(c + du + dv, f.normal, {su, sv});
        const uint32_t d = m.Vertex(c - du + dv, f.normal, {0.0f, sv});
        m.Quad(a, b, cc, d);
    }
    return m;
}

// Turns a profile of (radius, height) points about the y axis, starting at +z and going towards
// +x. A profile going up faces outwards and one going down faces the axis, so going up the outside
// and down the inside makes a wall with two proper sides.
MeshData Shapes::Lathe(const std::vector<glm::vec2>& profile, int segments, bool capStart, bool capEnd,
                       float sweepDegrees) {
    if (profile.size() < 2)
        throw std::invalid_argument("a lathe profile needs at least two points");
    segments = std::max(segments, 3);
    MeshData m;
    // The sweep is held between 1 and 360 degrees, so it is never zero, backwards or overlapping.
    const float sweep = glm::radians(std::clamp(sweepDegrees, 1.0f, 360.0f));
    const std::size_t n = profile.size();
    // Distance travelled along the profile, used for v so that texture is not squeezed on slanted
    // parts.
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + glm::length(profile[i] - profile[i - 1]);
    // Outward normal of a segment going from a to b (radius, height): (dy, -dr) turned outwards.
    auto segmentNormal = [](glm::vec2 a, glm::vec2 b) {
        const glm::vec2 d = b - a;
        return glm::normalize(glm::vec2(d.y, -d.x));
    };
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 n2 = PointNormal(profile, i, false, segmentNormal);
        // One column more than there are segments: on a full turn the last lies on the first but
        // has u = 1 instead of 0, so the texture does not run backwards across the seam. A 90
        // degree sweep ends at u = 0.25.
        for (int s = 0; s <= segments; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(segments);
            const float a = t * sweep;
            const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
            m.Vertex(dir * profile[i].x + glm::vec3(0.0f, profile[i].y, 0.0f), dir * n2.x + glm::vec3(0, n2.y, 0),
                     {t * sweep / kTau, along[i] / kTexelSpan});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // A repeated point encloses no surface. Its row of vertices still exists, so the index
        // sums below hold for every i.
        if (glm::length(profile[i + 1] - profile[i]) < 1e-6f)
            continue;
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = first + static_cast<uint32_t>(i) * row + s, b = a + 1;
            const uint32_t c = a + row + 1, d = a + row;
            m.Quad(a, b, c, d); // outward for a profile going up
        }
    }
    // Closes an end with a fan round a centre on the axis, using new vertices so that the flat
    // normal does not blend with the side's. With a partial sweep it covers only the swept sector.
    auto cap = [&](std::size_t i, bool bottom) {
        // An end that meets the axis has no opening to close.
        if (profile[i].x <= 1e-5f)
            return;
        const glm::vec3 normal(0.0f, bottom ? -1.0f : 1.0f, 0.0f);
        const uint32_t centre = m.Vertex({0.0f, profile[i].y, 0.0f}, normal, {0.5f, 0.5f});
        const uint32_t ring = static_cast<uint32_t>(m.positions.size());
        for (int s = 0; s <= segments; ++s) {
            const float a = static_cast<float>(s) / static_cast<float>(segments) * sweep;
            const glm::vec2 p(std::sin(a), std::cos(a));
            m.Vertex({p.x * profile[i].x, profile[i].y, p.y * profile[i].x}, normal,
                     glm::vec2(0.5f) + p * profile[i].x / kTexelSpan);
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            if (bottom)
                m.Triangle(centre, ring + s + 1, ring + s);
            else
                m.Triangle(centre, ring + s, ring + s + 1);
        }
    };
    // An end faces down if it is the lower one, so a profile listed from top to bottom also gets
    // caps facing away from each other. At equal heights the start faces down and the end faces
    // up.
    if (capStart)
        cap(0, profile.front().y <= profile.back().y);
    if (capEnd)
        cap(n - 1, profile.back().y < profile.front().y);
    return m;
}

// Sweeps a circle along the path. Each point gets a frame of tangent, normal and their cross
// product, and the circle is drawn in the plane of the last two.
MeshData Shapes::Tube(const std::vector<glm::vec3>& path, const std::vector<float>& radii, int segments, bool caps) {
    if (path.size() < 2)
        throw std::invalid_argument("a tube's path needs at least two points");
    if (radii.empty() || (radii.size() != 2 && radii.size() != path.size()))
        throw std::invalid_argument("a tube needs one radius per path point, or a start and an end radius");
    segments = std::max(segments, 3);
    const std::size_t n = path.size();
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + glm::length(path[i] - path[i - 1]);
    // Kept above zero because the radius lookup divides by it.
    const float total = std::max(along.back(), 1e-6f);
    // Two radii are blended by distance and not by point number: points at 0, 1 and 4 along the
    // path with radii 2 to 1 give 1.75 at the middle one.
    auto radius = [&](std::size_t i) {
        if (radii.size() == n)
            return radii[i];
        return radii[0] + (radii[1] - radii[0]) * along[i] / total;
    };
    // Frames carried along the path without twisting (parallel transport).
    std::vector<glm::vec3> tangents(n), normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Inner points take the direction from their previous to their next neighbour, which
        // halves the bend between the two segments when these are equally long; the ends have one
        // neighbour to go by.
        const glm::vec3 d = i == 0 ? path[1] - path[0] : i + 1 == n ? path[i] - path[i - 1] : path[i + 1] - path[i - 1];
        tangents[i] = glm::normalize(d);
    }
    const glm::vec3 t0 = tangents[0];
    // The helper must not be parallel to the tangent or the cross product vanishes, so a path that
    // starts nearly vertical uses x instead of y.
    glm::vec3 helper = std::abs(t0.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    normals[0] = glm::normalize(glm::cross(glm::cross(t0, helper), t0));
    for (std::size_t i = 1; i < n; ++i) {
        // Removes the part of the previous normal that lies along the new tangent: (0, 1, 0) with
        // tangent (0.8, 0.6, 0) becomes (-0.6, 0.8, 0). Choosing a fresh normal at each point
        // could make the rings jump round and twist the tube. If nothing is left, the previous one
        // is kept.
        glm::vec3 v = normals[i - 1] - tangents[i] * glm::dot(normals[i - 1], tangents[i]);
        normals[i] = glm::length(v) > 1e-6f ? glm::normalize(v) : normals[i - 1];
    }
    MeshData m;
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 b = glm::cross(tangents[i], normals[i]);
        // The slope of the radius tilts the surface normal along the path.
        const float dr = i == 0 ? radius(1) - radius(0) : radius(i) - radius(i - 1);
        const float dl = i == 0 ? along[1] : along[i] - along[i - 1];
        // A radius falling from 2 to 1 over a length of 4 gives 0.25, leaning the normal forward
        // by that much. The sum need not be unit length, since Vertex normalises it. The first
        // point borrows the slope of the segment after it.
        const float slope = dl > 1e-6f ? -dr / dl : 0.0f;
        for (int s = 0; s <= segments; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(segments);
            const float a = t * kTau;
            const glm::vec3 dir = normals[i] * std::cos(a) + b * std::sin(a);
            m.Vertex(path[i] + dir * radius(i), dir + tangents[i] * slope, {t, along[i] / kTexelSpan});
        }
    }
    for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(n); ++i)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = i * row + s;
            // The ring angle grows from the normal towards b, so going round and then forward
            // makes the quad face outwards.
            m.Quad(a, a + 1, a + row + 1, a + row);
        }
    if (caps) {
        for (int end = 0; end < 2; ++end) {
            const std::size_t i = end == 0 ? 0 : n - 1;
            // The caps look out of the tube, against the path at its start and along it at its
            // end, so their fans wind in opposite ways.
            const glm::vec3 normal = end == 0 ? -tangents[i] : tangents[i];
            const glm::vec3 b = glm::cross(tangents[i], normals[i]);
            const uint32_t centre = m.Vertex(path[i], normal, {0.5f, 0.5f});
            const uint32_t ring = static_cast<uint32_t>(m.positions.size());
            for (int s = 0; s <= segments; ++s) {
                const float a = static_cast<float>(s) / static_cast<float>(segments) * kTau;
                const glm::vec3 dir = normals[i] * std::cos(a) + b * std::sin(a);
                m.Vertex(path[i] + dir * radius(i), normal, glm::vec2(0.5f) + glm::vec2(std::cos(a), std::sin(a)) * 0.1f);
            }
            for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
                if (end == 0)
                    m.Triangle(centre, ring + s + 1, ring + s);
                else
                    m.Triangle(centre, ring + s, ring + s + 1);
            }
        }
    }
    return m;
}

// Turns a half circle into a unit sphere and then stretches it. The stretch goes through Append
// because that corrects the normals for uneven radii; the texture coordinates stay those of the
// unit sphere.
MeshData Shapes::Ellipsoid(glm::vec3 radii, int segments, int rings) {
    // With one ring the profile would be just the two poles, both on the axis, and enclose
    // nothing.
    rings = std::max(rings, 2);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        // Starts at the bottom pole (0, -1) and climbs to (0, 1), the direction in which Lathe
        // faces outwards.
        profile.push_back({std::sin(a), -std::cos(a)});
    }
    MeshData unit = Lathe(profile, segments, false, false);
    MeshData m;
    m.Append(unit, glm::scale(glm::mat4(1.0f), radii));
    return m;
}

// Makes a plate in the xy plane with front and back faces and a wall between them. The outline
// must run counter-clockwise seen from +z, or everything faces inwards, and each point must be
// visible from the centre, because the faces shrink towards it in straight lines.
MeshData Shapes::Slab(const std::vector<glm::vec2>& outline, float thickness, float arch, glm::vec2 centre) {
    if (outline.size() < 3)
        throw std::invalid_argument("an outline needs at least three points");
    MeshData m;
    const std::size_t n = outline.size();
    const float h = thickness * 0.5f;
    constexpr int kRings = 2;
    // Faces: rings shrinking towards the centre, raised by the arch (highest in the middle).
    for (int face = 0; face < 2; ++face) {
        const float side = face == 0 ? 1.0f : -1.0f;
        const uint32_t first = static_cast<uint32_t>(m.positions.size());
        const std::size_t firstIndex = m.indices.size();
        for (int r = 0; r < kRings; ++r) {
            const float s = 1.0f - static_cast<float>(r) / static_cast<float>(kRings);
            // The arch adds nothing at the rim, so the faces meet the wall at h. Thickness 3 and
            // arch 0.8 give 1.5 at the outline, 2.1 on the half-size ring and 2.3 in the middle;
            // the back bulges the other way.
            const float z = side * (h + arch * (1.0f - s * s));
            for (std::size_t i = 0; i < n; ++i) {
                const glm::vec2 p = centre + (outline[i] - centre) * s;
                m.Vertex({p.x, p.y, z}, {0.0f, 0.0f, side}, p / kTexelSpan);
            }
        }
        // A single point closes the innermost ring, as a ring shrunk to nothing would be n
        // vertices in one place.
        const uint32_t middle = m.Vertex({centre.x, centre.y, side * (h + arch)}, {0.0f, 0.0f, side}, centre / kTexelSpan);
        const uint32_t count = static_cast<uint32_t>(n);
        for (uint32_t r = 0; r + 1 < kRings; ++r)
            for (uint32_t i = 0; i < count; ++i) {
                // The modulo joins the last point to the first; no seam copy is needed because u
                // and v come from the position here.
                const uint32_t a = first + r * count + i, b = first + r * count + (i + 1) % count;
                const uint32_t c = b + count, d = a + count;
                if (face == 0)
                    m.Quad(a, b, c, d);
                else
                    m.Quad(a, d, c, b);
            }
        const uint32_t inner = first + (kRings - 1) * count;
        for (uint32_t i = 0; i < count; ++i) {
            if (face == 0)
                m.Triangle(inner + i, inner + (i + 1) % count, middle);
            else
                m.Triangle(inner + (i + 1) % count, inner + i, middle);
        }
        // Replaces the flat normals given above with ones that follow the arch. It must come
        // before the next face or the wall is added, since it works on everything from first to
        // the end of the mesh.
        SmoothNormals(m, first, firstIndex);
    }
    // The wall, smooth round the outline.
    auto segmentNormal = [](glm::vec2 a, glm::vec2 b) {
        const glm::vec2 d = b - a;
        return glm::normalize(glm::vec2(d.y, -d.x));
    };
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    float perimeter = 0.0f;
    // The first point is visited again at the end, so its second copy carries the full perimeter
    // as u and the texture runs on to the seam.
    for (std::size_t i = 0; i <= n; ++i) {
        const std::size_t k = i % n;
        if (i > 0)
            perimeter += glm::length(outline[k] - outline[i - 1]);
        const glm::vec2 nn = PointNormal(outline, k, true, segmentNormal);
        m.Vertex({outline[k].x, outline[k].y, -h}, {nn.x, nn.y, 0.0f}, {perimeter / kTexelSpan, 0.0f});
        m.Vertex({outline[k].x, outline[k].y, h}, {nn.x, nn.y, 0.0f}, {perimeter / kTexelSpan, thickness / kTexelSpan});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i) {
        const uint32_t a = first + 2 * i;
        m.Quad(a, a + 2, a + 3, a + 1);
    }
    return m;
}

// Joins rounded rectangles stacked along y, with a separate band of vertices for each neighbouring
// pair. Normals are smoothed within a band only, so a change of slope between bands shows as an
// edge. Sections are expected from bottom to top, as the winding and the caps depend on it.
MeshData Shapes::Loft(const std::vector<Section>& sections, bool caps) {
    if (sections.size() < 2)
        throw std::invalid_argument("a loft needs at least two sections");
    constexpr int kCornerSteps = 3;
    // A rounded rectangle's points, counter-clockwise seen from +y (x right, z towards -y view).
    auto ring = [](const Section& s) {
        std::vector<glm::vec3> points;
        // The rounding is a share of the shorter side, at most half: width 4, depth 10 and round
        // 0.25 give a radius of 1, with corner centres at x = 1 and z = 4 either way.
        const float r = std::clamp(s.round, 0.0f, 0.5f) * std::min(s.width, s.depth);
        const float hx = s.width * 0.5f - r, hz = s.depth * 0.5f - r;
        const glm::vec2 corners[] = {{hx, hz}, {hx, -hz}, {-hx, -hz}, {-hx, hz}};
        for (int c = 0; c < 4; ++c) {
            // The corners start at 90, 0, -90 and -180 degrees and each turns back by 90, so the
            // ring goes from +z through +x. Every ring has 16 points whatever its rounding, which
            // lets two rings be joined point by point. Without rounding a corner's four points
            // coincide but stay separate vertices, and its edges stay sharp.
            const float start = glm::half_pi<float>() * static_cast<float>(1 - c); // +z quadrant first
            for (int k = 0; k <= kCornerSteps; ++k) {
                const float a = start - glm::half_pi<float>() * static_cast<float>(k) / kCornerSteps;
                points.push_back({corners[c].x + r * std::cos(a), s.y, corners[c].y + r * std::sin(a)});
            }
        }
        return points;
    };
    MeshData m;
    for (std::size_t k = 0; k + 1 < sections.size(); ++k) {
        const std::vector<glm::vec3> lower = ring(sections[k]), upper = ring(sections[k + 1]);
        const uint32_t first = static_cast<uint32_t>(m.positions.size());
        const std::size_t firstIndex = m.indices.size();
        const uint32_t count = static_cast<uint32_t>(lower.size());
        float u = 0.0f;
        for (uint32_t i = 0; i <= count; ++i) {
            // Both rings use the length measured round the lower one, so a column keeps the same u
            // from bottom to top when the widths differ.
            if (i > 0)
                u += glm::length(lower[i % count] - lower[i - 1]);
            // The upward normals are placeholders that SmoothNormals overwrites once the band's
            // quads are in.
            m.Vertex(lower[i % count], {0, 1, 0}, {u / kTexelSpan, sections[k].y / kTexelSpan});
            m.Vertex(upper[i % count], {0, 1, 0}, {u / kTexelSpan, sections[k + 1].y / kTexelSpan});
        }
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t a = first + 2 * i;
            m.Quad(a, a + 2, a + 3, a + 1);
        }
        SmoothNormals(m, first, firstIndex);
    }
    if (caps) {
        for (int end = 0; end < 2; ++end) {
            const Section& s = end == 0 ? sections.front() : sections.back();
            const std::vector<glm::vec3> points = ring(s);
            const glm::vec3 normal(0.0f, end == 0 ? -1.0f : 1.0f, 0.0f);
            // A fan from the y axis covers the whole end, because the sections are centred there
            // and a rounded rectangle is convex.
            const uint32_t centre = m.Vertex({0.0f, s.y, 0.0f}, normal, {0.0f, 0.0f});
            const uint32_t first = static_cast<uint32_t>(m.positions.size());
            for (const glm::vec3& p : points)
                m.Vertex(p, normal, glm::vec2(p.x, p.z) / kTexelSpan);
            const uint32_t count = static_cast<uint32_t>(points.size());
            for (uint32_t i = 0; i < count; ++i) {
                if (end == 0)
                    m.Triangle(centre, first + (i + 1) % count, first + i);
                else
                    m.Triangle(centre, first + i, first + (i + 1) % count);
            }
        }
    }
    return m;
}

// Recomputes the normals of all vertices from first onwards using the triangles from firstIndex
// onwards. Call it right after adding a surface, before anything that should keep its own normals.
void Shapes::SmoothNormals(MeshData& mesh, uint32_t first, std::size_t firstIndex) {
    for (std::size_t v = first; v < mesh.normals.size(); ++v)
        mesh.normals[v] = glm::vec3(0.0f);
    for (std::size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // large triangles weigh more and those without area add nothing.
        const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        for (uint32_t v : {a, b, c})
            if (v >= first)
                mesh.normals[v] += face;
    }
    for (std::size_t v = first; v < mesh.normals.size(); ++v) {
        const float length = glm::length(mesh.normals[v]);
        // A vertex touched only by triangles without area has a zero sum and gets the upward
        // normal.
        mesh.normals[v] = length > 0.0f ? mesh.normals[v] / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

} // namespace tools
