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
#include "engine/reflection/TypeBuilder.h"
#include "src/theme/ThemeColor.h"
#include "src/theme/ThemeShape.h"
#include "src/theme/ThemeSize.h"

#include <string>
#include <string_view>
#include <vector>

namespace Melodex::UI {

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

    static constexpr float kMinFontSize = 1.0f, kMaxFontSize = 1000.0f, kDefaultFontSize = 36.0f;
    static constexpr float kMaxSpacing = 4096.0f; // either way; a spacing out of range becomes 0

    // Checks every size against its range: one out of it is an error naming the file and the
    // entry, and the entry takes its default.
    // A shape without its sprite is one whose picture failed to load (said then, once).
    void OnAfterLoad() override;
    bool LostShapes() const { return lostShapes_; } // some shape's picture failed: its list was cut there

    static void Reflect(engine::TypeBuilder<Theme>& t);

private:
    bool lostShapes_ = false;
};

} // namespace Melodex::UI
