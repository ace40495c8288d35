#pragma once
// The roles a component can play in the layout passes (see LayoutSystem):
//   ILayoutElement       reports minimum, preferred and flexible sizes (after its calculate step)
//   ILayoutController    sets sizes and positions: its own or its children's
//   ILayoutSelfController  a controller of its own rect (runs before the entity's other controllers)
//   ILayoutGroup         a controller of its children's rects
// Axis 0 is horizontal, 1 vertical. Every horizontal step of a frame runs before every vertical one.

namespace engine {

class ILayoutElement {
public:
    virtual void CalculateLayoutInputHorizontal() = 0; // children's inputs are ready
    virtual void CalculateLayoutInputVertical() = 0;   // widths are final
    virtual float GetMinSize(int axis) const = 0;
    virtual float GetPreferredSize(int axis) const = 0;
    virtual float GetFlexibleSize(int axis) const = 0; // -1: none

protected:
    ~ILayoutElement() = default;
};

class ILayoutController {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

protected:
    ~ILayoutController() = default;
};

class ILayoutSelfController : public ILayoutController {
protected:
    ~ILayoutSelfController() = default;
};

class ILayoutGroup : public ILayoutController {
protected:
    ~ILayoutGroup() = default;
};

} // namespace engine
