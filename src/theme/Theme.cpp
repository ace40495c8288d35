/*
 * Looks up theme entries by name and lists the fields a stored theme fills.
 */
#include "theme/Theme.h"

#include <algorithm>

namespace Melodex::UI {
namespace {
// Linear search with an exact, case-sensitive match; if a name occurs twice, the first entry wins.
template <class T>
const T* Named(const std::vector<T>& list, std::string_view name) {
    const auto it = std::find_if(list.begin(), list.end(), [name](const T& e) { return e.name == name; });
    // Points into the vector, so adding or removing entries can invalidate it.
    return it == list.end() ? nullptr : &*it;
}
} // namespace

const ThemeColor* Theme::FindColor(std::string_view name) const { return Named(colors, name); }
const ThemeSize* Theme::FindFontSize(std::string_view name) const { return Named(fontSizes, name); }
const ThemeSize* Theme::FindSpacing(std::string_view name) const { return Named(spacings, name); }
const ThemeShape* Theme::FindShape(std::string_view name) const { return Named(shapes, name); }

void Theme::Reflect(engine::TypeBuilder<Theme>& t) {
    t.Field("colors", &Theme::colors);
    t.Field("fontSizes", &Theme::fontSizes);
    t.Field("spacings", &Theme::spacings);
    t.Field("shapes", &Theme::shapes);
}

} // namespace Melodex::UI
