#pragma once
// The switch between the ordinary 3D view and AR mode: a tap flips the shared AR-mode variable
// (whose callbacks run at once) and the button shows spriteWhenToggleOn while AR mode is on, the
// sprite its image had on creation while it is off.
//
// An AR session that ends while AR mode is on (the browser ended it), or that was asked for and
// refused, turns AR mode off as a tap on the switch would: the button's onClick runs.
//
// It does not follow the variable otherwise: a change made elsewhere shows on the button after the next
// Initialize or ToggleARMode. Swapping the scene lists of the two modes is wired after the flip
// in editor data (the game manager reads the variable when it runs).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "src/shared_state/BoolVariable.h"

#include <cstdint>

namespace Melodex::UI {

class ARModeToggle : public engine::Component {
public:
    engine::Handle<BoolVariable> isInARMode;
    engine::Handle<engine::Sprite> spriteWhenToggleOn;
    engine::Handle<engine::Image> buttonImage; // the target image of this object's button, on creation
    engine::Handle<engine::Sprite> origSprite; // that image's sprite on creation

    void ToggleARMode();                      // flips isInARMode, then shows the matching sprite
    void Initialize();                        // shows the sprite for the variable's current value
    void LeaveARMode();                       // in AR mode: the whole switch, as a tap; else nothing
    void ChangeARModeSliderState(bool value); // spriteWhenToggleOn when true, origSprite when false

    static void Reflect(engine::TypeBuilder<ARModeToggle>& t);

protected:
    void OnCreate() override;
    void OnUpdate() override; // watches for the session's end

private:
    uint64_t sessionsEndedSeen_ = 0; // the AR session's count of ended sessions
};

} // namespace Melodex::UI
