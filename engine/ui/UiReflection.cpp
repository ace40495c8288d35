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

namespace engine {

template <>
struct StoredRecord<ColorBlock> : std::true_type {};
template <>
struct StoredRecord<Padding> : std::true_type {};

void UiReflection::RegisterAll() {
    TypeRegistry::Register<ColorBlock>("ColorBlock", [](TypeBuilder<ColorBlock>& t) {
        t.Field("normalColor", &ColorBlock::normalColor);
        t.Field("highlightedColor", &ColorBlock::highlightedColor);
        t.Field("pressedColor", &ColorBlock::pressedColor);
        t.Field("disabledColor", &ColorBlock::disabledColor);
        t.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    });
    TypeRegistry::Register<Padding>("Padding", [](TypeBuilder<Padding>& t) {
        t.Field("left", &Padding::left);
        t.Field("right", &Padding::right);
        t.Field("top", &Padding::top);
        t.Field("bottom", &Padding::bottom);
    });
    TypeRegistry::Register<Sprite>("Sprite", [](TypeBuilder<Sprite>& t) {
        t.Field("texture", &Sprite::texture);
        t.Field("rect", &Sprite::rect);
        t.Field("border", &Sprite::border);
        t.Field("pivot", &Sprite::pivot);
        t.Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
    });
    TypeRegistry::Register<RectTransform>("RectTransform", [](TypeBuilder<RectTransform>& t) {
        t.Field("anchorMin", &RectTransform::anchorMin);
        t.Field("anchorMax", &RectTransform::anchorMax);
        t.Field("pivot", &RectTransform::pivot);
        t.Field("sizeDelta", &RectTransform::sizeDelta);
        t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    });
    TypeRegistry::Register<Canvas>("Canvas", [](TypeBuilder<Canvas>& t) {
        t.Field("sortingOrder", &Canvas::sortingOrder_);
        t.Field("overrideSorting", &Canvas::overrideSorting_);
        t.Field("behindCameras", &Canvas::behindCameras_);
        t.Field("scaleMode", &Canvas::scaleMode_);
        t.Field("referenceResolution", &Canvas::referenceResolution_);
        t.Field("screenMatchMode", &Canvas::screenMatchMode_);
        t.Field("match", &Canvas::match_);
        t.Field("constantScale", &Canvas::constantScale_);
        t.EntryPointFn<bool>("SetEnabled", [](Canvas& c, bool on) { c.SetEnabled(on); });
    });
    TypeRegistry::Register<UiHitTester>("UiHitTester", [](TypeBuilder<UiHitTester>& t) {
        t.EntryPointFn<bool>("SetEnabled", [](UiHitTester& c, bool on) { c.SetEnabled(on); });
    });
    TypeRegistry::Register<CanvasGroup>("CanvasGroup", [](TypeBuilder<CanvasGroup>& t) {
        t.Field("alpha", &CanvasGroup::alpha_);
        t.Field("interactable", &CanvasGroup::interactable_);
        t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
        t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
    });
    TypeRegistry::Register<Graphic>("Graphic", [](TypeBuilder<Graphic>& t) {
        t.Field("color", &Graphic::color_);
        t.Field("raycastTarget", &Graphic::raycastTarget_);
    });
    TypeRegistry::Register<Image>("Image", [](TypeBuilder<Image>& t) {
        t.Base<Graphic>();
        t.Field("sprite", &Image::sprite_);
        t.Field("type", &Image::type_);
        t.Field("material", &Image::material_);
        t.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier_, Image::kMinPixelsPerUnitMultiplier, 1000.0f);
    });
    TypeRegistry::Register<Text>("Text", [](TypeBuilder<Text>& t) {
        t.Base<Graphic>();
        t.Field("text", &Text::text_);
        t.Field("alignment", &Text::alignment_);
        t.Field("fontSize", &Text::fontSize_, 1.0f, 1000.0f);
        t.Field("fontStyle", &Text::fontStyle_);
        t.Field("wrap", &Text::wrap_);
        t.Field("bestFit", &Text::bestFit_);
        t.Field("minFontSize", &Text::minFontSize_, 1.0f, 1000.0f);
        t.EntryPointFn<std::string>("SetText", [](Text& x, const std::string& s) { x.SetText(s); });
    });
    TypeRegistry::Register<Selectable>("Selectable", [](TypeBuilder<Selectable>& t) {
        t.Field("targetGraphic", &Selectable::targetGraphic_);
        t.Field("colors", &Selectable::colors_);
        t.Field("transition", &Selectable::transition_);
        t.Field("interactable", &Selectable::interactable_);
        t.EntryPointFn<bool>("SetInteractable", [](Selectable& s, bool on) { s.SetInteractable(on); });
    });
    TypeRegistry::Register<Button>("Button", [](TypeBuilder<Button>& t) {
        t.Base<Selectable>();
        t.Field("onClick", &Button::onClick);
    });
    TypeRegistry::Register<Toggle>("Toggle", [](TypeBuilder<Toggle>& t) {
        t.Base<Selectable>();
        t.Field("graphic", &Toggle::graphic_);
        t.Field("isOn", &Toggle::isOn_);
        t.Field("onValueChanged", &Toggle::onValueChanged);
        t.EntryPointFn<bool>("SetIsOn", [](Toggle& x, bool on) { x.SetIsOn(on); });
    });
    TypeRegistry::Register<Slider>("Slider", [](TypeBuilder<Slider>& t) {
        t.Base<Selectable>();
        t.Field("fillRect", &Slider::fillRect_);
        t.Field("handleRect", &Slider::handleRect_);
        t.Field("minValue", &Slider::minValue_);
        t.Field("maxValue", &Slider::maxValue_);
        t.Field("value", &Slider::value_);
        t.Field("wholeNumbers", &Slider::wholeNumbers_);
        t.Field("direction", &Slider::direction_);
        t.Field("onValueChanged", &Slider::onValueChanged);
        t.EntryPointFn<float>("SetValue", [](Slider& x, float v) { x.SetValue(v); });
    });
    TypeRegistry::Register<LayoutGroup>("LayoutGroup", [](TypeBuilder<LayoutGroup>& t) {
        t.Field("padding", &LayoutGroup::padding_);
        t.Field("childAlignment", &LayoutGroup::childAlignment_);
    });
    TypeRegistry::Register<GridLayoutGroup>("GridLayoutGroup", [](TypeBuilder<GridLayoutGroup>& t) {
        t.Base<LayoutGroup>();
        t.Field("startCorner", &GridLayoutGroup::startCorner_);
        t.Field("startAxis", &GridLayoutGroup::startAxis_);
        t.Field("cellSize", &GridLayoutGroup::cellSize_);
        t.Field("spacing", &GridLayoutGroup::spacing_);
        t.Field("constraint", &GridLayoutGroup::constraint_);
        t.Field("constraintCount", &GridLayoutGroup::constraintCount_, 1, 1000);
    });
    TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter", [](TypeBuilder<ContentSizeFitter>& t) {
        t.Field("horizontalFit", &ContentSizeFitter::horizontal_);
        t.Field("verticalFit", &ContentSizeFitter::vertical_);
    });
}

void RegisterUiTypes() { UiReflection::RegisterAll(); }

} // namespace engine
