#pragma once
// The look of every screen in one small data asset: a palette of named colours, named font sizes,
// named spacings and named shapes (a nine-sliced sprite with the radius its corners are drawn
// at). Scenes never spell a colour or a size out: their ThemeStyle components name them.
//
//   {"type": "Melodex.UI.Theme", "fields": {
//       "colors": [{"name": "primary", "color": [0.36, 0.33, 0.85, 1]}],
//       "fontSizes": [{"name": "button", "value": 52}],
//       "spacings": [{"name": "gap", "value": 24}],
//       "shapes": [{"name": "button", "sprite": "icons/ui.atlas.json#Button", "radius": 40,
//                   "paintedRadius": 24}]}}
//
// A shape's paintedRadius is the corner radius its sprite was painted with (pixels at 100 pixels
// per unit, as the UI image tool draws them); radius is the one the screens show (canvas units).
#include "engine/core/DataAsset.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Sprite.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Melodex::UI {

struct ThemeColor {
    std::string name;
    glm::vec4 color{1.0f};
    static void Reflect(engine::TypeBuilder<ThemeColor>& t) {
        t.Field("name", &ThemeColor::name);
        t.Field("color", &ThemeColor::color);
    }
};

struct ThemeSize {
    std::string name;
    float value = 0.0f; // canvas units
    static void Reflect(engine::TypeBuilder<ThemeSize>& t) {
        t.Field("name", &ThemeSize::name);
        t.Field("value", &ThemeSize::value);
    }
};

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

class Theme : public engine::DataAsset {
public:
    std::vector<ThemeColor> colors;
    std::vector<ThemeSize> fontSizes;
    std::vector<ThemeSize> spacings;
    std::vector<ThemeShape> shapes;

    // The entry of that name, or nullptr.
    const ThemeColor* FindColor(std::string_view name) const;
    const ThemeSize* FindFontSize(std::string_view name) const;
    const ThemeSize* FindSpacing(std::string_view name) const;
    const ThemeShape* FindShape(std::string_view name) const;

    static void Reflect(engine::TypeBuilder<Theme>& t);
};

} // namespace Melodex::UI
