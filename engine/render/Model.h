#pragma once
// A loaded 3D model (a glTF file): its meshes, materials and textures, and a tree of nodes that
// places the meshes. Instantiate builds the tree as entities with MeshRenderers; the instances
// refer to the model's meshes and materials, so the model must outlive them (the asset loader
// keeps it while instances exist).
//
//   std::shared_ptr<engine::Model> violin = engine::GltfLoader::Load(bytes, "models/violin.gltf");
//   engine::Entity* root = violin->Instantiate(*scene, anchor);
#include "engine/core/DataAsset.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Entity;
class Scene;

class Model final : public DataAsset {
public:
    struct Node {
        std::string name;
        int parent = -1; // index into nodes, -1 for a root; parents come first
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        int mesh = -1;              // index into meshes, -1 for none
        std::vector<int> materials; // per sub-mesh, indices into materials (-1: default)
    };

    explicit Model(std::string name = {}) : DataAsset(std::move(name)) {}

    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Texture2D>> textures;
    std::vector<Node> nodes;

    // A root entity named after the model under `parent` (nullptr: a scene root), with one child
    // entity per node in the same tree. Returns the root.
    Entity* Instantiate(Scene& scene, Entity* parent = nullptr) const;
    int CountTriangles() const; // over the nodes, as instantiated
};

} // namespace engine
