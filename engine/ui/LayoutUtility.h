#pragma once
// The layout sizes of an element: the largest that its enabled layout elements (images, labels,
// layout groups) report. Minimum and preferred default to 0, flexible to 0 when none reports one.
namespace engine {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis); // at least the minimum
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

} // namespace engine
