/*
 * Enters the UI's stored types in the type registry, each under the string given beside it,
 * through one static method that a free function forwards to.
 */
#include "engine/ui/UiReflection.h"

#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Padding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEnumNames.h"
#include "engine/ui/UiHitTester.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/WideGrid.h"
#include "engine/ui/WideRect.h"

namespace engine {

void UiReflection::RegisterAll() {
    // The strings are the names scene files use, so changing one breaks the scenes that already
    // contain it.
    TypeRegistry::Register<ColorBlock>("ColorBlock");
    TypeRegistry::Register<Padding>("Padding");
    TypeRegistry::Register<Sprite>("Sprite");
    TypeRegistry::Register<RectTransform>("RectTransform");
    TypeRegistry::Register<Canvas>("Canvas");
    TypeRegistry::Register<UiHitTester>("UiHitTester");
    TypeRegistry::Register<CanvasGroup>("CanvasGroup");
    // Registered ahead of Text, which derives from it; likewise Selectable comes before Toggle,
    // whose Reflect names it as its base. Keep a base above its derived types when adding one.
    TypeRegistry::Register<Graphic>("Graphic");
    TypeRegistry::Register<Image>("Image");
    TypeRegistry::Register<Text>("Text");
    TypeRegistry::Register<Selectable>("Selectable");
    TypeRegistry::Register<Button>("Button");
    TypeRegistry::Register<Toggle>("Toggle");
    TypeRegistry::Register<Slider>("Slider");
    TypeRegistry::Register<LayoutGroup>("LayoutGroup");
    TypeRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    TypeRegistry::Register<WideRect>("WideRect");
    TypeRegistry::Register<WideGrid>("WideGrid");
}

// Declared in UiTypes.h, so start-up code can call it without including the UiReflection class.
void RegisterUiTypes() { UiReflection::RegisterAll(); }

} // namespace engine
