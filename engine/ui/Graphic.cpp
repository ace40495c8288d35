/*
 * Works out the colour a UI graphic is drawn with and finds the rect and canvas it belongs to,
 * both through its entity.
 */
#include "engine/ui/Graphic.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/UiEnumNames.h"

#include "engine/core/Entity.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentKinds.h"

#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec4 Graphic::GetDrawColor(float groupAlpha) const {
    glm::vec4 c = color_ * tint_;
    // With colour alpha 0.8, tint alpha 1, fade 0.5 and group alpha 0.5, the result is 0.2.
    c.a *= fadeAlpha_ * groupAlpha;
    return c;
}

glm::vec4 Graphic::GetFinalColor() const {
    return GetDrawColor(CanvasGroup::EffectiveAlpha(GetEntity()));
}

RectTransform* Graphic::GetRectTransform() const {
    return ComponentKinds::FindRect(GetEntity());
}

Canvas* Graphic::GetCanvas() const {
    const RectTransform* rt = GetRectTransform();
    return rt ? rt->GetCanvas() : nullptr;
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    // Tint and fade alpha are not registered; they are driven at run time.
    t.Field("color", &Graphic::color_);
    t.Field("raycastTarget", &Graphic::raycastTarget_);
}

} // namespace engine
