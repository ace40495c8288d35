/*
 * Registers the menu types with the engine's type registry, each under a dotted name that spells
 * out its namespaces. Menu::ClassName prefers the registered name, so these strings also reach the
 * log: MenuManager refusing to close a simple tweened menu names it
 * MenuSystem.Tweensitions.SimpleTweensitioningMenu.
 */
#include "src/menus/Menus.h"

#include "src/menus/KeyShortcut.h"
#include "src/menus/Menu.h"
#include "src/menus/MenuManager.h"
#include "src/menus/SliderKeys.h"
#include "src/menus/VariableToggle.h"
#include "src/menus/transitions/GameEventAndToRaise.h"
#include "src/menus/transitions/MenuTransitionManager.h"
#include "src/menus/transitions/ModalTweensitioningMenu.h"
#include "src/menus/transitions/ScreenFader.h"
#include "src/menus/transitions/SimpleTweensitioningMenu.h"
#include "src/menus/transitions/TransitionInfo.h"
#include "src/menus/transitions/TweensitioningMenuBase.h"
#include "src/menus/transitions/TweensitioningMenuSettings.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterMenusTypes() {
    using engine::TypeRegistry;
    using namespace MenuSystem;
    using namespace MenuSystem::Tweensitions;
    // Each name is a literal of its own, so renaming a C++ class leaves its registered name as it
    // was until the string is edited too.
    TypeRegistry::Register<Menu>("MenuSystem.Menu");
    TypeRegistry::Register<MenuManager>("MenuSystem.MenuManager");
    TypeRegistry::Register<TransitionInfo>("MenuSystem.Tweensitions.TransitionInfo");
    TypeRegistry::Register<TweensitioningMenuSettings>("MenuSystem.Tweensitions.TweensitioningMenuSettings");
    TypeRegistry::Register<TweensitioningMenuBase>("MenuSystem.Tweensitions.TweensitioningMenuBase");
    TypeRegistry::Register<SimpleTweensitioningMenu>("MenuSystem.Tweensitions.SimpleTweensitioningMenu");
    TypeRegistry::Register<ModalTweensitioningMenu>("MenuSystem.Tweensitions.ModalTweensitioningMenu");
    TypeRegistry::Register<MenuTransitionManager>("MenuSystem.Tweensitions.MenuTransitionManager");
    // A plain struct and not a component; its Reflect describes the two event handles that make up
    // one line of a ScreenFader.
    TypeRegistry::Register<GameEventAndToRaise>("MenuSystem.Tweensitions.GameEventAndToRaise");
    TypeRegistry::Register<ScreenFader>("MenuSystem.Tweensitions.ScreenFader");
    TypeRegistry::Register<KeyShortcut>("MenuSystem.KeyShortcut");
    TypeRegistry::Register<SliderKeys>("MenuSystem.SliderKeys");
    TypeRegistry::Register<VariableToggle>("MenuSystem.VariableToggle");
}
