#pragma once
// The visual of a plane: its boundary polygon filled, in the plane's local x-z, with a band along
// the edge whose uv.x runs from 1 inside to 0 on the boundary, so that a texture fading along u
// (FeatherTexture) feathers the edge out.
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace engine {

class ArPlaneMeshBuilder {
public:
    // Replaces the mesh's data; `feather` is the band's width in metres (at most a third of the
    // way to the centre). A boundary of fewer than three points gives an empty mesh.
    static void Build(Mesh& mesh, const std::vector<glm::vec2>& boundary, float feather);
    static std::shared_ptr<Texture2D>
    FeatherTexture(); // 32 x 4: alpha 0 at u = 0, a rim, then 0.5 from u = 0.5
};

} // namespace engine
