#pragma once
// The base of every control the player operates (buttons, toggles, sliders, and the game's own
// tappable boxes): an interactable flag, combined with the canvas groups above it, and a visual
// state (normal, highlighted while a pointer is over it, pressed while one is down on it,
// disabled while not interactable) shown as a tint of its target graphic. The tint is multiplied
// over the graphic's own colour, which stays as it was set.
//
//   class LetterBox : public engine::Selectable, public engine::IPointerClickHandler {
//   protected:
//       void OnCreate() override { Selectable::OnCreate(); ... }   // call the base first
//   };
//
// The target graphic defaults to the graphic on the control's own entity. The tint is applied
// at once (no cross-fade). A subclass that overrides a lifecycle hook calls the base first.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

template <class T>
class TypeBuilder;

class Graphic;
class Image;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    static void Reflect(TypeBuilder<Selectable>& t); // its stored fields and entry points (Selectable.cpp)
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool IsInteractable() const; // its own flag and that of every canvas group above
    bool GetInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);

    Graphic* GetTargetGraphic() const;              // the chosen one, else the graphic on its own entity
    void SetTargetGraphic(Handle<Graphic> graphic); // nullptr: none
    Image* GetImage() const;                        // the target graphic when it is an image
    const ColorBlock& GetColors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition transition);

    State GetCurrentState() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }
    void RefreshVisualState(); // shows the current state (canvas groups call it when they change)

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;

protected:
    void OnEnable() override;  // shows the current state
    void OnDisable() override; // forgets pointers, clears the tint
    virtual void DoStateTransition(State state);

private:
    friend class UiReflection; // declares the stored fields for scene files
    Handle<Graphic> targetGraphic_;
    bool targetChosen_ = false;
    ColorBlock colors_;
    Transition transition_ = Transition::ColorTint;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

} // namespace engine
