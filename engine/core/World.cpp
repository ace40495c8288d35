/*
 * Runs the game loop: each frame reads the clock, runs component hooks and subscribed services
 * phase by phase, then frees what was destroyed. Hooks may add or remove things in mid-walk, so
 * the lists allow for it: removal leaves a null hole, additions go to the end or to the next
 * frame's queue, and holes are closed once the walk is over. Destruction has two steps, hooks at
 * once and memory in FreeDestroyed, so raw pointers to destroyed objects stay valid until then.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/PlayState.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <atomic>
#include <exception>

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World(std::unique_ptr<Clock> clock) : clock_(clock ? std::move(clock) : std::make_unique<HeadlessClock>()) {
    // Both readings start at the present one, so the first frame measures from construction,
    // whatever value the clock begins at.
    startReading_ = lastReading_ = clock_->Now();
    previousCurrent_ = g_current;
    g_current = this;
    PlayState::SetPlaying(true);
}

World::~World() {
    // Scenes go first, while the services still exist for the hooks this runs.
    while (!scenes_.empty())
        DestroyScene(scenes_.back().get());
    // Services go before the memory of destroyed objects, in the reverse order of their creation.
    // While they go, a lookup goes through the map as it stands (the slots forget what they found).
    serviceSlots_.clear();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        services_.erase(*it);
        // A service's destructor may have looked others up and refilled slots; forgetting them
        // keeps a slot from outliving its service.
        std::fill(serviceSlots_.begin(), serviceSlots_.end(), nullptr);
    }
    serviceOrder_.clear();
    serviceSlots_.clear();
    FreeDestroyed();
    if (g_current == this)
        g_current = previousCurrent_;
    PlayState::SetPlaying(g_current != nullptr);
}

World* World::Current() { return g_current; }

std::size_t World::NextServiceSlot() {
    static std::atomic<std::size_t> next{0};
    // Relaxed order is enough: the numbers only have to differ, and no other data is published
    // through them.
    return next.fetch_add(1, std::memory_order_relaxed);
}

Scene* World::CreateScene(std::string name, std::string path, bool awake) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), std::move(path)));
    // The scene is listed before it wakes, so hooks can already find it, and the pointer holds
    // when scenes_ grows because the vector owns it through a unique_ptr.
    Scene* scene = scenes_.back().get();
    if (awake)
        scene->Wake();
    return scene;
}

void World::DestroyScene(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == scenes_.end())
        return;
    // Off the list before the hooks run: FindScene no longer returns this scene, and destroying it
    // again does nothing.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    while (!owned->roots_.empty())
        Destroy(owned->roots_.back());
    owned->SetLoaded(false);
    owned->MarkDestroyed();
    deadScenes_.push_back(std::move(owned));
}

Scene* World::FindScene(std::string_view path) const {
    // Two passes, so that a path match in a later scene wins over a name match in an earlier one.
    for (const auto& s : scenes_)
        if (!s->GetPath().empty() && s->GetPath() == path)
            return s.get();
    for (const auto& s : scenes_)
        if (s->GetName() == path)
            return s.get();
    return nullptr;
}

void World::Destroy(Entity* entity) {
    if (!entity || entity->destroying_)
        return;
    struct Mark {
        static void Run(Entity* e) {
            e->destroying_ = true;
            for (Entity* child : e->children_)
                Run(child);
        }
    };
    // The whole subtree is marked before the first hook, so a hook's own Destroy on one of these
    // entities returns at once.
    Mark::Run(entity);
    entity->UpdateActiveInHierarchy(); // the disable hooks, parents first
    entity->DetachFromParent();
    DestroyTree(entity);
}

void World::DestroyTree(Entity* entity) {
    entity->MarkDestroyed(); // the destroy hooks
    for (Entity* child : entity->children_)
        DestroyTree(child);
    if (auto owned = entity->scene_->Release(entity))
        deadEntities_.push_back(std::move(owned));
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_)
        return;
    component->RunDestroy();
    // The component stays in its entity's list (marked destroyed, skipped by look-ups) until the
    // end of the frame, so that hooks walking the list by index see no shift.
    pendingComponentRemovals_.push_back(component);
}

void World::Subscribe(FramePhase phase, WorldService* service) {
    auto& list = phases_[static_cast<int>(phase)];
    if (std::find(list.begin(), list.end(), service) == list.end())
        list.push_back(service);
}

void World::Unsubscribe(WorldService* service) {
    // Blanked, not erased: RunServices may be walking the list by index, and an erase would make
    // it skip a service.
    for (auto& list : phases_)
        std::replace(list.begin(), list.end(), service, static_cast<WorldService*>(nullptr));
}

void World::RunFrame() {
    inFrame_ = true;
    const double now = clock_->Now();
    // A clock that steps back counts as no time. With a maximum of 0.1, a stall of 2 s advances
    // time by 0.1 at scale 1 and the rest is dropped, though realtimeSinceStartup gains the full
    // 2.
    const double raw = std::max(0.0, now - lastReading_);
    lastReading_ = now;
    const float unscaled = static_cast<float>(std::min(raw, static_cast<double>(time_.maximumDeltaTime)));
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaled;
    time_.realtimeSinceStartup = now - startReading_;
    ++time_.frameCount;

    phase_ = FramePhase::Input;
    RunServices(FramePhase::Input);
    phase_ = FramePhase::Start;
    RunStartPhase();
    RunServices(FramePhase::Start);
    phase_ = FramePhase::Update;
    RunUpdatePhase();
    RunServices(FramePhase::Update);
    for (FramePhase p : {FramePhase::Routines, FramePhase::Tweens, FramePhase::Layout, FramePhase::Render,
                         FramePhase::EndOfFrame}) {
        phase_ = p;
        RunServices(p);
    }
    FreeDestroyed();
    inFrame_ = false;
}

void World::RunServices(FramePhase phase) {
    auto& list = phases_[static_cast<int>(phase)];
    // The size is read anew at each step, so a service subscribed to this phase during the walk
    // still runs in it.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (WorldService* service = list[i]) {
            try {
                service->RunPhase(phase);
            } catch (const std::exception& e) {
                Log::Error(std::string("a frame service failed: ") + e.what());
            }
        }
    }
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void World::QueueStart(Component* component) {
    if (component->startQueued_)
        return;
    component->startQueued_ = true;
    startQueue_.emplace_back(component);
}

void World::RunStartPhase() {
    // Components queued by a hook during the walk land in the other list and start next frame.
    std::swap(startQueue_, startRunning_);
    for (const Handle<Component>& handle : startRunning_) {
        Component* c = handle.Get();
        if (!c)
            continue;
        // Cleared even when the start is then skipped, so a component that is not live now can be
        // queued again later.
        c->startQueued_ = false;
        if (c->live_ && !c->started_)
            c->RunStart();
    }
    startRunning_.clear();
}

void World::AddToUpdates(Component* component) {
    if (component->updateSlot_ >= 0)
        return;
    component->updateSlot_ = static_cast<int>(updates_.size());
    updates_.push_back(component);
}

void World::RemoveFromUpdates(Component* component) {
    if (component->updateSlot_ < 0)
        return;
    // updateSlot_ finds the entry without a search; the hole keeps the other slots valid until
    // RunUpdatePhase closes it.
    updates_[static_cast<std::size_t>(component->updateSlot_)] = nullptr;
    component->updateSlot_ = -1;
    updatesHaveHoles_ = true;
}

void World::RunUpdatePhase() {
    const std::size_t count = updates_.size(); // components added during the walk start next frame
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = updates_[i])
            c->RunUpdate();
    if (updatesHaveHoles_) {
        // Closing holes keeps the order: [A, null, B] becomes [A, B], and B's slot goes from 2 to
        // 1.
        std::size_t out = 0;
        for (std::size_t i = 0; i < updates_.size(); ++i) {
            if (Component* c = updates_[i]) {
                c->updateSlot_ = static_cast<int>(out);
                updates_[out++] = c;
            }
        }
        updates_.resize(out);
        updatesHaveHoles_ = false;
    }
}

void World::FreeDestroyed() {
    // Components go first because this step reads their entities, which the next clear frees.
    for (Component* c : pendingComponentRemovals_) {
        Entity* e = c->entity_;
        if (e->destroying_)
            continue; // freed with its entity
        auto& list = e->components_;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
        if (it != list.end())
            list.erase(it);
    }
    pendingComponentRemovals_.clear();
    deadEntities_.clear();
    deadScenes_.clear();
}

} // namespace engine
