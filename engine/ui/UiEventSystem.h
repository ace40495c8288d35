#pragma once
// Turns the pointers of each frame into UI events, in the frame's input phase: it samples the
// pointer input, hit-tests every pointer against the canvases (front-most wins: the highest
// sorting order, then the graphic drawn last) and tells the handlers (see PointerHandlers.h):
//
//   press     enter, then down, to the control under the pointer
//   move      exit/enter as the control under it changes; begin-drag and drag to the control that
//             handles drags under the press (after the drag threshold, unless it wants none)
//   release   up to the pressed control, then a click when the pointer is over the same control
//             it came down on, then end-drag, then exit
//
// Not hit: graphics of disabled canvases or of canvases whose hit-tester is off, graphics that
// are not raycast targets, inactive or disabled ones, and those below a canvas group that blocks
// nothing. Non-interactable selectable controls take no clicks. A handler that throws is logged
// and the others still run.
//
//   auto& events = world.GetService<engine::UiEventSystem>();
//   events.SetPointerInput(&devicePointers);
//   if (events.IsPointerOverUi(touch.id)) return;   // the touch belongs to the UI
#include "engine/core/Handle.h"
#include "engine/core/WorldService.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Canvas;
class Entity;
class Graphic;
class PointerInput;
struct Pointer;
struct PointerEventData;

struct UiRaycastHit {
    Graphic* graphic = nullptr; // the front-most graphic under the point
    const Canvas* canvas = nullptr;
    Rect screenRect;
};

class UiEventSystem final : public WorldService {
public:
    explicit UiEventSystem(World& world);
    ~UiEventSystem() override;

    void SetPointerInput(PointerInput* input); // not owned; nullptr: no pointers
    PointerInput* GetPointerInput() const { return input_; }

    // Whether the pointer's position this frame is over a graphic that pointer events hit.
    bool IsPointerOverUi(int pointerId) const;
    bool IsPointerOverUi() const; // any pointer of this frame
    // The front-most graphic that pointer events would hit at a screen point.
    bool Raycast(glm::vec2 screenPoint, UiRaycastHit& hit);

    float GetDragThreshold() const { return dragThreshold_; } // pixels; 10 by default
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    void RunPhase(FramePhase phase) override;
    void ProcessPointers(); // what the input phase runs: sample, hit-test, deliver

private:
    struct PointerState {
        int id = 0;
        bool seen = false;
        bool ended = false;
        bool dragging = false;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        Handle<Entity> hovered;
        Handle<Entity> pressed;
        Handle<Entity> clickTarget;
        Handle<Entity> dragTarget;
    };
    struct OverUi {
        int id;
        bool over;
    };

    PointerState& StateFor(int id);
    void HandlePointer(PointerState& state, const Pointer& pointer);
    void UpdateHover(PointerState& state, Entity* hit, PointerEventData& data);
    void HandleDrag(PointerState& state, PointerEventData& data);
    void Finish(PointerState& state, PointerEventData& data, bool released, Entity* hit);

    PointerInput* input_ = nullptr;
    float dragThreshold_ = 10.0f;
    std::vector<PointerState> states_;
    std::vector<OverUi> overUi_;
};

} // namespace engine
