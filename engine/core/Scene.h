#pragma once
// A container of entities: the roots in order, and every entity it owns. A scene is made by the
// world (or a scene loader) and stays asleep while it is being built: its entities run their
// creation and enabling hooks only once it wakes, object by object in the order they were made.
#include "engine/core/Entity.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class Scene final : public Object {
public:
    Scene(World& world, std::string name, std::string path);
    ~Scene() override;

    World& GetWorld() const { return *world_; }
    const std::string& GetPath() const { return path_; }

    // A new entity, last among the roots or among the parent's children. It is active in the
    // hierarchy at once when the scene is awake and the parent is active.
    Entity* CreateEntity(std::string name, Entity* parent = nullptr);
    void Destroy(Entity* entity); // the entity and its children; see World::Destroy

    const std::vector<Entity*>& GetRootEntities() const { return roots_; }
    int EntityCount() const { return static_cast<int>(entities_.size()); }
    Entity* FindByPath(std::string_view path) const; // "Canvas/Panel/Button" from a root

    bool IsAwake() const { return awake_; }
    void Wake(); // runs the creation and enabling hooks of the active entities, in order

    // Whether the scene counts as loaded (a scene still loading does not).
    bool IsLoaded() const { return loaded_; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }

private:
    friend class Entity;
    friend class World;

    void AddRoot(Entity* entity);
    void RemoveRoot(Entity* entity);
    std::unique_ptr<Entity> Release(Entity* entity); // hands ownership to the world's graveyard
    void MarkDestroyed() { ReleaseId(); }

    World* world_;
    std::string path_;
    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<Entity*> roots_;
    bool awake_ = false;
    bool loaded_ = true;
};

} // namespace engine
