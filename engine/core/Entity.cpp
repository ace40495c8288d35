/*
 * Keeps entities in a tree and carries changes of the active state down to their components.
 * SetActive and SetParent both end in UpdateActiveInHierarchy, which works out the state again,
 * runs the component hooks if it changed and then goes on to the children. Hooks may change the
 * entity while this runs, so the loops go by index and read the flags again after each hook.
 */
#include "engine/core/Entity.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

Entity::Entity(Scene& scene, std::string name) : Object(std::move(name)), scene_(&scene), transform_(*this) {}

Entity::~Entity() = default;

World& Entity::GetWorld() const { return scene_->GetWorld(); }

void Entity::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->entity_ = this;
    components_.push_back(std::move(component));
    if (!activeInHierarchy_)
        return; // creation waits for the first activation
    raw->RunCreate();
    // OnCreate may have disabled or destroyed the component or deactivated the entity, so all
    // three are checked again.
    if (raw->enabled_ && activeInHierarchy_ && !raw->destroyed_)
        raw->RunEnable();
}

void Entity::SetLayer(int layer) {
    layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void Entity::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void Entity::UpdateActiveInHierarchy() {
    // Reading only the direct parent's stored flag is enough, because a parent settles its own
    // before it visits its children.
    const bool should = !destroying_ && activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : scene_->IsAwake());
    if (should == activeInHierarchy_)
        return;
    activeInHierarchy_ = should;
    if (should)
        Activate();
    else
        Deactivate();
    // Children follow; a hook above may have changed this entity again, and each child reads the
    // state as it is now.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->UpdateActiveInHierarchy();
}

void Entity::Activate() {
    // A component added by a hook is already created and enabled by Attach; when the loop reaches
    // it, created_ and live_ prevent a second run.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_)
            continue;
        if (!c->created_)
            c->RunCreate();
        if (c->enabled_ && activeInHierarchy_ && !c->destroyed_)
            c->RunEnable();
    }
}

void Entity::Deactivate() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        ++c->activationEpoch_;
        c->RunDisable();
    }
}

void Entity::SetParent(Entity* parent) {
    if (parent == parent_ || parent == this)
        return;
    for (Entity* p = parent; p; p = p->parent_)
        if (p == this)
            return; // would make a cycle
    if (parent && parent->scene_ != scene_)
        return; // entities stay in their scene
    // Must come before parent_ changes, as parent_ tells which list the entity is taken out of.
    DetachFromParent();
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else
        scene_->AddRoot(this);
    UpdateActiveInHierarchy();
}

void Entity::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    } else {
        scene_->RemoveRoot(this);
    }
}

int Entity::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void Entity::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end())
        return;
    siblings.erase(it);
    // Clamped after the removal, so the size means the end: with A, B, C, moving A to 5 gives
    // index 2 and the order B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Entity* Entity::FindChild(std::string_view name) const {
    for (Entity* child : children_)
        if (child->GetName() == name)
            return child;
    return nullptr;
}

Entity* Entity::FindByPath(std::string_view path) const {
    const Entity* at = this;
    // "a/b" looks for child a, then its child b. An empty path gives this entity, and a missing
    // step ends the loop with nullptr.
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        at = at->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Entity*>(at);
}

// Components go in list order, each with its hooks, before the entity gives up its own id;
// children are not visited here.
void Entity::MarkDestroyed() {
    for (auto& c : components_)
        c->RunDestroy();
    ReleaseId();
}

} // namespace engine
