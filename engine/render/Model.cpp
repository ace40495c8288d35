/*
 * Turns the flat node list into an entity tree and counts the triangles that tree would draw. Both
 * walks apply the same bounds test to a node's mesh index, so a node with a bad index adds no
 * renderer and no triangles.
 */
#include "engine/render/Model.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

Entity* Model::Instantiate(Scene& scene, Entity* parent) const {
    Entity* root = scene.CreateEntity(GetName(), parent);
    std::vector<Entity*> made(nodes.size(), nullptr);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        // Only an earlier node can be the parent, because made is filled in order and later slots
        // are still null. A negative, own or later index falls back to root: node 2 with parent 5
        // hangs under root.
        Entity* above = node.parent >= 0 && static_cast<std::size_t>(node.parent) < i
                            ? made[static_cast<std::size_t>(node.parent)]
                            : root;
        Entity* entity = scene.CreateEntity(node.name, above);
        Transform& t = entity->GetTransform();
        t.localPosition = node.position;
        t.localRotation = node.rotation;
        t.localScale = node.scale;
        if (node.mesh >= 0 && static_cast<std::size_t>(node.mesh) < meshes.size()) {
            auto* renderer = entity->AddComponent<MeshRenderer>();
            renderer->SetName(node.name);
            renderer->SetMesh(meshes[static_cast<std::size_t>(node.mesh)].get());
            std::vector<Handle<Material>> list;
            // A bad index still adds a null entry, so the materials after it stay on their own
            // sub-meshes.
            for (int m : node.materials)
                list.emplace_back(m >= 0 && static_cast<std::size_t>(m) < materials.size()
                                      ? materials[static_cast<std::size_t>(m)].get()
                                      : nullptr);
            renderer->SetMaterials(std::move(list));
        }
        made[i] = entity;
    }
    return root;
}

int Model::CountTriangles() const {
    int count = 0;
    // A mesh placed by two nodes counts twice; 36 indices make 12 triangles.
    for (const Node& node : nodes)
        if (node.mesh >= 0 && static_cast<std::size_t>(node.mesh) < meshes.size())
            count += static_cast<int>(meshes[static_cast<std::size_t>(node.mesh)]->GetIndices().size() / 3);
    return count;
}

} // namespace engine
