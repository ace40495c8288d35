/*
 * Owns the entities in one vector and keeps a separate ordered list of the parentless ones. Each
 * entity stores its index in the owning vector, so Release takes it out without a search.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine {

Scene::Scene(World& world, std::string name, std::string path)
    : Object(std::move(name)), world_(&world), path_(std::move(path)) {}

Scene::~Scene() = default;

Entity* Scene::CreateEntity(std::string name, Entity* parent) {
    // A parent from another scene is ignored, and the entity becomes a root.
    if (parent && &parent->GetScene() != this)
        parent = nullptr;
    entities_.push_back(std::make_unique<Entity>(*this, std::move(name)));
    Entity* entity = entities_.back().get();
    entity->sceneSlot_ = entities_.size() - 1;
    entity->parent_ = parent;
    if (parent)
        parent->children_.push_back(entity);
    else
        roots_.push_back(entity);
    entity->UpdateActiveInHierarchy();
    return entity;
}

void Scene::Destroy(Entity* entity) { world_->Destroy(entity); }

Entity* Scene::FindByPath(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    // The first root with the name decides; a later root of the same name is not tried.
    for (Entity* r : roots_)
        if (r->GetName() == root)
            return slash == std::string_view::npos ? r : r->FindByPath(path.substr(slash + 1));
    return nullptr;
}

void Scene::Wake() {
    if (awake_)
        return;
    awake_ = true;
    // Indexing with size() read anew keeps the loop valid if a hook adds a root, which is then
    // visited too.
    for (std::size_t i = 0; i < roots_.size(); ++i)
        roots_[i]->UpdateActiveInHierarchy();
}

void Scene::AddRoot(Entity* entity) { roots_.push_back(entity); }

// Searched from the end: tearing a scene down removes its last root each time, which makes the
// whole teardown linear in the number of entities.
void Scene::RemoveRoot(Entity* entity) {
    const auto it = std::find(roots_.rbegin(), roots_.rend(), entity);
    if (it != roots_.rend())
        roots_.erase(std::next(it).base());
}

std::unique_ptr<Entity> Scene::Release(Entity* entity) {
    const std::size_t slot = entity->sceneSlot_;
    if (slot >= entities_.size() || entities_[slot].get() != entity)
        return nullptr;
    std::unique_ptr<Entity> owned = std::move(entities_[slot]);
    // The last entity fills the gap: with A, B, C, releasing A leaves C, B, and C's slot becomes
    // 0. The order of entities_ is therefore not the creation order.
    if (slot + 1 < entities_.size()) {
        entities_[slot] = std::move(entities_.back());
        entities_[slot]->sceneSlot_ = slot;
    }
    entities_.pop_back();
    return owned;
}

} // namespace engine
