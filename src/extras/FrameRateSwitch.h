#pragma once
// Shows the frame counter while the shared "Show frame rate" setting is on, and lets a key (F3)
// turn the setting on and off from any screen: the key changes the variable, so the settings'
// switch shows it and the preferences keep it. The counter is an entity of the same scene, made
// active while the setting is on and inactive otherwise (its refreshes stop with it).
//
// Stored fields (scene files): showFrameRate (a BoolVariable asset), counter (an entity of the
// same scene), key (a key's name, see engine/input/Key.h; default "F3").
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/shared_state/BoolVariable.h"

#include <optional>
#include <string>

namespace engine {
class Entity;
}

class FrameRateSwitch : public engine::Component {
public:
    engine::Handle<BoolVariable> showFrameRate;
    engine::Handle<engine::Entity> counter;
    std::string key = "F3";

    static void Reflect(engine::TypeBuilder<FrameRateSwitch>& t) {
        t.Field("showFrameRate", &FrameRateSwitch::showFrameRate);
        t.Field("counter", &FrameRateSwitch::counter);
        t.Field("key", &FrameRateSwitch::key);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void Show(bool shown);
    std::optional<engine::Key> key_;
};
