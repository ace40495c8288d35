/*
 * Turns sampled pointers into calls on the handlers of UI entities. In the input phase
 * ProcessPointers raycasts each pointer and HandlePointer then acts by phase: it starts a press,
 * updates hover, drags or finishes. What must outlast a frame sits in one PointerState per pointer
 * id, with entities held as handles since handlers may destroy them. Handlers are searched from
 * the hit entity upwards, and Deliver calls the enabled ones on the entity found. A state is
 * erased in the frame its pointer ends or is no longer reported.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ComponentKinds.h"

#include "engine/input/PointerInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTreeWalker.h"

#include <exception>
#include <string>
#include <type_traits>

namespace engine {
namespace {

// Maps a handler interface to its kind bit at compile time. The last branch takes whatever is not
// listed, so a new interface needs its own branch or it would be looked up as an end-drag handler.
template <class I> constexpr uint32_t KindOf() {
    using K = ComponentKinds;
    if constexpr (std::is_same_v<I, IPointerClickHandler>)
        return K::PointerClickKind;
    else if constexpr (std::is_same_v<I, IPointerDownHandler>)
        return K::PointerDownKind;
    else if constexpr (std::is_same_v<I, IPointerUpHandler>)
        return K::PointerUpKind;
    else if constexpr (std::is_same_v<I, IPointerEnterHandler>)
        return K::PointerEnterKind;
    else if constexpr (std::is_same_v<I, IPointerExitHandler>)
        return K::PointerExitKind;
    else if constexpr (std::is_same_v<I, IBeginDragHandler>)
        return K::BeginDragKind;
    else if constexpr (std::is_same_v<I, IDragHandler>)
        return K::DragKind;
    else
        return K::EndDragKind;
}

// The nearest entity, from `from` upwards, with an enabled component implementing I.
template <class I> Entity* FindHandlerEntity(Entity* from) {
    for (Entity* e = from; e; e = e->GetParent())
        for (const auto& c : e->GetComponents())
            if (ComponentKinds::Is(*c, KindOf<I>()) && c->IsActiveAndEnabled())
                return e;
    return nullptr;
}

// The first enabled drag handler on the entity answers for the others; with none enabled the
// threshold applies.
bool WantsDragThreshold(Entity* target) {
    for (const auto& c : target->GetComponents())
        if (ComponentKinds::Is(*c, ComponentKinds::DragKind) && c->IsActiveAndEnabled())
            return dynamic_cast<IDragHandler*>(c.get())->UsesDragThreshold();
    return true;
}

// Calls every enabled handler I on the entity. The list is walked by index: a handler may add
// components, or destroy the entity (its components then read as disabled).
template <class I, class F> void Deliver(Entity* target, const char* what, F&& call) {
    if (!target)
        return;
    const auto& components = target->GetComponents();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!ComponentKinds::Is(*c, KindOf<I>()) || !c->IsActiveAndEnabled())
            continue;
        auto* handler = dynamic_cast<I*>(c);
        try {
            call(*handler, *c);
        } catch (const std::exception& e) {
            Log::Error(std::string(what) + " of " + c->GetName() + " failed: " + e.what(), c);
        }
    }
}

// Holds one hit, which each further match overwrites, so it is final only after the whole canvas
// is walked. hit.graphic stays null when nothing matched.
class HitFinder final : public UiTreeWalker::Visitor {
public:
    explicit HitFinder(glm::vec2 point) : point_(point) {}
    void Visit(const UiTreeWalker::Entry& e) override {
        if (e.hitTestable && e.screenRect.Contains(point_)) { // later entries are in front
            hit.graphic = e.graphic;
            hit.canvas = e.canvas;
            hit.screenRect = e.screenRect;
        }
    }
    UiRaycastHit hit;

private:
    glm::vec2 point_;
};

} // namespace

UiEventSystem::UiEventSystem(World& world) : WorldService(world) {
    states_.reserve(10);
    overUi_.reserve(10);
    world.Subscribe(FramePhase::Input, this);
}

UiEventSystem::~UiEventSystem() {
    GetWorld().Unsubscribe(this);
}

// Drops the states too, so that an id the new source shares with the old one does not inherit its
// press or hover. No up or exit is sent for them.
void UiEventSystem::SetPointerInput(PointerInput* input) {
    input_ = input;
    states_.clear();
    overUi_.clear();
}

// Answers from hits recorded while the pointers are processed; a handler that asks about a pointer
// whose turn has not come yet gets false.
bool UiEventSystem::IsPointerOverUi(int pointerId) const {
    for (const OverUi& o : overUi_)
        if (o.id == pointerId)
            return o.over;
    return false;
}

bool UiEventSystem::IsPointerOverUi() const {
    for (const OverUi& o : overUi_)
        if (o.over)
            return true;
    return false;
}

bool UiEventSystem::Raycast(glm::vec2 screenPoint, UiRaycastHit& hit) {
    const std::vector<Canvas*>& canvases = GetWorld().GetService<CanvasSystem>().GetCanvasesInDrawOrder();
    // Draw order puts the front canvas last, so the search runs backwards and stops at the first
    // hit. The unsigned index is tested before it is decremented: with three canvases the body
    // sees 2, 1, 0.
    for (std::size_t i = canvases.size(); i-- > 0;) {
        HitFinder finder(screenPoint);
        UiTreeWalker::Walk(*canvases[i], finder);
        if (finder.hit.graphic) {
            hit = finder.hit;
            return true;
        }
    }
    hit = {};
    return false;
}

void UiEventSystem::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Input)
        ProcessPointers();
}

// Finds the state of an id or adds a fresh one. The reference holds only until states_ next grows
// or shrinks, so use it for one pointer and do not keep it.
UiEventSystem::PointerState& UiEventSystem::StateFor(int id) {
    for (PointerState& s : states_)
        if (s.id == id)
            return s;
    states_.push_back({});
    states_.back().id = id;
    return states_.back();
}

void UiEventSystem::ProcessPointers() {
    overUi_.clear();
    if (!input_) {
        states_.clear();
        return;
    }
    input_->Sample();
    for (PointerState& s : states_)
        s.seen = false;
    for (int i = 0; i < input_->GetPointerCount(); ++i) {
        const Pointer pointer = input_->GetPointer(i); // a copy: handlers may touch the input
        HandlePointer(StateFor(pointer.id), pointer);
    }
    // A pointer that vanished without ending (a lost device) is cancelled.
    for (std::size_t i = 0; i < states_.size();) {
        PointerState& s = states_[i];
        if (s.seen && !s.ended) {
            ++i;
            continue;
        }
        // An unreported pointer has no event of its own, so one is built from its stored state.
        // With released false and no hit entity, Finish cannot send a click. An ended pointer
        // skips this because HandlePointer has already finished it.
        if (!s.seen) {
            PointerEventData data;
            data.pointerId = s.id;
            data.position = s.position;
            data.pressPosition = s.pressPosition;
            data.pressed = s.pressed;
            Finish(s, data, false, nullptr);
        }
        // The next state slides into slot i, so i must not advance here.
        states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void UiEventSystem::HandlePointer(PointerState& state, const Pointer& pointer) {
    state.seen = true;
    state.position = pointer.position;
    UiRaycastHit hit;
    const bool over = Raycast(pointer.position, hit);
    overUi_.push_back({pointer.id, over});
    Entity* hitEntity = over ? &hit.graphic->GetEntity() : nullptr;

    PointerEventData data;
    data.pointerId = pointer.id;
    data.position = pointer.position;
    data.delta = pointer.delta;
    data.hit = hitEntity;

    switch (pointer.phase) {
    case PointerPhase::Began: {
        state.ended = false;
        UpdateHover(state, hitEntity, data);
        state.pressPosition = pointer.position;
        // The searches climb separately and may stop at different entities: with a down handler on
        // an icon inside a clickable button, the icon becomes pressed and the button clickTarget.
        // Without a down handler the click entity counts as pressed, so it can still receive up.
        Entity* down = FindHandlerEntity<IPointerDownHandler>(hitEntity);
        Entity* click = FindHandlerEntity<IPointerClickHandler>(hitEntity);
        state.pressed = down ? down : click;
        state.clickTarget = click;
        // Chosen at the press and kept until Finish, wherever the pointer moves.
        state.dragTarget = FindHandlerEntity<IDragHandler>(hitEntity);
        state.dragging = false;
        data.pressPosition = state.pressPosition;
        data.pressed = state.pressed;
        Deliver<IPointerDownHandler>(down, "OnPointerDown",
                                     [&](IPointerDownHandler& h, Component&) { h.OnPointerDown(data); });
        break;
    }
    case PointerPhase::Moved:
    case PointerPhase::Stationary:
        data.pressPosition = state.pressPosition;
        data.pressed = state.pressed;
        UpdateHover(state, hitEntity, data);
        if (pointer.phase == PointerPhase::Moved)
            HandleDrag(state, data);
        break;
    case PointerPhase::Ended:
    case PointerPhase::Canceled:
        data.pressPosition = state.pressPosition;
        data.pressed = state.pressed;
        if (pointer.delta != glm::vec2(0.0f))
            HandleDrag(state, data); // the last stretch of the movement
        Finish(state, data, pointer.phase == PointerPhase::Ended, hitEntity);
        state.ended = true; // removed after this frame's pointers
        break;
    }
}

// Hover is kept per pointer, so two fingers on one control send it two enters. Entities are found
// by their enter handler; one that has only an exit handler is not told.
void UiEventSystem::UpdateHover(PointerState& state, Entity* hit, PointerEventData& data) {
    Entity* now = FindHandlerEntity<IPointerEnterHandler>(hit);
    Entity* before = state.hovered.Get();
    if (now == before)
        return;
    state.hovered = now;
    Deliver<IPointerExitHandler>(before, "OnPointerExit",
                                 [&](IPointerExitHandler& h, Component&) { h.OnPointerExit(data); });
    Deliver<IPointerEnterHandler>(now, "OnPointerEnter",
                                  [&](IPointerEnterHandler& h, Component&) { h.OnPointerEnter(data); });
}

void UiEventSystem::HandleDrag(PointerState& state, PointerEventData& data) {
    Entity* target = state.dragTarget.Get();
    if (!target)
        return;
    if (!state.dragging) {
        // Measured from the press, not the last frame, so slow movement adds up. Squares are
        // compared: at a threshold of 10, a move of (6, 7) gives 85 < 100 and waits, while (6, 8)
        // gives 100 and starts the drag.
        const glm::vec2 moved = data.position - state.pressPosition;
        if (WantsDragThreshold(target) &&
            moved.x * moved.x + moved.y * moved.y < dragThreshold_ * dragThreshold_)
            return;
        state.dragging = true;
        if (state.pressed != Handle<Entity>(target)) {
            // Dragging something else than what was pressed (a list under a button): the press
            // is let go and can no longer become a click.
            Deliver<IPointerUpHandler>(state.pressed.Get(), "OnPointerUp",
                                       [&](IPointerUpHandler& h, Component&) { h.OnPointerUp(data); });
            // With these cleared, Finish sends neither a second up nor a click. The lambdas
            // capture data by reference, so the drag handlers see no pressed entity either.
            state.pressed = {};
            state.clickTarget = {};
            data.pressed = {};
        }
        Deliver<IBeginDragHandler>(target, "OnBeginDrag",
                                   [&](IBeginDragHandler& h, Component&) { h.OnBeginDrag(data); });
    }
    // The frame that begins a drag also sends its first drag event. The handle is read again
    // because the handlers called above may have destroyed the entity.
    Deliver<IDragHandler>(state.dragTarget.Get(), "OnDrag",
                          [&](IDragHandler& h, Component&) { h.OnDrag(data); });
}

void UiEventSystem::Finish(PointerState& state, PointerEventData& data, bool released, Entity* hit) {
    Deliver<IPointerUpHandler>(state.pressed.Get(), "OnPointerUp",
                               [&](IPointerUpHandler& h, Component&) { h.OnPointerUp(data); });
    Entity* clickTarget = state.clickTarget.Get();
    // Compares the entities that handle the click, not the graphics hit: a press on a button's
    // label and a release on its background both climb to the button. The search runs after up was
    // delivered, so a click handler disabled by an up handler is passed over.
    if (released && clickTarget && FindHandlerEntity<IPointerClickHandler>(hit) == clickTarget) {
        Deliver<IPointerClickHandler>(clickTarget, "OnPointerClick",
                                      [&](IPointerClickHandler& h, Component& c) {
                                          // Tested only for the click, so down, up and hover still
                                          // reach such a control.
                                          if (ComponentKinds::Is(c, ComponentKinds::SelectableKind) &&
                                              !static_cast<Selectable&>(c).IsInteractable())
                                              return; // a control that is switched off takes no taps
                                          h.OnPointerClick(data);
                                      });
    }
    if (state.dragging)
        Deliver<IEndDragHandler>(state.dragTarget.Get(), "OnEndDrag",
                                 [&](IEndDragHandler& h, Component&) { h.OnEndDrag(data); });
    state.dragging = false;
    state.pressed = {};
    state.clickTarget = {};
    state.dragTarget = {};
    UpdateHover(state, nullptr, data); // the pointer leaves with the finger
}

} // namespace engine
