#pragma once
// One named size of a Theme: a font size or a spacing, in canvas units.
#include "engine/reflection/TypeBuilder.h"

#include <string>

namespace Melodex::UI {

struct ThemeSize {
    std::string name;
    float value = 0.0f; // canvas units
    static void Reflect(engine::TypeBuilder<ThemeSize>& t) {
        t.Field("name", &ThemeSize::name);
        t.Field("value", &ThemeSize::value);
    }
};

} // namespace Melodex::UI
