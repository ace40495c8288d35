#include "theme/Theming.h"

#include "theme/Theme.h"
#include "theme/ThemeColor.h"
#include "theme/ThemeShape.h"
#include "theme/ThemeSize.h"
#include "theme/ThemeStyle.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterThemeTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Melodex::UI::ThemeColor>("Melodex.UI.ThemeColor");
    TypeRegistry::Register<Melodex::UI::ThemeSize>("Melodex.UI.ThemeSize");
    TypeRegistry::Register<Melodex::UI::ThemeShape>("Melodex.UI.ThemeShape");
    TypeRegistry::Register<Melodex::UI::Theme>("Melodex.UI.Theme");
    TypeRegistry::Register<Melodex::UI::ThemeStyle>("Melodex.UI.ThemeStyle");
}
