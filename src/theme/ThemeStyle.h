#pragma once
// Dresses its own entity from the theme when it is created: the colour of its graphic (an image
// or a label), the size of its label, the shape of its image (sprite, nine-slicing and corner
// size), the spacing and padding of its layout group. Each field names an entry of the theme;
// empty fields leave that part as authored.
//
//   {"type": "Melodex.UI.ThemeStyle", "fields": {"theme": "ui/Theme.asset.json",
//       "color": "primary", "shape": "button"}}
//
// A name the theme does not have is logged as an error naming the entity, the theme and the
// name, and that part stays as authored.
//
// Stored fields (scene files): theme (asset), color, fontSize, shape, spacing, padding.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/theme/Theme.h"

#include <string>

namespace Melodex::UI {

class ThemeStyle : public engine::Component {
public:
    engine::Handle<Theme> theme;
    bool themeNamed = false; // its file names a theme (which may have failed to load, and said so)
    std::string color;
    std::string fontSize;
    std::string shape;
    std::string spacing; // both axes of a grid's spacing
    std::string padding; // all four sides of a layout group's padding

    void Apply(); // what creation does; again after the theme changed

    static void Reflect(engine::TypeBuilder<ThemeStyle>& t);

protected:
    void OnCreate() override { Apply(); }

private:
    void Missing(const char* what, const std::string& name) const;
};

} // namespace Melodex::UI
