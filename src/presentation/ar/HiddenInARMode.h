#pragma once
// Keeps a canvas out of the way of the camera image: the canvas on this scene object is not drawn
// while AR mode is on and the screen that shows the AR view (whileShown, a screen's canvas) is
// shown; without whileShown, while AR mode is on. The menus' scrolling background carries one
// for the quiz screen, so that in AR mode the quiz stands over what the device's camera sees
// while every other screen keeps its background. Follows the variable from enabling on and the
// screen every frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "src/shared_state/BoolVariable.h"

namespace Melodex::UI {

class HiddenInARMode : public engine::Component {
public:
    engine::Handle<BoolVariable> isInARMode;
    engine::Handle<engine::Canvas> whileShown;

    void OnARMode(bool value); // the canvas off while true (and the screen is shown)

    static void Reflect(engine::TypeBuilder<HiddenInARMode>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
};

} // namespace Melodex::UI
