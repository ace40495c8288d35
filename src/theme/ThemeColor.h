#pragma once
// One colour of a Theme's palette, by name.
#include "engine/reflection/TypeBuilder.h"

#include <glm/vec4.hpp>

#include <string>

namespace Melodex::UI {

struct ThemeColor {
    std::string name;
    glm::vec4 color{1.0f};
    static void Reflect(engine::TypeBuilder<ThemeColor>& t) {
        t.Field("name", &ThemeColor::name);
        t.Field("color", &ThemeColor::color);
    }
};

} // namespace Melodex::UI
