#include "src/theme/ThemeStyle.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Padding.h"
#include "engine/ui/Text.h"

namespace Melodex::UI {

void ThemeStyle::Missing(const char* what, const std::string& name) const {
    const Theme* t = theme.Get();
    // A theme whose list of shapes was cut short by a picture that failed to load said so once
    // (its load's error): not again for every style that names a shape it lost.
    if (t && std::string_view(what) == "shape" && t->LostShapes())
        return;
    engine::Log::Error("ThemeStyle on '" + GetEntity().GetName() + "': theme '" + (t ? t->GetName() : "(none)") +
                           "' has no " + what + " '" + name + "'",
                       this);
}

void ThemeStyle::Apply() {
    const Theme* t = theme.Get();
    if (!t) {
        // A theme named but not loaded was said once already, by its own load: a damaged theme is
        // one error, not one for each of the hundreds of styles that use it.
        if (!themeNamed &&
            (!color.empty() || !fontSize.empty() || !shape.empty() || !spacing.empty() || !padding.empty()))
            engine::Log::Error("ThemeStyle on '" + GetEntity().GetName() + "' has no theme", this);
        return;
    }
    engine::Entity& e = GetEntity();
    if (!color.empty()) {
        if (const ThemeColor* c = t->FindColor(color)) {
            if (auto* graphic = e.GetComponent<engine::Graphic>())
                graphic->SetColor(c->color);
        } else {
            Missing("color", color);
        }
    }
    if (!fontSize.empty()) {
        if (const ThemeSize* s = t->FindFontSize(fontSize)) {
            if (auto* label = e.GetComponent<engine::Text>())
                label->SetFontSize(s->value);
        } else {
            Missing("font size", fontSize);
        }
    }
    if (!shape.empty()) {
        if (const ThemeShape* s = t->FindShape(shape)) {
            if (auto* image = e.GetComponent<engine::Image>()) {
                image->SetSprite(s->sprite);
                image->SetType(engine::Image::Type::Sliced);
                image->SetPixelsPerUnitMultiplier(s->PixelsPerUnitMultiplier());
            }
        } else {
            Missing("shape", shape);
        }
    }
    if (!spacing.empty()) {
        if (const ThemeSize* s = t->FindSpacing(spacing)) {
            if (auto* grid = e.GetComponent<engine::GridLayoutGroup>())
                grid->SetSpacing({s->value, s->value});
        } else {
            Missing("spacing", spacing);
        }
    }
    if (!padding.empty()) {
        if (const ThemeSize* s = t->FindSpacing(padding)) {
            if (auto* group = e.GetComponent<engine::LayoutGroup>()) {
                engine::Padding p;
                p.left = p.right = p.top = p.bottom = static_cast<int>(s->value);
                group->SetPadding(p);
            }
        } else {
            Missing("spacing", padding);
        }
    }
}

void ThemeStyle::Reflect(engine::TypeBuilder<ThemeStyle>& t) {
    t.FieldFn("theme", [](ThemeStyle& self, const engine::Json& value, engine::LoadContext& ctx) {
        self.themeNamed = true;
        engine::ReadValue(self.theme, value, ctx);
    });
    t.Field("color", &ThemeStyle::color);
    t.Field("fontSize", &ThemeStyle::fontSize);
    t.Field("shape", &ThemeStyle::shape);
    t.Field("spacing", &ThemeStyle::spacing);
    t.Field("padding", &ThemeStyle::padding);
    t.EntryPoint("Apply", &ThemeStyle::Apply);
}

} // namespace Melodex::UI
