#pragma once
// The stack of open menus; its top is the front-most. Pushing a menu onto a non-empty stack gives
// its canvas the sorting order of the top's plus one (orders are never lowered again), and menus
// close strictly from the top. Closing a full-screen menu (hideMenusUnderneath) shows again what it
// covered: the menus below, from the top down to and including the first full screen.
//
//   manager->OpenMenu(mainMenu);      // pushed and shown
//   manager->OpenMenu(settings);      // its canvas one above the main menu's
//   manager->CloseMenu(mainMenu);     // logged: not on top; nothing changes
//   manager->CloseMenu(settings);     // popped and hidden
//
// On creation the manager activates every direct child of its entity that carries a Menu, so
// that each finds its parts and hides; it opens nothing itself. It does not own the menus and
// never destroys or deactivates them. Misuse of the stack is logged as an error naming the menu's
// class with the menu as context, never raised; CloseTopMenuBy without an action raises
// ArgumentMissingError("hideAction"), and reading the top of an empty stack where a menu must be
// there raises InvalidOperationError. Main loop only.
//
// Entry points (scene files): OpenMenu(menu), CloseMenu(menu), AddMenu(menu),
// CloseMenusInStackUntil(menu), CloseAllMenus.
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/menus/Menu.h"

#include <utility>
#include <vector>

namespace MenuSystem {

class MenuManager : public engine::Component {
public:
    // What CloseTopMenuBy hands over: the popped menu, and the menus it may have covered, top
    // first, down to and including the first full screen.
    using ClosedMenu = std::pair<Menu*, std::vector<Menu*>>;
    static constexpr std::size_t kInitialCapacity = 10;

    MenuManager();

    Menu* PeekCurrentTopMenu() const; // nullptr when the stack is empty
    bool IsInStack(const Menu* menu) const;
    int Count() const { return static_cast<int>(menuStack.size()); }
    Menu* At(int index) const; // 0 is the bottom; nullptr out of range

    void AddMenu(Menu* menu);  // pushed (even when already there), not shown
    void OpenMenu(Menu* menu); // AddMenu, then Show
    void CloseMenu(Menu* menu); // pops and hides it if it is the top; otherwise logs why not
    void CloseMenusInStackUntil(Menu* menuToAppear); // pops until it is the top; nothing if absent
    void CloseAllMenus();                            // pops and hides every menu, top first
    // Pops the top without hiding it and lets hideAction do that, given the popped menu and what
    // to show again.
    void CloseTopMenuBy(const engine::Callback<ClosedMenu>& hideAction);

    static void Reflect(engine::TypeBuilder<MenuManager>& t);

protected:
    void OnCreate() override;

private:
    void CloseTopMenu();
    bool IfEligibleToClose(Menu* menu) const;
    Menu* RequireTop() const; // the top; InvalidOperationError on an empty stack
    std::vector<Menu*> MenusToShowAgain() const;

    std::vector<engine::Handle<Menu>> menuStack; // bottom first
};

} // namespace MenuSystem
