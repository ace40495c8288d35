/*
 * Keeps an entity's active state in step with a shared bool variable that a key press flips. The
 * key handler only writes the variable; the callback registered at creation does the showing.
 */
#include "src/extras/FrameRateSwitch.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"

void FrameRateSwitch::OnCreate() {
    key_ = engine::KeyFromName(key);
    if (!key_)
        engine::Log::Error("FrameRateSwitch on '" + GetEntity().GetName() + "': '" + key + "' names no key", this);
    BoolVariable* setting = showFrameRate.Get();
    if (setting)
        setting->Register(engine::Callback<bool>::Bind<&FrameRateSwitch::Show>(this), VariableBase::kDeriveKey);
    // With no setting this passes false, so the counter starts hidden.
    Show(setting && setting->Value());
}

void FrameRateSwitch::OnDestroy() {
    if (BoolVariable* setting = showFrameRate.Get())
        setting->Deregister(engine::Callback<bool>::Bind<&FrameRateSwitch::Show>(this));
}

void FrameRateSwitch::OnUpdate() {
    BoolVariable* setting = showFrameRate.Get();
    // An unknown key name leaves key_ empty, so it is tested before being dereferenced.
    if (setting && key_ && GetWorld().GetService<engine::Keyboard>().GetKeyDown(*key_))
        setting->SetValue(!setting->Value());
}

void FrameRateSwitch::Show(bool shown) {
    if (engine::Entity* shownEntity = counter.Get())
        shownEntity->SetActive(shown);
}
