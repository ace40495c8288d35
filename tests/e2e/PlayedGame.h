#pragma once
// The real game headless from its first scene, played with a finger as a player plays it: taps on
// the screens' controls, letters tapped by their label, the boxes read back, the notes, and the
// clips the headless audio device was asked to start. The fixture of the quiz's hints and of the
// whole road's tests.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/input/QueuedPointerInput.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Ui.h"
#include "src/menus/Menu.h"
#include "src/menus/transitions/MenuTransitionManager.h"
#include "src/quiz/Notes.h"
#include "src/quiz/ui/AnswerPanel.h"
#include "src/quiz/ui/Celebration.h"
#include "src/quiz/ui/ChoicesButton.h"
#include "src/quiz/ui/HintPanel.h"
#include "src/quiz/ui/VerdictMark.h"
#include "src/shared_state/BoolVariable.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace e2e_test {

using MenuSystem::Menu;

// The game from its first scene to a quiz, tapped as a player taps it.
struct Played {
    engine::LogCapture log;
    engine::QueuedPointerInput pointer;
    TestGame game;
    engine::World& world = game.driver.GetWorld();
    engine::HeadlessAudioDevice* audio = nullptr;
    engine::Scene* menus = nullptr;
    MenuSystem::Tweensitions::MenuTransitionManager* screens = nullptr;

    explicit Played(const std::string& prefs) : game(prefs) {
        world.GetService<engine::UiEventSystem>().SetPointerInput(&pointer);
        world.GetService<engine::CanvasSystem>().SetScreenSize({1080.0f, 1920.0f});
        auto device =
            std::make_unique<engine::HeadlessAudioDevice>(engine::HeadlessAudioDevice::Options{.mix = false});
        audio = device.get();
        world.GetService<engine::AudioSystem>().SetDevice(std::move(device));
    }
    ~Played() { world.GetService<engine::UiEventSystem>().SetPointerInput(nullptr); }

    bool Until(const std::function<bool()>& done, int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            game.driver.Step();
        }
        return done();
    }
    // Frames until `done`, for at most `seconds` of real time: the first scenes load on the disk thread.
    bool UntilInRealTime(const std::function<bool()>& done, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            game.driver.Step();
        }
        return true;
    }
    void Frames(int n) { game.driver.StepFrames(n); }

    engine::Entity* Find(const std::string& path) const {
        engine::Entity* e = menus->FindByPath(path);
        EXPECT_NE(e, nullptr) << path;
        return e;
    }
    template <class T> T* Get(const std::string& path) const { return Find(path)->GetComponent<T>(); }
    std::string TextOf(const std::string& path) const { return Get<engine::Text>(path)->GetText(); }
    Menu* MenuOf(const std::string& name) const { return Get<Menu>("Menus/" + name); }
    bool Showing(const std::string& name) const {
        const Menu* menu = MenuOf(name);
        return !screens->IsTransitioning() && menu->canvas()->IsEnabled() && menu->IsInteractable();
    }
    void Tap(const std::string& path) {
        pointer.Tap(0, Get<engine::RectTransform>(path)->GetScreenRect().Center());
        Frames(2);
    }

    // From the first scene to the quiz of the given tile of the strings.
    void ToQuiz(int tile) {
        auto& scenes = world.GetService<engine::SceneManager>();
        auto first = scenes.LoadSceneAsync("scenes/main.scene.json");
        ASSERT_TRUE(UntilInRealTime([&] { return first.IsDone(); }, 60.0));
        ASSERT_TRUE(UntilInRealTime([&] { return scenes.IsSceneLoaded("scenes/menus.scene.json"); }, 60.0));
        menus = scenes.FindScene("scenes/menus.scene.json");
        screens = Get<MenuSystem::Tweensitions::MenuTransitionManager>("Menus");
        ASSERT_TRUE(Until([&] { return Showing("MainMenu"); }, 200));
        Tap("Menus/MainMenu/Frame/Play");
        TapTile(tile);
    }
    // On the level selection: the tile, once it takes taps, and the quiz it opens.
    void TapTile(int tile) {
        const std::string path = "Menus/Groups/Frame/Tiles/Tile" + std::to_string(tile);
        ASSERT_TRUE(Until([&] {
            return Showing("Groups") && Get<engine::Button>(path)->IsInteractable() &&
                   Find(path)->GetTransform().localScale.x == 1.0f;
        }));
        Tap(path);
        ASSERT_TRUE(Until([&] { return Showing("Quiz"); }));
        Frames(10);
    }

    // The letters in the boxes, in answer order, "_" for an empty one.
    std::string Boxes() const {
        std::string shown;
        for (const auto& box : Get<AnswerPanel>("Menus/Quiz/Frame/AnswerPanel")->answerBoxUnitsAvailable)
            shown += box->isOccupied() ? static_cast<char>(box->currentLetter()) : '_';
        return shown;
    }
    std::vector<Melodex::UI::ChoicesButton*> ShownLetters() const {
        std::vector<Melodex::UI::ChoicesButton*> shown;
        for (int i = 1; i <= 28; ++i)
            if (engine::Entity* b = Find("Menus/Quiz/Frame/Letters/Letter" + std::to_string(i));
                b->IsActiveInHierarchy())
                shown.push_back(b->GetComponent<Melodex::UI::ChoicesButton>());
        return shown;
    }
    // Taps a free button showing the letter, the way a finger does.
    void TapLetter(char letter) {
        engine::Entity* found = nullptr;
        for (Melodex::UI::ChoicesButton* b : ShownLetters())
            if (!found && b->IsInteractable() && b->CurrentLetter() == static_cast<char16_t>(letter))
                found = &b->GetEntity();
        ASSERT_NE(found, nullptr) << "no free button shows " << letter;
        pointer.Tap(0, found->GetComponent<engine::RectTransform>()->GetScreenRect().Center());
        Frames(8); // its face shrinks away; another of the same letter takes taps
    }
    void Spell(const std::string& letters) {
        for (char c : letters)
            TapLetter(c);
    }
    void TapBox(int n) {
        Tap("Menus/Quiz/Frame/AnswerPanel/Row1/Box" + std::to_string(n));
        Frames(8);
    }
    int Notes() { return Melodex::Notes::Count(game.prefs); }
    std::vector<std::string> Starts(const std::string& clip) const {
        std::vector<std::string> groups;
        for (const auto& e : audio->GetEvents())
            if (e.kind == engine::HeadlessAudioDevice::EventKind::Started && e.clip == clip)
                groups.push_back(e.group);
        return groups;
    }
    void NoLoggedProblems() {
        for (const auto& e : log.Entries())
            if (e.level != engine::LogLevel::Info)
                ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
    }
};

inline std::string SeededPrefs(int notes, const std::vector<const char*>& solved = {}) {
    const std::string prefs = FreshPrefsFile();
    engine::FilePreferenceStore seed(prefs);
    if (notes >= 0)
        seed.SetInt(Melodex::Notes::kKey, notes);
    for (const char* name : solved)
        seed.SetInt(name, 1);
    seed.Flush();
    return prefs;
}

inline void RemoveFolderOf(const std::string& prefs) {
    std::filesystem::remove_all(std::filesystem::path(prefs).parent_path());
}

} // namespace e2e_test
