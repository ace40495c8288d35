#pragma once
// Two keys that move a slider, for players at a keyboard: each press of the decrease or increase
// key (Left and Right unless set) moves it by `step` of its range, as a drag would (its
// onValueChanged runs), while a tap could reach it (KeyShortcut::IsReachable).
//
// Stored fields (scene files): slider (a Slider of the same scene; default: the one on its own
// entity), step (a share of the range, default 0.1), decreaseKey, increaseKey (key names).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Slider.h"

#include <optional>
#include <string>

namespace MenuSystem {

class SliderKeys : public engine::Component {
public:
    engine::Handle<engine::Slider> slider;
    float step = 0.1f;
    std::string decreaseKey = "Left";
    std::string increaseKey = "Right";

    static void Reflect(engine::TypeBuilder<SliderKeys>& t);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::optional<engine::Key> decrease_, increase_;
};

} // namespace MenuSystem
