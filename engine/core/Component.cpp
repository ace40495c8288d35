/*
 * Moves a component through its lifecycle by testing and setting its flags around each hook, so
 * that repeated enable, disable or destroy requests have no effect. Enabling leads to the world's
 * start queue the first time and straight to its update list once started; disabling takes the
 * component off that list.
 */
#include "engine/core/Component.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <exception>
#include <string>

namespace engine {
namespace {
// A hook that throws is reported and the frame goes on, as in any engine: one broken behaviour
// must not take the game down.
template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " of " + c.GetName() + " failed: " + e.what(), &c);
    }
}
} // namespace

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const { return entity_->GetTransform(); }
World& Component::GetWorld() const { return entity_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_)
        return;
    enabled_ = enabled;
    // With the entity inactive only the flag changes; Entity::Activate reads it on the next
    // activation.
    if (!entity_ || !entity_->IsActiveInHierarchy() || !created_)
        return;
    if (enabled)
        RunEnable();
    else
        RunDisable();
}

void Component::RunCreate() {
    created_ = true;
    Guarded(*this, "OnCreate", [this] { OnCreate(); });
}

void Component::RunEnable() {
    if (live_ || destroyed_)
        return;
    // Set before the hook, so an OnEnable that disables its own component gets through RunDisable,
    // and the check below then keeps it from being queued.
    live_ = true;
    Guarded(*this, "OnEnable", [this] { OnEnable(); });
    if (!live_)
        return;
    if (started_)
        GetWorld().AddToUpdates(this);
    else
        GetWorld().QueueStart(this);
}

void Component::RunDisable() {
    if (!live_)
        return;
    live_ = false;
    GetWorld().RemoveFromUpdates(this);
    Guarded(*this, "OnDisable", [this] { OnDisable(); });
}

void Component::RunStart() {
    started_ = true;
    Guarded(*this, "OnStart", [this] { OnStart(); });
    if (live_)
        GetWorld().AddToUpdates(this);
}

void Component::RunUpdate() {
    Guarded(*this, "OnUpdate", [this] { OnUpdate(); });
}

void Component::RunDestroy() {
    if (destroyed_)
        return;
    // Bumped even if the component is not live, since RunDisable returns early then.
    ++activationEpoch_;
    RunDisable();
    destroyed_ = true;
    if (created_)
        Guarded(*this, "OnDestroy", [this] { OnDestroy(); });
    ReleaseId();
}

} // namespace engine
