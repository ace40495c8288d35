#pragma once
// One run of the real game on a preference file, headless, on a phone-shaped screen, with its
// pointer, keys and a recording audio device: up to the main menu standing, then taps, keys and
// screens waited for as a player meets them.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/input/Keyboard.h"
#include "engine/input/QueuedKeyInput.h"
#include "engine/input/QueuedPointerInput.h"
#include "engine/render/RenderService.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Ui.h"
#include "src/menus/MenuManager.h"
#include "src/menus/transitions/MenuTransitionManager.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace e2e {

// One run of the game on a preference file, up to the main menu standing.
struct MenusRun {
    engine::QueuedPointerInput pointer; // outlive the world that reads them
    engine::QueuedKeyInput keys;
    TestGame game;
    engine::World& world = game.driver.GetWorld();
    engine::HeadlessAudioDevice* device = nullptr;
    engine::Scene* menus = nullptr;
    MenuSystem::Tweensitions::MenuTransitionManager* screens = nullptr;

    explicit MenusRun(const std::string& prefsFile) : game(prefsFile) {
        auto headless = std::make_unique<engine::HeadlessAudioDevice>();
        device = headless.get();
        world.GetService<engine::AudioSystem>().SetDevice(std::move(headless));
        world.GetService<engine::UiEventSystem>().SetPointerInput(&pointer);
        world.GetService<engine::Keyboard>().SetKeyInput(&keys);
        world.GetService<engine::CanvasSystem>().SetScreenSize({1170.0f, 2532.0f});
        world.GetService<engine::RenderService>().SetScreenSize({1170, 2532});
    }
    ~MenusRun() {
        world.GetService<engine::UiEventSystem>().SetPointerInput(nullptr);
        world.GetService<engine::Keyboard>().SetKeyInput(nullptr);
    }
    void Start() {
        ASSERT_NE(game.LoadScene("scenes/main.scene.json"), nullptr);
        auto& scenes = world.GetService<engine::SceneManager>();
        ASSERT_TRUE(game.driver.RunUntil([&] { return scenes.IsSceneLoaded("scenes/menus.scene.json"); }, 300));
        menus = scenes.FindScene("scenes/menus.scene.json");
        screens = menus->FindByPath("Menus")->GetComponent<MenuSystem::Tweensitions::MenuTransitionManager>();
        ASSERT_NE(screens, nullptr);
        Screen("Menus/MainMenu");
    }
    engine::Entity* Find(const std::string& path) const {
        engine::Entity* e = menus->FindByPath(path);
        EXPECT_NE(e, nullptr) << path;
        return e;
    }
    std::string TextOf(const std::string& path) const { return Find(path)->GetComponent<engine::Text>()->GetText(); }
    void Tap(const std::string& path) { Tap(Find(path)->GetComponent<engine::RectTransform>()->GetScreenRect().Center()); }
    void Tap(glm::vec2 at) {
        pointer.Tap(0, at);
        game.driver.StepFrames(2);
    }
    void Key(engine::Key key) {
        keys.Tap(key);
        game.driver.StepFrames(2);
    }
    void Screen(const std::string& path) {
        MenuSystem::Menu* target = Find(path)->GetComponent<MenuSystem::Menu>();
        ASSERT_TRUE(game.driver.RunUntil(
            [&] {
                return !screens->IsTransitioning() && screens->menuManager->PeekCurrentTopMenu() == target &&
                       target->canvas()->IsEnabled() && target->IsInteractable();
            },
            300))
            << path << " comes in";
    }
    // The gain the device gives what plays through a mixer group; -1 (and a failure) when nothing does.
    float Gain(const std::string& group) const {
        for (const auto& v : device->GetPlayingVoices())
            if (v.group == group)
                return v.gain;
        ADD_FAILURE() << "nothing plays through " << group;
        return -1.0f;
    }
    bool Plays(const std::string& group) const {
        for (const auto& v : device->GetPlayingVoices())
            if (v.group == group)
                return true;
        return false;
    }
    template <class T>
    T* Asset(const std::string& path) {
        return game.Asset<T>(path);
    }
};

} // namespace e2e
