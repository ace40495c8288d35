#pragma once
// A tweened menu that animates its own rect: a whole screen scaling or fading in and out.
// onStartShowing runs when a show starts, after the caller's start callback.
//
// Stored fields (scene files): those of TweensitioningMenuBase.
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "src/menus/transitions/TweensitioningMenuBase.h"

namespace MenuSystem::Tweensitions {

class SimpleTweensitioningMenu : public TweensitioningMenuBase {
public:
    engine::Handle<engine::RectTransform> rectTransform; // its own, found in InitializeDefaults

    void InitializeDefaults() override; // hidden, then finds its rect transform
    engine::Tween ToggleMenu(bool isVisible, const engine::Callback<>& onStart,
                             const engine::Callback<>& onComplete) override;

    static void Reflect(engine::TypeBuilder<SimpleTweensitioningMenu>& t) { t.Base<TweensitioningMenuBase>(); }
};

} // namespace MenuSystem::Tweensitions
