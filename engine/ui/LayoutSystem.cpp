/*
 * Collects rebuild requests during the frame and settles them in one pass. Marking a rect climbs
 * to the layout root around it and queues a handle to that. The layout phase first adds the
 * registered groups whose inputs changed, then moves the queue aside, orders the roots by depth
 * and runs Calculate and Control on each, for the horizontal axis and then the vertical. Calculate
 * visits children before parents and Control the reverse, so sizes flow up and placements flow
 * down. The working vectors are members, so their storage is reused from frame to frame.
 */
#include "engine/ui/LayoutSystem.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/ComponentKinds.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <exception>
#include <string>
#include <type_traits>

namespace engine {
namespace {
template <class I> constexpr uint32_t KindOf() {
    if constexpr (std::is_same_v<I, ILayoutElement>)
        return ComponentKinds::LayoutElementKind;
    else if constexpr (std::is_same_v<I, ILayoutController>)
        return ComponentKinds::LayoutControllerKind;
    else
        return ComponentKinds::LayoutGroupKind;
}

// The component as I when it is one and live. The kind check spares the failing casts.
template <class I> I* LiveAs(Component* c) {
    if (!ComponentKinds::Is(*c, KindOf<I>()) || !c->IsActiveAndEnabled())
        return nullptr;
    return dynamic_cast<I*>(c);
}

bool HasLive(const Entity& e, uint32_t kinds) {
    for (const auto& c : e.GetComponents())
        if (ComponentKinds::Is(*c, kinds) && c->IsActiveAndEnabled())
            return true;
    return false;
}

// A layout step that throws is reported; the rest of the layout goes on.
template <class F> void Guarded(Component& c, const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(step) + " of " + c.GetName() + " failed: " + e.what(), &c);
    }
}

int Depth(const Entity& e) {
    int depth = 0;
    for (const Entity* p = e.GetParent(); p; p = p->GetParent())
        ++depth;
    return depth;
}
} // namespace

LayoutSystem::LayoutSystem(World& world) : WorldService(world) {
    queue_.reserve(32);
    running_.reserve(32);
    depths_.reserve(32);
    groups_.reserve(32);
    world.Subscribe(FramePhase::Layout, this);
}

LayoutSystem::~LayoutSystem() {
    GetWorld().Unsubscribe(this);
}

void LayoutSystem::MarkLayoutForRebuild(RectTransform& rect) {
    if (rect.IsDestroyed())
        return;
    RectTransform* root = &rect;
    // Climbs while the next parent rect holds a live layout group and stops at the first that does
    // not. A label in a row group, inside a column group, on a plain panel gives the column group
    // as root.
    for (RectTransform* parent = root->GetParentRect();
         parent && HasLive(parent->GetEntity(), ComponentKinds::LayoutGroupKind);
         parent = parent->GetParentRect())
        root = parent;
    // Without a group above, a rebuild only makes sense when the rect has a live controller of its
    // own, such as one that sizes itself.
    if (root == &rect && !HasLive(rect.GetEntity(), ComponentKinds::LayoutControllerKind))
        return;
    // Ten labels marked in one column share a root, so the column is queued and rebuilt once.
    if (!IsQueued(*root))
        queue_.emplace_back(root);
}

bool LayoutSystem::IsQueued(const RectTransform& layoutRoot) const {
    const Handle<RectTransform> h(&layoutRoot);
    return std::find(queue_.begin(), queue_.end(), h) != queue_.end();
}

// The list holds plain pointers that the layout phase dereferences, so a group must unregister
// before it is destroyed. A repeated registration is ignored.
void LayoutSystem::Register(LayoutGroup* group) {
    if (std::find(groups_.begin(), groups_.end(), group) == groups_.end())
        groups_.push_back(group);
}

void LayoutSystem::Unregister(LayoutGroup* group) {
    groups_.erase(std::remove(groups_.begin(), groups_.end(), group), groups_.end());
}

void LayoutSystem::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Layout)
        RebuildNow();
}

void LayoutSystem::RebuildNow() {
    // Compares each group's current inputs with those remembered at its last vertical step. This
    // runs before the empty check below, since it may be what fills the queue.
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (LayoutGroup* g = groups_[i]; g->HasInputsChanged())
            if (RectTransform* rt = g->GetRectTransform())
                MarkLayoutForRebuild(*rt);
    if (queue_.empty())
        return;
    // What layout steps queue now waits for the next frame.
    std::swap(queue_, running_);
    // Depths are taken once, before sorting, as each one walks the whole parent chain. A handle
    // whose rect is gone counts as 0 and is skipped when the roots run.
    depths_.clear();
    for (const auto& h : running_)
        depths_.push_back(h ? Depth(h->GetEntity()) : 0);
    // Insertion sort that moves depths and handles in step, so index i keeps describing the same
    // root in both. Depths 3, 1, 2 become 1, 3, 2 and then 1, 2, 3. The strict comparison keeps
    // roots of equal depth in queue order.
    for (std::size_t i = 1; i < running_.size(); ++i) { // parents first; stable
        for (std::size_t j = i; j > 0 && depths_[j - 1] > depths_[j]; --j) {
            std::swap(depths_[j - 1], depths_[j]);
            std::swap(running_[j - 1], running_[j]);
        }
    }
    // The axis is the outer loop so that widths are final in every root before any height is
    // calculated, as the vertical steps expect. Handles are resolved again on each axis, because a
    // horizontal step may have destroyed or hidden a later root.
    for (int axis = 0; axis < 2; ++axis) {
        for (const auto& h : running_) {
            if (RectTransform* rt = h.Get(); rt && rt->GetEntity().IsActiveInHierarchy()) {
                Calculate(rt->GetEntity(), axis);
                Control(rt->GetEntity(), axis);
            }
        }
    }
    // Clearing keeps the capacity, and the next swap hands this empty vector back as the queue.
    running_.clear();
}

void LayoutSystem::Calculate(Entity& e, int axis) {
    if (!HasLive(e, ComponentKinds::LayoutElementKind | ComponentKinds::LayoutGroupKind))
        return; // nothing here sizes itself; children deeper are layout roots of their own
    // Children go first because a group adds up sizes that they must already have calculated. The
    // index loops read the size afresh each time, so a list that grows during a step leaves no
    // stale iterator behind.
    const auto& children = e.GetChildren();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->IsActiveInHierarchy())
            Calculate(*children[i], axis);
    const auto& components = e.GetComponents();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* element = LiveAs<ILayoutElement>(components[i].get()))
            Guarded(*components[i], "layout calculation", [&] {
                if (axis == 0)
                    element->CalculateLayoutInputHorizontal();
                else
                    element->CalculateLayoutInputVertical();
            });
}

void LayoutSystem::Control(Entity& e, int axis) {
    if (!HasLive(e, ComponentKinds::LayoutControllerKind))
        return;
    const auto& components = e.GetComponents();
    // Controllers of their own rect first: a group lays its children out in its final size.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            auto* controller = LiveAs<ILayoutController>(c);
            if (!controller ||
                ComponentKinds::Is(*c, ComponentKinds::LayoutSelfControllerKind) != (pass == 0))
                continue;
            Guarded(*c, "layout", [&] {
                if (axis == 0) {
                    controller->SetLayoutHorizontal();
                } else {
                    controller->SetLayoutVertical();
                    // Inputs are remembered after the vertical step, when both axes are set;
                    // recording them earlier would make the final height look like a change next
                    // frame. If the step throws, this is skipped and the old signature stays. The
                    // static cast relies on that kind being given to LayoutGroup subclasses alone.
                    if (ComponentKinds::Is(*c, ComponentKinds::LayoutGroupClassKind))
                        static_cast<LayoutGroup*>(c)->RememberInputs();
                }
            });
        }
    }
    // Children follow their parent's controllers, so each child group divides the size it has just
    // been given.
    const auto& children = e.GetChildren();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->IsActiveInHierarchy())
            Control(*children[i], axis);
}

} // namespace engine
