#pragma once
// Settings for a whole subtree of UI: an alpha that multiplies into every graphic below, and
// whether the controls below take input (interactable) and whether its graphics are hit at all
// (blocksRaycasts). Nested groups combine: alphas multiply, the two flags AND, up to and
// including a group that ignores its parent groups. A disabled group counts for nothing.
//
//   auto* group = panel->AddComponent<engine::CanvasGroup>();
//   group->SetInteractable(false);   // every button below refuses taps and shows its disabled tint
#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class Entity;

class CanvasGroup final : public Component {
public:
    static void Reflect(TypeBuilder<CanvasGroup>& t); // its stored fields and entry points (CanvasGroup.cpp)
    float GetAlpha() const { return alpha_; }
    void SetAlpha(float alpha); // clamped to 0 ... 1
    bool GetInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool GetBlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks);
    bool GetIgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore);

    // The combined settings of the groups at and above an entity.
    static float EffectiveAlpha(const Entity& entity);
    static bool AllowsInteraction(const Entity& entity);
    static bool BlocksRaycasts(const Entity& entity);

protected:
    void OnEnable() override { NotifyControls(); }
    void OnDisable() override { NotifyControls(); }

private:
    friend class UiReflection; // declares the stored fields for scene files
    void NotifyControls();     // controls below refresh their interactable look

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
