#include "menus/Menus.h"

#include "menus/KeyShortcut.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/SliderKeys.h"
#include "menus/VariableToggle.h"
#include "menus/transitions/GameEventAndToRaise.h"
#include "menus/transitions/MenuTransitionManager.h"
#include "menus/transitions/ModalTweensitioningMenu.h"
#include "menus/transitions/ScreenFader.h"
#include "menus/transitions/SimpleTweensitioningMenu.h"
#include "menus/transitions/TransitionInfo.h"
#include "menus/transitions/TweensitioningMenuBase.h"
#include "menus/transitions/TweensitioningMenuSettings.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterMenusTypes() {
    using engine::TypeRegistry;
    using namespace MenuSystem;
    using namespace MenuSystem::Tweensitions;
    TypeRegistry::Register<Menu>("MenuSystem.Menu");
    TypeRegistry::Register<MenuManager>("MenuSystem.MenuManager");
    TypeRegistry::Register<TransitionInfo>("MenuSystem.Tweensitions.TransitionInfo");
    TypeRegistry::Register<TweensitioningMenuSettings>("MenuSystem.Tweensitions.TweensitioningMenuSettings");
    TypeRegistry::Register<TweensitioningMenuBase>("MenuSystem.Tweensitions.TweensitioningMenuBase");
    TypeRegistry::Register<SimpleTweensitioningMenu>("MenuSystem.Tweensitions.SimpleTweensitioningMenu");
    TypeRegistry::Register<ModalTweensitioningMenu>("MenuSystem.Tweensitions.ModalTweensitioningMenu");
    TypeRegistry::Register<MenuTransitionManager>("MenuSystem.Tweensitions.MenuTransitionManager");
    TypeRegistry::Register<GameEventAndToRaise>("MenuSystem.Tweensitions.GameEventAndToRaise");
    TypeRegistry::Register<ScreenFader>("MenuSystem.Tweensitions.ScreenFader");
    TypeRegistry::Register<KeyShortcut>("MenuSystem.KeyShortcut");
    TypeRegistry::Register<SliderKeys>("MenuSystem.SliderKeys");
    TypeRegistry::Register<VariableToggle>("MenuSystem.VariableToggle");
}
