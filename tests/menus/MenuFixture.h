#pragma once
// Menus on a canvas-per-menu stage at the design size, built as a scene load builds them: the
// menus' fields are set while they are inactive children of the manager's entity, and the
// manager's creation wakes them. What the player would see is read back from the engine: which
// canvases are enabled, their sorting orders, the interactable flags, scales and alphas.
#include "src/GameTypes.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Ui.h"
#include "src/menus/Menu.h"
#include "src/menus/MenuManager.h"
#include "src/menus/transitions/MenuTransitionManager.h"
#include "src/menus/transitions/ModalTweensitioningMenu.h"
#include "src/menus/transitions/SimpleTweensitioningMenu.h"
#include "src/menus/transitions/Transitions.h"
#include "src/menus/transitions/TweensitioningMenuSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace menustest {

// A menu with no animation of its own (the base's behaviour only).
class PlainMenu final : public MenuSystem::Menu {};

using MenuSystem::Menu;
using MenuSystem::MenuManager;
using MenuSystem::Tweensitions::MenuTransitionManager;
using MenuSystem::Tweensitions::ModalTweensitioningMenu;
using MenuSystem::Tweensitions::SimpleTweensitioningMenu;
using MenuSystem::Tweensitions::Transitions;
using MenuSystem::Tweensitions::TweensitioningMenuBase;
using MenuSystem::Tweensitions::TweensitioningMenuSettings;

struct MenuStage : ::testing::Test {
    static constexpr float kFrame = 1.0f / 30.0f;

    engine::LogCapture log;
    engine::HeadlessDriver driver{kFrame};
    engine::World& world = driver.GetWorld();
    engine::Scene* scene = world.CreateScene("Menus");
    engine::Entity* root = nullptr;
    TweensitioningMenuSettings scaling{"Scaling"};
    TweensitioningMenuSettings fading{"Fading"};

    MenuStage() {
        RegisterGameTypes();
        world.GetService<engine::CanvasSystem>().SetScreenSize({1080.0f, 1920.0f});
        scaling.transitionInfo.TheSelectedTween = &Transitions::ScalingTransition;
        fading.transitionInfo.TheSelectedTween = &Transitions::FadingTransition;
        root = scene->CreateEntity("Menus");
        root->SetActive(false);
    }

    // A menu entity under the manager's: canvas (at sortingOrder), canvas group, hit-tester, a
    // rect over the screen and a button in the middle; T is added last, before the manager wakes.
    template <class T>
    T* AddMenu(const std::string& name, bool fullScreen, int sortingOrder = 0) {
        engine::Entity* e = scene->CreateEntity(name, root);
        e->SetActive(false);
        auto* rt = e->AddComponent<engine::RectTransform>();
        rt->anchorMin = {0.0f, 0.0f};
        rt->anchorMax = {1.0f, 1.0f};
        rt->sizeDelta = {0.0f, 0.0f};
        e->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
        e->AddComponent<engine::CanvasGroup>();
        e->AddComponent<engine::UiHitTester>();
        T* menu = e->AddComponent<T>();
        menu->hideMenusUnderneath = fullScreen;
        if constexpr (std::is_base_of_v<TweensitioningMenuBase, T>)
            menu->tweensitioningMenuSettings = &scaling;
        return menu;
    }
    SimpleTweensitioningMenu* AddScreen(const std::string& name, bool fullScreen, int sortingOrder = 0) {
        return AddMenu<SimpleTweensitioningMenu>(name, fullScreen, sortingOrder);
    }
    MenuManager* Wake(bool withTransitions = false) {
        auto* manager = root->AddComponent<MenuManager>();
        if (withTransitions)
            root->AddComponent<MenuTransitionManager>();
        root->SetActive(true);
        return manager;
    }

    static bool Shown(const Menu* m) { return m->canvas()->IsEnabled(); }
    static int Order(const Menu* m) { return m->canvas()->GetSortingOrder(); }
    static float Scale(const Menu* m) { return m->GetTransform().localScale.x; }

    void Frames(int n) { driver.StepFrames(n); }
    void Seconds(float s) { driver.StepFrames(static_cast<int>(s / kFrame + 0.5f)); }

    void ExpectNoLog() {
        for (const auto& e : log.Entries())
            ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
        log.Clear();
    }
};

} // namespace menustest
