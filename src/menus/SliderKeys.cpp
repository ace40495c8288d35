/*
 * Turns key presses into slider steps: OnCreate settles the slider and parses both key names once,
 * and OnUpdate polls the keyboard with the results. Changing the name strings after creation
 * therefore has no effect.
 */
#include "src/menus/SliderKeys.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/RectTransform.h"
#include "src/menus/KeyShortcut.h"

namespace MenuSystem {

void SliderKeys::OnCreate() {
    if (!slider)
        slider = GetEntity().GetComponent<engine::Slider>();
    decrease_ = engine::KeyFromName(decreaseKey);
    increase_ = engine::KeyFromName(increaseKey);
    for (const auto& [name, parsed] : {std::pair{&decreaseKey, decrease_}, std::pair{&increaseKey, increase_}})
        if (!parsed)
            engine::Log::Error("SliderKeys on '" + GetEntity().GetName() + "': '" + *name + "' names no key", this);
}

void SliderKeys::OnUpdate() {
    engine::Slider* s = slider.Get();
    if (!s)
        return;
    auto& keyboard = GetWorld().GetService<engine::Keyboard>();
    const bool down = decrease_ && keyboard.GetKeyDown(*decrease_);
    const bool up = increase_ && keyboard.GetKeyDown(*increase_);
    // Equal flags mean that neither key or both went down this frame, and two opposite steps would
    // cancel out.
    if (down == up || !KeyShortcut::IsReachable(*s))
        return;
    // For a slider from 0 to 10 with step 0.1, change is 1, so a value of 4 goes to 5 or 3.
    const float change = (s->GetMaxValue() - s->GetMinValue()) * step;
    s->SetValue(s->GetValue() + (up ? change : -change));
}

void SliderKeys::Reflect(engine::TypeBuilder<SliderKeys>& t) {
    t.Field("slider", &SliderKeys::slider);
    t.Field("step", &SliderKeys::step, 0.001f, 1000.0f);
    t.Field("decreaseKey", &SliderKeys::decreaseKey);
    t.Field("increaseKey", &SliderKeys::increaseKey);
}

} // namespace MenuSystem
