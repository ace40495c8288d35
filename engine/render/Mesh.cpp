/*
 * Holds triangle data that is checked before it is stored, and builds simple shapes through the
 * same checks. New data resets the sub-meshes to one range, recomputes the bounds and fills in
 * missing normals. Each change moves the version, which tells users of the mesh that their copy is
 * old. Split into sub-meshes after setting the data, since setting it again drops the split.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Errors.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {

void Mesh::SetData(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
                   std::vector<glm::vec2> uvs, std::vector<uint32_t> indices) {
    // Every check runs before the first member is touched, so a throw leaves the old mesh whole.
    const std::string who = "mesh " + GetName() + ": ";
    if (!normals.empty() && normals.size() != positions.size())
        throw ArgumentError(who + std::to_string(normals.size()) + " normals for " +
                            std::to_string(positions.size()) + " positions");
    if (!uvs.empty() && uvs.size() != positions.size())
        throw ArgumentError(who + std::to_string(uvs.size()) + " uvs for " +
                            std::to_string(positions.size()) + " positions");
    if (indices.size() % 3 != 0)
        throw ArgumentError(who + std::to_string(indices.size()) + " indices are not whole triangles");
    // With no positions, even index 0 is refused. RecalculateNormals relies on this check, as it
    // reads positions by index without one of its own.
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= positions.size())
            throw ArgumentError(who + "index " + std::to_string(indices[i]) + " at " + std::to_string(i) +
                                " is past the " + std::to_string(positions.size()) + " positions");
    for (const glm::vec3& p : positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            throw ArgumentError(who + "a position is not a finite number");
    positions_ = std::move(positions);
    normals_ = std::move(normals);
    uvs_ = std::move(uvs);
    indices_ = std::move(indices);
    subMeshes_ = {{0, static_cast<uint32_t>(indices_.size())}};
    boundsMin_ = boundsMax_ = glm::vec3(0.0f);
    if (!positions_.empty()) {
        // Starts from a real position, not zero: a mesh spanning x from 2 to 5 would otherwise get
        // bounds from 0 to 5.
        boundsMin_ = boundsMax_ = positions_.front();
        for (const glm::vec3& p : positions_) {
            boundsMin_ = glm::min(boundsMin_, p);
            boundsMax_ = glm::max(boundsMax_, p);
        }
    }
    // Needs the new positions and indices in place. It moves the version too, so this path moves
    // it by two; compare versions for difference, not for a step of one.
    if (normals_.empty())
        RecalculateNormals();
    ++version_;
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
    // The sum is taken in 64 bits: in 32 bits, first index 4294967295 plus 3 would wrap to 2 and
    // pass.
    for (const SubMesh& s : subMeshes)
        if (s.indexCount % 3 != 0 || uint64_t{s.firstIndex} + s.indexCount > indices_.size())
            throw ArgumentError("mesh " + GetName() + ": sub-mesh at index " + std::to_string(s.firstIndex) +
                                " of " + std::to_string(s.indexCount) + " indices does not fit the " +
                                std::to_string(indices_.size()) + " indices in whole triangles");
    subMeshes_ = std::move(subMeshes);
    ++version_;
}

// Replaces the normals by summing each triangle's cross product into its three corners, then
// scaling to length 1. Positions shared between faces get a smooth blend; separate copies keep
// hard edges.
void Mesh::RecalculateNormals() {
    normals_.assign(positions_.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        // The cross product's length is twice the triangle's area: larger faces weigh more.
        const glm::vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (glm::vec3& n : normals_) {
        const float length = glm::length(n);
        // A position in no triangle, or only in ones without area, has a zero sum; it gets
        // straight up instead of a division by zero.
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    ++version_;
}

std::shared_ptr<Mesh> Mesh::CreateCube(float size) {
    const float h = size * 0.5f;
    struct Face {
        glm::vec3 normal, u, v; // u and v span the face, counter-clockwise seen from outside
    };
    // In each row u cross v equals the normal, which keeps the winding outward; keep that when
    // changing one.
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
    for (const Face& f : faces) {
        const auto base = static_cast<uint32_t>(positions.size());
        const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const glm::vec2& c : corners) {
            // Maps corners from 0..1 to -1..1. For size 1, the +x face's corner (0, 0) gives (1,
            // -1, 1) * 0.5 = (0.5, -0.5, 0.5).
            positions.push_back((f.normal + f.u * (c.x * 2 - 1) + f.v * (c.y * 2 - 1)) * h);
            normals.push_back(f.normal);
            uvs.push_back(c);
        }
        // Two triangles per face; the second face starts at 4 and adds 4, 5, 6 and 4, 6, 7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto mesh = std::make_shared<Mesh>("Cube");
    mesh->SetData(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateQuad(float size) {
    const float h = size * 0.5f;
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetData({{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}},
                  {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                  {0, 1, 2, 0, 2, 3});
    return mesh;
}

} // namespace engine
