#include "src/menus/transitions/MenuTransitionManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace MenuSystem::Tweensitions {

void MenuTransitionManager::OnCreate() {
    menuManager = GetEntity().GetComponent<MenuManager>();
}

TweensitioningMenuBase* MenuTransitionManager::Tweened(Menu* menu) {
    if (!menu)
        return nullptr;
    if (auto* tweened = dynamic_cast<TweensitioningMenuBase*>(menu))
        return tweened;
    // The menu itself may be plain while a tweened one sits beside it on the same entity; null
    // means that neither is there.
    return menu->GetEntity().GetComponent<TweensitioningMenuBase>();
}

bool MenuTransitionManager::IsTransitioning() const {
    return std::any_of(running_.begin(), running_.end(), [](const engine::Tween& t) { return t.IsActive(); });
}

void MenuTransitionManager::ShowTop(TweensitioningMenuBase& menu) {
    // Taps are taken from the show's first frame: what is drawn as enabled is enabled.
    menu.SetTakesTapsWhileShowing(true);
    showingTop_ = menu.ToggleMenu(true, {}, {});
    menu.SetTakesTapsWhileShowing(false);
    showingMenu_ = &menu;
    Track(showingTop_);
}

void MenuTransitionManager::Track(engine::Tween tween) {
    // Finished tweens are pruned whenever a new one arrives, which keeps the list from growing
    // with each transition.
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const engine::Tween& t) { return !t.IsActive(); }),
                   running_.end());
    if (tween.IsActive())
        running_.push_back(tween);
}

bool MenuTransitionManager::Refuses(const char* operation, const Menu* menu) {
    if (!menuManager) {
        engine::Log::Error(std::string("MenuTransitionManager.") + operation + ": no MenuManager on its entity", this);
        return true;
    }
    if (!IsTransitioning())
        return false;
    // The top's own show-in, and nothing else, is running: it takes taps already, so a tap on it
    // is not lost. The show jumps to its end and the request goes on.
    const bool onlyTopShowing =
        showingTop_.IsStarted() && showingMenu_ && showingMenu_.Get() == menuManager->PeekCurrentTopMenu() &&
        std::all_of(running_.begin(), running_.end(),
                    [this](const engine::Tween& t) { return !t.IsActive() || t == showingTop_; });
    if (onlyTopShowing) {
        engine::Tween show = showingTop_;
        show.Complete();
        if (!IsTransitioning())
            return false;
    }
    engine::Log::Warning(std::string("MenuTransitionManager.") + operation + "(" +
                             (menu ? menu->GetEntity().GetName() : std::string()) +
                             ") ignored: a transition between screens is still running",
                         this);
    return true;
}

void MenuTransitionManager::TransitionTo(TweensitioningMenuBase* menu) {
    if (!menu || Refuses("TransitionTo", menu))
        return;
    MenuManager& stack = *menuManager;
    Menu* top = stack.PeekCurrentTopMenu();
    if (top == menu)
        return; // already the front-most screen
    if (stack.IsInStack(menu)) {
        ReturnBackTo(menu); // further down: back to it, never onto the stack a second time
        return;
    }
    const engine::Handle<TweensitioningMenuBase> target(menu);
    const engine::Handle<MenuTransitionManager> self(this);
    if (!top) {
        ShowTop(*menu);
    } else if (menu->hideMenusUnderneath) {
        const auto showNext = engine::Callback<>::FromFunction([self, target] {
            if (MenuTransitionManager* manager = self.Get())
                if (TweensitioningMenuBase* m = target.Get())
                    manager->ShowTop(*m);
        });
        if (TweensitioningMenuBase* old = Tweened(top)) {
            Track(old->ToggleMenu(false, {}, showNext));
        } else {
            top->Hide();
            showNext();
        }
    } else {
        top->SetIsInteractable(false);
        stack.AddMenu(menu); // on top before its show starts, so that it takes taps from then
        ShowTop(*menu);
        return;
    }
    stack.AddMenu(menu); // at once: one above the old top from the moment of the call
}

void MenuTransitionManager::OpenMenu(TweensitioningMenuBase* targetMenu) {
    if (!targetMenu || Refuses("OpenMenu", targetMenu))
        return;
    // The show starts without waiting for any hide, and the stack is brought into line in this
    // same call.
    Track(targetMenu->ToggleMenu(true, {}, {}));
    MenuManager& stack = *menuManager;
    if (stack.PeekCurrentTopMenu() == targetMenu)
        return;
    // Menus above the target are closed by the stack's own Hide calls, not by tracked transitions.
    if (stack.IsInStack(targetMenu))
        stack.CloseMenusInStackUntil(targetMenu);
    else
        stack.AddMenu(targetMenu);
}

void MenuTransitionManager::CloseTopMenu() {
    // The argument is evaluated before Refuses can test the manager, hence the null check here. On
    // an empty stack the call below raises InvalidOperationError.
    if (Refuses("CloseTopMenu", menuManager ? menuManager->PeekCurrentTopMenu() : nullptr))
        return;
    const engine::Handle<MenuTransitionManager> self(this);
    menuManager->CloseTopMenuBy(engine::Callback<MenuManager::ClosedMenu>::FromFunction(
        [self](const MenuManager::ClosedMenu& closed) {
            if (MenuTransitionManager* manager = self.Get())
                manager->OnTopClosed(closed);
        }));
}

void MenuTransitionManager::OnTopClosed(const MenuManager::ClosedMenu& closed) {
    TweensitioningMenuBase* popped = Tweened(closed.first);
    if (!popped)
        return; // off the stack, neither hidden nor animated
    std::vector<engine::Handle<Menu>> below;
    for (Menu* m : closed.second)
        below.emplace_back(m);
    const bool covered = popped->hideMenusUnderneath;
    const engine::Handle<MenuTransitionManager> self(this);
    const auto afterHide = engine::Callback<>::FromFunction([self, below, covered] {
        MenuTransitionManager* manager = self.Get();
        if (!manager || below.empty())
            return;
        Menu* newTop = below.front().Get();
        if (!covered) { // an overlay: only the menu that is on top now takes input again
            if (newTop)
                newTop->SetIsInteractable(true);
            return;
        }
        for (std::size_t i = 1; i < below.size(); ++i)
            if (Menu* m = below[i].Get())
                manager->ShowCovered(*m);
        if (TweensitioningMenuBase* top = Tweened(newTop))
            manager->ShowTop(*top);
        else if (newTop)
            newTop->Show();
    });
    Track(popped->ToggleMenu(false, {}, afterHide));
}

void MenuTransitionManager::ShowCovered(Menu& menu) {
    // Its own show, finished at once: the hide that took it away left it scaled or faded out.
    // The show's start step never runs when it is completed before its first update, so the
    // canvas is switched on here.
    menu.Show();
    if (TweensitioningMenuBase* tweened = Tweened(&menu)) {
        // Not tracked, because it is completed on the spot and must not hold up the new top's
        // transition.
        engine::Tween show = tweened->ToggleMenu(true, {}, {});
        show.Complete();
    }
    // Comes after the show so that input ends up off whatever the show did to the flag.
    menu.SetIsInteractable(false);
}

void MenuTransitionManager::ReturnBackTo(TweensitioningMenuBase* targetMenu) {
    if (!targetMenu || Refuses("ReturnBackTo", targetMenu))
        return;
    MenuManager& stack = *menuManager;
    if (!stack.IsInStack(targetMenu))
        return;
    const engine::Handle<MenuTransitionManager> self(this);
    const engine::Handle<TweensitioningMenuBase> target(targetMenu);
    const auto afterHide = engine::Callback<>::FromFunction([self, target] {
        MenuTransitionManager* manager = self.Get();
        TweensitioningMenuBase* m = target.Get();
        if (!manager || !m || !manager->menuManager)
            return;
        MenuManager& menus = *manager->menuManager;
        menus.CloseMenusInStackUntil(m);
        // An overlay shows over what it covered before: those menus, which the screens dropped
        // had hidden by their transitions, come back at once and take no input.
        if (!m->hideMenusUnderneath)
            for (int i = menus.Count() - 2; i >= 0; --i) {
                Menu* below = menus.At(i);
                if (!below)
                    continue;
                manager->ShowCovered(*below);
                if (below->hideMenusUnderneath)
                    break;
            }
        manager->ShowTop(*m);
    });
    Menu* top = stack.PeekCurrentTopMenu();
    if (TweensitioningMenuBase* old = Tweened(top)) {
        Track(old->ToggleMenu(false, {}, afterHide));
    } else {
        if (top)
            top->Hide();
        afterHide();
    }
}

void MenuTransitionManager::AppearMenu(TweensitioningMenuBase* targetMenu) {
    // The tween is not tracked, so it neither waits for a running transition nor causes stack
    // operations to be refused. The same holds for DisappearMenu.
    if (targetMenu)
        targetMenu->ToggleMenu(true, {}, {});
}

void MenuTransitionManager::DisappearMenu(TweensitioningMenuBase* targetMenu) {
    if (targetMenu)
        targetMenu->ToggleMenu(false, {}, {});
}

void MenuTransitionManager::Reflect(engine::TypeBuilder<MenuTransitionManager>& t) {
    t.EntryPoint("TransitionTo", &MenuTransitionManager::TransitionTo);
    t.EntryPoint("OpenMenu", &MenuTransitionManager::OpenMenu);
    t.EntryPoint("CloseTopMenu", &MenuTransitionManager::CloseTopMenu);
    t.EntryPoint("ReturnBackTo", &MenuTransitionManager::ReturnBackTo);
    t.EntryPoint("AppearMenu", &MenuTransitionManager::AppearMenu);
    t.EntryPoint("DisappearMenu", &MenuTransitionManager::DisappearMenu);
}

} // namespace MenuSystem::Tweensitions
