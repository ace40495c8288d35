#pragma once
// One shape of a Theme: a nine-sliced sprite and the corner radius the screens show it with.
#include "engine/reflection/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace Melodex::UI {

struct ThemeShape {
    std::string name;
    engine::Handle<engine::Sprite> sprite;
    float radius = 0.0f;        // canvas units, as shown; 0: as painted
    float paintedRadius = 0.0f; // the sprite's own, in its pixels
    // The image's pixels-per-unit multiplier that draws the corners at `radius`.
    float PixelsPerUnitMultiplier() const;
    static void Reflect(engine::TypeBuilder<ThemeShape>& t) {
        t.Field("name", &ThemeShape::name);
        t.Field("sprite", &ThemeShape::sprite);
        t.Field("radius", &ThemeShape::radius);
        t.Field("paintedRadius", &ThemeShape::paintedRadius);
    }
};

} // namespace Melodex::UI
