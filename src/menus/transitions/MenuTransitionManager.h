#pragma once
// The one way between screens: the menu stack (MenuManager, on the same entity) driven with the
// menus' tweened transitions. Its operations are wired to buttons and events in editor data.
//
//   TransitionTo(full screen)  the top hides, then the new menu shows; it is on the stack at once
//   TransitionTo(overlay)      shows over the top, which stays visible but stops taking input
//   CloseTopMenu()             the back operation: the top hides, then what it covered shows
//                              again, or the new top takes input again
//   ReturnBackTo(menu)         the top hides, the screens between are dropped, `menu` shows
//   OpenMenu(menu)             shows it, pushing it or closing the stack down to it at once
//   AppearMenu / DisappearMenu a menu's show or hide, the stack left alone
//
// Only the top of the stack takes input once a transition is over: closing an overlay makes the
// new top interactable and nothing below it, and the menus a closed full screen had covered
// come back with only the new top taking input (those under it are shown again at once).
// A new top that fades in takes taps from the first frame of its show (one that moves in, once
// it stands): a request while that show alone runs (a tap on a screen still fading in)
// completes the show at once and goes on. Screens never
// interleave otherwise: a request that would change the stack while another of this manager's
// transitions is running is ignored with a warning, and TransitionTo the menu already on top
// does nothing (TransitionTo a menu further down goes back to it, as ReturnBackTo does), so a
// menu is never on the stack twice through this manager.
//
// Every menu it moves, and every menu on the stack, is a tweened menu (TweensitioningMenuBase);
// a plain Menu taken from the stack is switched with Show and Hide. Main loop only.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "src/menus/MenuManager.h"
#include "src/menus/transitions/TweensitioningMenuBase.h"

#include <vector>

namespace MenuSystem::Tweensitions {

class MenuTransitionManager : public engine::Component {
public:
    engine::Handle<MenuManager> menuManager; // on its own entity, found on creation

    void TransitionTo(TweensitioningMenuBase* menu);
    void OpenMenu(TweensitioningMenuBase* targetMenu);
    void CloseTopMenu();
    void ReturnBackTo(TweensitioningMenuBase* targetMenu);
    void AppearMenu(TweensitioningMenuBase* targetMenu);
    void DisappearMenu(TweensitioningMenuBase* targetMenu);

    bool IsTransitioning() const; // one of the transitions it started is still running

    static void Reflect(engine::TypeBuilder<MenuTransitionManager>& t);

protected:
    void OnCreate() override;

private:
    bool Refuses(const char* operation, const Menu* menu);
    void Track(engine::Tween tween);
    void ShowTop(TweensitioningMenuBase& menu); // the new top's show, taking taps from its start
    void OnTopClosed(const MenuManager::ClosedMenu& closed);
    void ShowCovered(Menu& menu); // shown again at once, under the new top, taking no input
    static TweensitioningMenuBase* Tweened(Menu* menu);

    std::vector<engine::Tween> running_;
    engine::Tween showingTop_;                        // the last show of a new top
    engine::Handle<TweensitioningMenuBase> showingMenu_; // whose show that is
};

} // namespace MenuSystem::Tweensitions
