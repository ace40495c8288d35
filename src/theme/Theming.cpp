/*
 * Puts the theme's stored types into the engine's type registry. The strings are the names data
 * files give as "type", so renaming one here breaks files already written with it.
 */
#include "src/theme/Theming.h"

#include "src/theme/Theme.h"
#include "src/theme/ThemeColor.h"
#include "src/theme/ThemeShape.h"
#include "src/theme/ThemeSize.h"
#include "src/theme/ThemeStyle.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterThemeTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Melodex::UI::ThemeColor>("Melodex.UI.ThemeColor");
    TypeRegistry::Register<Melodex::UI::ThemeSize>("Melodex.UI.ThemeSize");
    TypeRegistry::Register<Melodex::UI::ThemeShape>("Melodex.UI.ThemeShape");
    TypeRegistry::Register<Melodex::UI::Theme>("Melodex.UI.Theme");
    TypeRegistry::Register<Melodex::UI::ThemeStyle>("Melodex.UI.ThemeStyle");
}
