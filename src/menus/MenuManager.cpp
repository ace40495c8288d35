/*
 * Keeps open menus as handles in a vector, adding and removing only at its back. AddMenu sets the
 * canvas order and pushes, and OpenMenu then shows the menu. Both ways of closing the top pop it
 * before they call MenusToShowAgain, which therefore lists only menus still on the stack.
 * CloseTopMenu hides and shows menus itself, while CloseTopMenuBy leaves that to its callback.
 */
#include "src/menus/MenuManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace MenuSystem {

MenuManager::MenuManager() { menuStack.reserve(kInitialCapacity); }

void MenuManager::OnCreate() {
    // Copied first: activating a child runs its hooks, which may add entities below this one.
    const std::vector<engine::Entity*> children = GetEntity().GetChildren();
    for (engine::Entity* child : children)
        if (child->GetComponent<Menu>())
            child->SetActive(true);
}

Menu* MenuManager::PeekCurrentTopMenu() const {
    return menuStack.empty() ? nullptr : menuStack.back().Get();
}

Menu* MenuManager::At(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return menuStack[static_cast<std::size_t>(index)].Get();
}

// Null is refused first, because an entry whose menu is gone also reads as null and would match.
bool MenuManager::IsInStack(const Menu* menu) const {
    return menu && std::any_of(menuStack.begin(), menuStack.end(),
                               [menu](const engine::Handle<Menu>& m) { return m.Get() == menu; });
}

Menu* MenuManager::RequireTop() const {
    if (menuStack.empty())
        throw engine::InvalidOperationError("Stack empty.");
    return menuStack.back().Get();
}

void MenuManager::AddMenu(Menu* menu) {
    if (!menu)
        throw engine::ArgumentMissingError("menu");
    // The first menu keeps its own sorting order; after that, a top at 4 puts the new menu at 5. A
    // missing canvas throws before the push, so the stack stays as it was.
    if (!menuStack.empty()) {
        Menu* top = menuStack.back().Get();
        engine::Canvas* below = top ? top->canvas() : nullptr;
        engine::Canvas* above = menu->canvas();
        if (!below || !above)
            throw engine::NullReferenceError("a menu on the stack has no canvas: " +
                                             std::string(!above ? menu->GetEntity().GetName()
                                                                : top ? top->GetEntity().GetName() : "(gone)"));
        above->SetSortingOrder(below->GetSortingOrder() + 1);
    }
    menuStack.emplace_back(menu);
}

void MenuManager::OpenMenu(Menu* menu) {
    AddMenu(menu);
    menu->Show();
}

void MenuManager::CloseMenu(Menu* menu) {
    if (IfEligibleToClose(menu))
        CloseTopMenu();
}

bool MenuManager::IfEligibleToClose(Menu* menu) const {
    const std::string name = menu ? menu->ClassName() : std::string("(none)");
    if (menuStack.empty()) {
        engine::Log::Error(name + " cannot be hidden because menu stack is empty", menu);
        return false;
    }
    if (menuStack.back().Get() != menu) {
        engine::Log::Error(name + " cannot be hidden because it is not on top of stack", menu);
        return false;
    }
    return true;
}

// With full screens A and B under overlay C, the result is C, B: the walk adds B, then stops
// before A.
std::vector<Menu*> MenuManager::MenusToShowAgain() const {
    std::vector<Menu*> list;
    for (auto it = menuStack.rbegin(); it != menuStack.rend(); ++it) {
        Menu* m = it->Get();
        if (!m)
            continue; // destroyed with its scene: nothing to show
        list.push_back(m);
        if (m->hideMenusUnderneath)
            break;
    }
    return list;
}

void MenuManager::CloseTopMenu() {
    Menu* top = RequireTop();
    if (!IfEligibleToClose(top))
        return;
    menuStack.pop_back();
    if (!top)
        return;
    top->Hide();
    if (!top->hideMenusUnderneath)
        return; // an overlay never covered what is below it
    for (Menu* m : MenusToShowAgain())
        m->Show();
}

void MenuManager::CloseTopMenuBy(const engine::Callback<ClosedMenu>& hideAction) {
    if (!hideAction)
        throw engine::ArgumentMissingError("hideAction");
    Menu* top = RequireTop();
    if (!IfEligibleToClose(top))
        return;
    menuStack.pop_back();
    // The list is filled even when the popped menu was an overlay, so the action has to read
    // hideMenusUnderneath itself.
    hideAction(ClosedMenu{top, MenusToShowAgain()});
}

void MenuManager::CloseMenusInStackUntil(Menu* menuToAppear) {
    if (!IsInStack(menuToAppear))
        return;
    // Since the menu is in the stack, the loop meets it before RequireTop could throw on an empty
    // one. A pass may show menus that the next pass hides.
    while (PeekCurrentTopMenu() != menuToAppear)
        CloseTopMenu();
}

// Pops directly, since CloseTopMenu would show covered menus again on the way down.
void MenuManager::CloseAllMenus() {
    while (!menuStack.empty()) {
        Menu* top = menuStack.back().Get();
        menuStack.pop_back();
        if (top)
            top->Hide();
    }
}

void MenuManager::Reflect(engine::TypeBuilder<MenuManager>& t) {
    t.EntryPoint("AddMenu", &MenuManager::AddMenu);
    t.EntryPoint("OpenMenu", &MenuManager::OpenMenu);
    t.EntryPoint("CloseMenu", &MenuManager::CloseMenu);
    t.EntryPoint("CloseMenusInStackUntil", &MenuManager::CloseMenusInStackUntil);
    t.EntryPoint("CloseAllMenus", &MenuManager::CloseAllMenus);
}

} // namespace MenuSystem
