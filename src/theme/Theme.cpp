/*
 * Finds theme entries by name and repairs sizes once the asset is loaded. The finders share one
 * linear search, so the first of two entries with the same name wins. The pointer they return
 * points into the theme's own vector, so it must not be kept across a change to that list.
 */
#include "src/theme/Theme.h"

#include "engine/core/Log.h"
#include "engine/reflection/FieldReaders.h"

#include <algorithm>

namespace Melodex::UI {
namespace {
template <class T>
const T* Named(const std::vector<T>& list, std::string_view name) {
    const auto it = std::find_if(list.begin(), list.end(), [name](const T& e) { return e.name == name; });
    return it == list.end() ? nullptr : &*it;
}
} // namespace

const ThemeColor* Theme::FindColor(std::string_view name) const { return Named(colors, name); }
const ThemeSize* Theme::FindFontSize(std::string_view name) const { return Named(fontSizes, name); }
const ThemeSize* Theme::FindSpacing(std::string_view name) const { return Named(spacings, name); }
const ThemeShape* Theme::FindShape(std::string_view name) const { return Named(shapes, name); }

void Theme::OnAfterLoad() {
    const auto check = [this](std::vector<ThemeSize>& sizes, const char* field, float low, float high, float fallback) {
        for (ThemeSize& size : sizes) {
            if (size.value >= low && size.value <= high) // (a NaN is neither)
                continue;
            engine::Log::Error(GetPath() + ": field '" + field + "': '" + size.name + "': " +
                                   engine::reflection_detail::OutOfRange(size.value, low, high),
                               this);
            size.value = fallback;
        }
    };
    check(fontSizes, "fontSizes", kMinFontSize, kMaxFontSize, kDefaultFontSize);
    // Spacings may be negative: -24 stays, while -5000 is logged and becomes 0.
    check(spacings, "spacings", -kMaxSpacing, kMaxSpacing, 0.0f);
    // Worked out afresh on each load, and false for an empty list. ThemeStyle::Missing reads it to
    // stay quiet about shapes lost this way.
    lostShapes_ = std::any_of(shapes.begin(), shapes.end(), [](const ThemeShape& s) { return !s.sprite; });
}

void Theme::Reflect(engine::TypeBuilder<Theme>& t) {
    t.Field("colors", &Theme::colors);
    t.Field("fontSizes", &Theme::fontSizes);
    t.Field("spacings", &Theme::spacings);
    t.Field("shapes", &Theme::shapes);
}

} // namespace Melodex::UI
