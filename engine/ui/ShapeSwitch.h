#pragma once
// The base of components that give a UI element a second look for wide screens: it watches the
// shape of its root canvas (Canvas::IsWide) and calls ApplyShape when the element is enabled and
// whenever the shape changes afterwards (a window resized, a phone turned), in the frame's update
// phase, so the layout phase of that frame already sees the new values.
//
//   class WideThing : public engine::ShapeSwitch {
//       void ApplyShape(bool wide) override { ... }   // once per change; also on the first enable
//   };
//
// Does not: animate between the shapes, or know anything of a particular screen.
#include "engine/core/Component.h"

namespace engine {

class ShapeSwitch : public Component {
public:
    bool IsShownWide() const { return applied_ == 1; } // the shape applied last

protected:
    virtual void ApplyShape(bool wide) = 0;

    void OnEnable() override;
    void OnUpdate() override;

private:
    void Follow(bool always);
    int applied_ = -1; // -1 none yet, 0 narrow, 1 wide
};

} // namespace engine
