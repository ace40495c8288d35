#pragma once
// The names by which scene files give the UI's enumerations ("MiddleCenter", "Sliced",
// "FixedColumnCount"...). Every file that declares a field of one of these types includes this,
// so that every reader of such a field reads the same names.
#include "engine/reflection/FieldReaders.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {

template <>
struct EnumNames<Alignment> {
    static constexpr const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                            "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
};
template <>
struct EnumNames<FontStyle> {
    static constexpr const char* names[] = {"Normal", "Bold"};
};
template <>
struct EnumNames<Canvas::ScaleMode> {
    static constexpr const char* names[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
};
template <>
struct EnumNames<Canvas::ScreenMatchMode> {
    static constexpr const char* names[] = {"MatchWidthOrHeight", "Expand", "Shrink"};
};
template <>
struct EnumNames<Image::Type> {
    static constexpr const char* names[] = {"Simple", "Sliced"};
};
template <>
struct EnumNames<Selectable::Transition> {
    static constexpr const char* names[] = {"None", "ColorTint"};
};
template <>
struct EnumNames<Slider::Direction> {
    static constexpr const char* names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};
template <>
struct EnumNames<GridLayoutGroup::Corner> {
    static constexpr const char* names[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
};
template <>
struct EnumNames<GridLayoutGroup::Axis> {
    static constexpr const char* names[] = {"Horizontal", "Vertical"};
};
template <>
struct EnumNames<GridLayoutGroup::Constraint> {
    static constexpr const char* names[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
};
template <>
struct EnumNames<ContentSizeFitter::FitMode> {
    static constexpr const char* names[] = {"Unconstrained", "MinSize", "PreferredSize"};
};

} // namespace engine
