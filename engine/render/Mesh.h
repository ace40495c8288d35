#pragma once
// Triangles on the CPU: positions with optional normals and uvs, indices in sub-meshes (one
// material each, in MeshRenderer's material list). Changing the data moves its version; the
// render service uploads it again before the next draw.
//
//   auto cube = engine::Mesh::CreateCube(1.0f);
//   auto mesh = std::make_shared<engine::Mesh>("Tri");
//   mesh->SetData({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 2});   // normals computed
#include "engine/core/DataAsset.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh final : public DataAsset {
public:
    struct SubMesh {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        friend bool operator==(const SubMesh&, const SubMesh&) = default;
    };

    explicit Mesh(std::string name = {}) : DataAsset(std::move(name)) {}

    // Replaces everything, as one sub-mesh. Normals and uvs are empty or one per position (empty
    // normals are computed from the triangles); indices come in threes, each below the position
    // count. Throws ArgumentError naming the mesh and the fault, leaving the mesh as it was.
    void SetData(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
                 std::vector<uint32_t> indices);
    // Splits the indices into ranges; each a whole number of triangles inside the index list.
    void SetSubMeshes(std::vector<SubMesh> subMeshes);
    void RecalculateNormals(); // area-weighted averages of the triangles around each position

    const std::vector<glm::vec3>& GetPositions() const { return positions_; }
    const std::vector<glm::vec3>& GetNormals() const { return normals_; }
    const std::vector<glm::vec2>& GetUvs() const { return uvs_; }
    const std::vector<uint32_t>& GetIndices() const { return indices_; }
    const std::vector<SubMesh>& GetSubMeshes() const { return subMeshes_; }
    glm::vec3 GetBoundsMin() const { return boundsMin_; } // (0, 0, 0) for an empty mesh
    glm::vec3 GetBoundsMax() const { return boundsMax_; }
    uint64_t GetVersion() const { return version_; }

    static std::shared_ptr<Mesh> CreateCube(float size = 1.0f); // centred, 24 vertices with face normals
    static std::shared_ptr<Mesh> CreateQuad(float size = 1.0f); // centred in the xy plane, facing +z

private:
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
    uint64_t version_ = 1;
};

} // namespace engine
