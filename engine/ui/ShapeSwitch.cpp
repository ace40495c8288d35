/*
 * Passes the shape of the nearest canvas to ApplyShape, on every enable and afterwards only when
 * it differs from applied_.
 */
#include "engine/ui/ShapeSwitch.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKinds.h"

namespace engine {

void ShapeSwitch::OnEnable() {
    Follow(true);
}

void ShapeSwitch::OnUpdate() {
    Follow(false);
}

void ShapeSwitch::Follow(bool always) {
    const Canvas* canvas = nullptr;
    for (Entity* e = &GetEntity(); e && !canvas; e = e->GetParent())
        canvas = ComponentKinds::FindCanvas(*e);
    // Without a canvas the shape counts as narrow.
    const int wide = canvas && canvas->IsWide() ? 1 : 0;
    if (!always && wide == applied_)
        return;
    // Stored first, so IsShownWide is already right inside ApplyShape.
    applied_ = wide;
    ApplyShape(wide == 1);
}

} // namespace engine
