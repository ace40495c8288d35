#pragma once
// A scene object: a name, a transform, an active-self flag, a parent and ordered children, and
// ordered components. Entities belong to a scene and are made and destroyed through it.
//
//   engine::Entity* door = scene.CreateEntity("Door");
//   auto* hinge = door->AddComponent<Hinge>();
//   door->SetActive(false);           // OnDisable of its components, and of its children's
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class World;

class Entity final : public Object {
public:
    Entity(Scene& scene, std::string name);
    ~Entity() override;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return *scene_; }
    World& GetWorld() const;

    // Hierarchy
    Entity* GetParent() const { return parent_; }
    const std::vector<Entity*>& GetChildren() const { return children_; }
    // Moves this entity under a new parent of the same scene (nullptr: a root), appended last.
    // The local placement is kept; activation hooks run if being active in the hierarchy changes.
    void SetParent(Entity* parent);
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;
    Entity* FindChild(std::string_view name) const;     // a direct child by name
    Entity* FindByPath(std::string_view path) const;    // "Panel/Row/Box" below this entity

    // Activation
    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // The layer (0 ... 31, 0 by default) that queries such as physics ray casts filter by.
    int GetLayer() const { return layer_; }
    void SetLayer(int layer); // clamped to 0 ... 31

    // Components, in the order they were added
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const { // this entity first, then its descendants depth first
        if (T* t = GetComponent<T>())
            return t;
        for (Entity* child : children_)
            if (T* t = child->GetComponentInChildren<T>())
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                out.push_back(t);
        for (Entity* child : children_)
            child->GetComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return components_; }
    void Attach(std::unique_ptr<Component> component); // adds a component made elsewhere (by a loader)

private:
    friend class Scene;
    friend class World;

    void UpdateActiveInHierarchy(); // after activeSelf_ or the parent changed
    void Activate();                // this entity joined the active hierarchy
    void Deactivate();              // this entity left it
    void DetachFromParent();
    void MarkDestroyed();           // handles read empty from now on

    Scene* scene_;
    Transform transform_;
    Entity* parent_ = nullptr;
    std::vector<Entity*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    int layer_ = 0;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    std::size_t sceneSlot_ = 0; // where the scene keeps it, so that releasing it needs no search
};

} // namespace engine
