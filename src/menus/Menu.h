#pragma once
// The base of every screen and pop-up: a UI panel with its own canvas, shown and hidden as a
// whole. A menu carries a Canvas, a CanvasGroup and a UiHitTester on its own entity; it finds
// them on creation and starts hidden. Show and Hide switch the canvas and the hit-tester at once
// (the tweened menus of menus/transitions animate instead); the canvas group's alpha and
// interactable flag, the scale and the entity's active state are left alone.
//
//   class PauseMenu : public MenuSystem::Menu {
//   protected:
//       void InitializeDefaults() override { Menu::InitializeDefaults(); ... }   // base first
//   };
//
// hideMenusUnderneath marks a full screen, which covers the menus below it on the MenuManager's
// stack; without it the menu is an overlay through which those stay visible.
//
// Stored fields (scene files): hideMenusUnderneath. Entry points: Show, Hide.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiHitTester.h"

#include <string>

namespace MenuSystem {

class Menu : public engine::Component {
public:
    bool hideMenusUnderneath = false; // a full screen: covers the menus beneath it on the stack

    ~Menu() override = 0; // abstract: every screen is a kind of menu

    engine::CanvasGroup* canvasGroup() const { return canvasGroup_.Get(); } // found on creation
    engine::Canvas* canvas() const { return canvas_.Get(); }                // found on creation
    bool IsInteractable() const;           // the canvas group's interactable flag (false without one)
    void SetIsInteractable(bool value);    // writes only that flag

    virtual void Show();               // canvas and hit-tester on
    virtual void Hide();               // canvas and hit-tester off
    virtual void InitializeDefaults(); // hidden; derived menus extend it and call the base first

    // The menu's class name in full, with its namespaces ("MenuSystem.Tweensitions.
    // SimpleTweensitioningMenu"): its registered name, else its C++ name with '.' for "::".
    std::string ClassName() const;

    static void Reflect(engine::TypeBuilder<Menu>& t);

protected:
    void OnCreate() override; // finds the canvas group, canvas and hit-tester; InitializeDefaults()

    // Sets the hit-tester's and then the canvas's enabled flag (each if present); nothing when the
    // menu has neither.
    void ToggleCanvasComponents(bool isOn);
    // The canvas group's blocks-raycasts flag, alpha (1 or 0) and interactable flag, in that order.
    void ChangeCanvasGroupState(bool isVisible);

private:
    engine::Handle<engine::CanvasGroup> canvasGroup_;
    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::UiHitTester> hitTester_;
};

} // namespace MenuSystem
