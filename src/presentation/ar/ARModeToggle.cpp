#include "src/presentation/ar/ARModeToggle.h"

#include "engine/ar/ArSession.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"

namespace Melodex::UI {

void ARModeToggle::OnCreate() {
    // The button's target image; an object without a control shows its own image.
    const engine::Selectable* button = GetEntity().GetComponent<engine::Selectable>();
    buttonImage = button ? button->GetImage() : GetEntity().GetComponent<engine::Image>();
    if (engine::Image* image = buttonImage.Get())
        origSprite = image->GetSpriteHandle();
    sessionsEndedSeen_ = GetWorld().GetService<engine::ArSession>().GetSessionsEnded();
}

void ARModeToggle::OnUpdate() {
    // A session that ended, or never started (the browser or the player refused it), while AR
    // mode is on leaves AR mode: without the device's session it shows nothing.
    const uint64_t ended = GetWorld().GetService<engine::ArSession>().GetSessionsEnded();
    if (ended == sessionsEndedSeen_)
        return;
    sessionsEndedSeen_ = ended;
    LeaveARMode();
}

void ARModeToggle::LeaveARMode() {
    const BoolVariable* mode = isInARMode.Get();
    if (!mode || !mode->Value())
        return;
    if (engine::Button* button = GetEntity().GetComponent<engine::Button>())
        button->onClick.Invoke(); // the whole switch, scenes and messages included
    else
        ToggleARMode();
}

void ARModeToggle::ToggleARMode() {
    BoolVariable* mode = isInARMode.Get();
    if (!mode)
        return;
    const bool on = !mode->Value();
    mode->SetValue(on);
    ChangeARModeSliderState(on);
}

void ARModeToggle::Initialize() {
    if (const BoolVariable* mode = isInARMode.Get())
        ChangeARModeSliderState(mode->Value());
}

void ARModeToggle::ChangeARModeSliderState(bool value) {
    if (engine::Image* image = buttonImage.Get())
        image->SetSprite(value ? spriteWhenToggleOn : origSprite);
}

void ARModeToggle::Reflect(engine::TypeBuilder<ARModeToggle>& t) {
    t.Field("isInARMode", &ARModeToggle::isInARMode);
    t.Field("spriteWhenToggleOn", &ARModeToggle::spriteWhenToggleOn);
    t.EntryPoint("ToggleARMode", &ARModeToggle::ToggleARMode);
    t.EntryPoint("Initialize", &ARModeToggle::Initialize);
    t.EntryPoint("LeaveARMode", &ARModeToggle::LeaveARMode);
}

} // namespace Melodex::UI
