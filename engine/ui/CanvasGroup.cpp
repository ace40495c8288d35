/*
 * Combines the settings of the canvas groups at and above an entity, and tells the controls below
 * a group when their interactable state may have changed. The three static queries share one
 * upward walk and compute their answer at each call, while changes to the interactable and
 * ignore-parents flags are pushed down the subtree to refresh the selectables.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/UiEnumNames.h"

#include "engine/core/Entity.h"
#include "engine/ui/ComponentKinds.h"

#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {
namespace {
void RefreshSelectables(Entity& entity) {
    // Indexing, with the size read again each time, keeps the loop valid if a refresh adds
    // components; a range loop's iterators could dangle.
    for (std::size_t i = 0; i < entity.GetComponents().size(); ++i)
        if (Component* c = entity.GetComponents()[i].get();
            ComponentKinds::Is(*c, ComponentKinds::SelectableKind) && !c->IsDestroyed())
            static_cast<Selectable*>(c)->RefreshVisualState();
    for (std::size_t i = 0; i < entity.GetChildren().size(); ++i)
        RefreshSelectables(*entity.GetChildren()[i]);
}

// Walks the live groups from the entity upwards until one ignores its parents.
template <class F> void ForEachGroupUpwards(const Entity& entity, F&& f) {
    for (const Entity* e = &entity; e; e = e->GetParent()) {
        bool stop = false;
        for (const auto& c : e->GetComponents()) {
            if (!ComponentKinds::Is(*c, ComponentKinds::CanvasGroupKind) || !c->IsActiveAndEnabled())
                continue;
            const auto& g = static_cast<const CanvasGroup&>(*c);
            f(g);
            // The flag is acted on only after the entity's last component, so other live groups on
            // the same entity still count whatever their order.
            stop = stop || g.GetIgnoreParentGroups();
        }
        if (stop)
            return;
    }
}
} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::SetInteractable(bool interactable) {
    // An unchanged value returns early and saves walking the whole subtree.
    if (interactable_ == interactable)
        return;
    interactable_ = interactable;
    NotifyControls();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    // No refresh is needed here, since AllowsInteraction does not read this flag.
    blocksRaycasts_ = blocks;
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (ignoreParentGroups_ == ignore)
        return;
    ignoreParentGroups_ = ignore;
    NotifyControls();
}

void CanvasGroup::NotifyControls() {
    // Controls under an inactive entity are left alone; OnEnable notifies them again.
    if (IsDestroyed() || !GetEntity().IsActiveInHierarchy())
        return;
    RefreshSelectables(GetEntity());
}

float CanvasGroup::EffectiveAlpha(const Entity& entity) {
    float alpha = 1.0f;
    // Alphas of 0.5 on a panel and 0.5 on its parent give 0.25; with no live group the result
    // stays 1.
    ForEachGroupUpwards(entity, [&](const CanvasGroup& g) { alpha *= g.alpha_; });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Entity& entity) {
    bool allowed = true;
    ForEachGroupUpwards(entity, [&](const CanvasGroup& g) { allowed = allowed && g.interactable_; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const Entity& entity) {
    bool blocks = true;
    ForEachGroupUpwards(entity, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts_; });
    return blocks;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha_);
    t.Field("interactable", &CanvasGroup::interactable_);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

} // namespace engine
