#include "engine/ar/ArPlaneMeshBuilder.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

void ArPlaneMeshBuilder::Build(Mesh& mesh, const std::vector<glm::vec2>& boundary, float feather) {
    const std::size_t n = boundary.size();
    if (n < 3) {
        mesh.SetData({}, {}, {}, {});
        return;
    }
    glm::vec2 centre{0.0f};
    for (glm::vec2 p : boundary)
        centre += p;
    centre /= static_cast<float>(n);
    // Vertex 0: the centre; 1 .. n: the inner ring; n+1 .. 2n: the boundary.
    std::vector<glm::vec3> positions{{centre.x, 0.0f, centre.y}};
    std::vector<glm::vec2> uvs{{1.0f, 0.5f}};
    for (glm::vec2 p : boundary) {
        const float reach = glm::length(p - centre);
        const float t = reach > 0.0f ? std::min(feather, reach / 3.0f) / reach : 0.0f;
        const glm::vec2 inner = p + (centre - p) * t;
        positions.push_back({inner.x, 0.0f, inner.y});
        uvs.push_back({1.0f, 0.5f});
    }
    for (glm::vec2 p : boundary) {
        positions.push_back({p.x, 0.0f, p.y});
        uvs.push_back({0.0f, 0.5f});
    }
    std::vector<glm::vec3> normals(positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
    std::vector<uint32_t> indices;
    // Counter-clockwise seen from above (+Y) is clockwise in x-z as drawn with y up: wind so that
    // the faces point up whichever way the boundary runs.
    float area = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = boundary[i], b = boundary[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    const bool flip = area > 0.0f; // x-z counter-clockwise: the face would point down
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (flip)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    };
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = (i + 1) % static_cast<uint32_t>(n);
        const uint32_t in0 = 1 + i, in1 = 1 + j, out0 = 1 + static_cast<uint32_t>(n) + i,
                       out1 = 1 + static_cast<uint32_t>(n) + j;
        tri(0, in0, in1);
        tri(in0, out0, out1);
        tri(in0, out1, in1);
    }
    mesh.SetData(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
}

std::shared_ptr<Texture2D> ArPlaneMeshBuilder::FeatherTexture() {
    // Across the band: transparent on the boundary, a bright rim a third of the way in that marks
    // where the surface ends, then the fill at half strength.
    auto texture = std::make_shared<Texture2D>(32, 4, "ArPlaneFeather");
    auto smooth = [](float e0, float e1, float x) {
        const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    };
    for (int x = 0; x < 32; ++x) {
        const float u = static_cast<float>(x) / 31.0f;
        const float rim = smooth(0.0f, 0.3f, u) * (1.0f - smooth(0.3f, 0.6f, u));
        const float alpha = x == 0 ? 0.0f : std::max(rim, 0.5f * smooth(0.0f, 0.5f, u));
        for (int y = 0; y < 4; ++y)
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, alpha});
    }
    texture->SetWrapMode(TextureWrap::Clamp);
    texture->Apply();
    return texture;
}

} // namespace engine
