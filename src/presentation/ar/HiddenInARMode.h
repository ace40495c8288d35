#pragma once
// Keeps a canvas out of the way of the camera image: the canvas on this scene object is drawn
// only while AR mode is off. The menus' scrolling background carries one, so that in AR mode the
// screens stand over what the device's camera sees. Follows the variable from enabling on.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "shared_state/BoolVariable.h"

namespace Melodex::UI {

class HiddenInARMode : public engine::Component {
public:
    engine::Handle<BoolVariable> isInARMode;

    void OnARMode(bool value); // the canvas off while true

    static void Reflect(engine::TypeBuilder<HiddenInARMode>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Melodex::UI
