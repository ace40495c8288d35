#pragma once
// The parametric solids every model is made of, each in its own frame, in centimetres:
//
//   Box        a rectangular block centred on the origin
//   Lathe      a profile of (radius, height) points turned about +y: bells, shells, bowls, pegs
//   Tube       a circle swept along a path, its radius changing along it: tubing, strings, necks
//   Ellipsoid  a sphere stretched on each axis: mallet heads, gourds, maraca heads
//   Slab       an outline in the xy plane given a thickness along z, its faces optionally arched:
//              the bodies of violins and guitars, sound boards, harp plates
//   Loft       rounded rectangles stacked along +y, each band shaded on its own: bellows, cases,
//              tapering boxes
//
// Texture coordinates run one repeat of the main texture per kTexelSpan centimetres of surface
// (around a lathe or tube: one repeat per turn, so that metal sheen follows the turn). A profile
// or outline point given twice in a row makes a hard edge there.
#include "tools/model_build/MeshData.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace tools {

class Shapes {
public:
    static constexpr float kTexelSpan = 20.0f;

    struct Section {
        float y = 0.0f;     // height of the section
        float width = 1.0f; // along x
        float depth = 1.0f; // along z
        float round = 0.0f; // corner radius as a share of the smaller side, 0 ... 0.5
    };

    static MeshData Box(glm::vec3 size);
    static MeshData Lathe(const std::vector<glm::vec2>& profile, int segments, bool capStart, bool capEnd,
                          float sweepDegrees = 360.0f);
    // `radii` holds one radius per path point, or two (start and end, in between by length).
    static MeshData Tube(const std::vector<glm::vec3>& path, const std::vector<float>& radii, int segments,
                         bool caps);
    static MeshData Ellipsoid(glm::vec3 radii, int segments, int rings);
    // `outline` counter-clockwise, star-shaped about `centre`; `arch` raises both faces' middle.
    static MeshData Slab(const std::vector<glm::vec2>& outline, float thickness, float arch, glm::vec2 centre);
    static MeshData Loft(const std::vector<Section>& sections, bool caps);

    // Recomputes the normals of the vertices from `first` on from the triangles that use them.
    static void SmoothNormals(MeshData& mesh, uint32_t first, std::size_t firstIndex);
};

} // namespace tools
