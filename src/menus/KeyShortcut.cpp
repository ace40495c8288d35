/*
 * Turns a key name into a key once, at creation, and stays in the world's KeyShortcuts service
 * while enabled. The service polls the keyboard and does the pressing; this class supplies the
 * tests it picks by, IsReachable and SortingOrderOf. Both are static and work from the control
 * alone, so they keep nothing between frames.
 */
#include "src/menus/KeyShortcut.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiHitTester.h"
#include "src/menus/KeyShortcuts.h"

namespace MenuSystem {
namespace {
const engine::Canvas* CanvasOf(const engine::Selectable& control) {
    const engine::RectTransform* rt = control.GetEntity().GetComponent<engine::RectTransform>();
    return rt ? rt->GetCanvas() : nullptr;
}
} // namespace

void KeyShortcut::OnCreate() {
    if (!button)
        button = GetEntity().GetComponent<engine::Button>();
    key_ = engine::KeyFromName(key);
    if (!key_)
        engine::Log::Error("KeyShortcut on '" + GetEntity().GetName() + "': '" + key + "' names no key", this);
}

void KeyShortcut::OnEnable() {
    // A shortcut whose name gave no key is never added; Remove in OnDisable simply finds nothing
    // then.
    if (key_)
        GetWorld().GetService<KeyShortcuts>().Add(this);
}

void KeyShortcut::OnDisable() {
    GetWorld().GetService<KeyShortcuts>().Remove(this);
}

bool KeyShortcut::IsReachable(const engine::Selectable& control) {
    if (!control.IsActiveAndEnabled() || !control.IsInteractable())
        return false;
    const engine::Entity& entity = control.GetEntity();
    // Checked apart from IsInteractable, because blocking raycasts and being interactable are
    // separate settings of a canvas group.
    if (!engine::CanvasGroup::BlocksRaycasts(entity))
        return false;
    const engine::Canvas* canvas = CanvasOf(control);
    if (!canvas || !canvas->IsVisible())
        return false;
    // Pointer events reach a canvas through its own hit-tester, or a nested canvas through that
    // of the canvas it is part of.
    const engine::UiHitTester* hits = nullptr;
    // The walk stops at the nearest hit-tester, even a disabled one, so a disabled tester on a
    // nested canvas is not made up for by an enabled one further up.
    for (const engine::Canvas* c = canvas; c && !hits; c = c->GetParentCanvas())
        hits = c->GetEntity().GetComponent<engine::UiHitTester>();
    if (!hits || !hits->IsActiveAndEnabled())
        return false;
    const engine::RectTransform* rt = entity.GetComponent<engine::RectTransform>();
    if (!rt)
        return false;
    const engine::Rect r = rt->GetScreenRect();
    return r.width > 0.0f && r.height > 0.0f;
}

int KeyShortcut::SortingOrderOf(const engine::Selectable& control) {
    const engine::Canvas* canvas = CanvasOf(control);
    return canvas ? canvas->GetEffectiveSortingOrder() : 0;
}

void KeyShortcut::Reflect(engine::TypeBuilder<KeyShortcut>& t) {
    t.Field("key", &KeyShortcut::key);
    t.Field("priority", &KeyShortcut::priority);
    t.Field("button", &KeyShortcut::button);
}

} // namespace MenuSystem
