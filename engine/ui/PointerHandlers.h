#pragma once
// The pointer events a component can take, by implementing the matching interface. An event goes
// to the nearest entity, from the hit graphic's entity upwards, that has an enabled component
// handling it, and to every such component there.
//
//   class AnswerBox : public engine::Selectable, public engine::IPointerClickHandler {
//       void OnPointerClick(const engine::PointerEventData& e) override { ... }
//   };
//
// A tap (click) is a press and a release over the same control. Press and release go to the
// control that took the press, wherever the pointer is by then; drags to the one under the
// press that handles drags.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& event) = 0;

protected:
    ~IPointerClickHandler() = default;
};

class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& event) = 0;

protected:
    ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEventData& event) = 0;

protected:
    ~IPointerUpHandler() = default;
};

class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(const PointerEventData& event) = 0;

protected:
    ~IPointerEnterHandler() = default;
};

class IPointerExitHandler {
public:
    virtual void OnPointerExit(const PointerEventData& event) = 0;

protected:
    ~IPointerExitHandler() = default;
};

class IBeginDragHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& event) = 0;

protected:
    ~IBeginDragHandler() = default;
};

class IDragHandler {
public:
    virtual void OnDrag(const PointerEventData& event) = 0;
    // False: the drag starts with the first movement instead of after the event system's
    // threshold (a slider follows the finger at once).
    virtual bool UsesDragThreshold() const { return true; }

protected:
    ~IDragHandler() = default;
};

class IEndDragHandler {
public:
    virtual void OnEndDrag(const PointerEventData& event) = 0;

protected:
    ~IEndDragHandler() = default;
};

} // namespace engine
