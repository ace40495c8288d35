#pragma once
// A tweened dialog: its panel (modalRect) scales or the whole menu fades, over a full-screen
// backdrop image that is on only while the dialog is shown or showing. Its onStartShowing runs at
// the start of hides as well as shows.
//
// Stored fields (scene files): those of TweensitioningMenuBase, then backdrop (an Image of the
// same scene) and modalRect (a RectTransform of the same scene).
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/menus/transitions/TweensitioningMenuBase.h"

namespace MenuSystem::Tweensitions {

class ModalTweensitioningMenu : public TweensitioningMenuBase {
public:
    engine::Handle<engine::Image> backdrop;
    engine::Handle<engine::RectTransform> modalRect;

    void InitializeDefaults() override; // hidden, backdrop off
    engine::Tween ToggleMenu(bool isVisible, const engine::Callback<>& onStart,
                             const engine::Callback<>& onComplete) override;

    static void Reflect(engine::TypeBuilder<ModalTweensitioningMenu>& t) {
        t.Base<TweensitioningMenuBase>();
        t.Field("backdrop", &ModalTweensitioningMenu::backdrop);
        t.Field("modalRect", &ModalTweensitioningMenu::modalRect);
    }
};

} // namespace MenuSystem::Tweensitions
