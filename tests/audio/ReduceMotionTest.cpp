// "Reduce motion": kept with the volume, the player's choice first, then what the system asks
// for; the settings' switch shows it and changes it.
#include "src/audio/PreferencesManager.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/ui/Toggle.h"
#include "src/menus/VariableToggle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

// One world holding a preferences component and a switch that share the variable `reduce`. The
// store must outlive the Game, since the service is handed its address and lets go of it only in
// the destructor.
struct Game {
    engine::HeadlessDriver driver;
    BoolVariable reduce{"ReduceMotion"};
    engine::Toggle* toggle = nullptr;
    MenuSystem::VariableToggle* toggler = nullptr;

    Game(engine::PreferenceStore& store, std::optional<int> systemDefault = std::nullopt) {
        auto& service = driver.GetWorld().GetService<engine::PreferenceService>();
        service.SetStore(&store);
        // Set only when a case gives a value, so that "the system says 0" and "the system says
        // nothing" stay apart, and set before the component is activated, so that it is there when
        // the hooks run.
        if (systemDefault)
            service.SetSystemDefault(Melodex::PreferencesManager::reduceMotionKey, *systemDefault);
        engine::Scene* scene = driver.GetWorld().CreateScene("Main");
        engine::Entity* e = scene->CreateEntity("Preferences");
        e->SetActive(false); // as a scene file builds it: fields first, hooks after
        e->AddComponent<Melodex::PreferencesManager>()->reduceMotionVariable = &reduce;
        e->SetActive(true);
        engine::Entity* s = scene->CreateEntity("Switch");
        toggle = s->AddComponent<engine::Toggle>();
        toggler = s->AddComponent<MenuSystem::VariableToggle>();
        toggler->variable = &reduce;
        toggle->onValueChanged.AddListener(
            engine::Callback<bool>::Bind<&MenuSystem::VariableToggle::ValueChanged>(toggler));
        driver.Step();
    }
    // The body runs before the member `driver` is destroyed, so the service still exists and is
    // left without a pointer to the caller's store.
    ~Game() { driver.GetWorld().GetService<engine::PreferenceService>().SetStore(nullptr); }
};

TEST(ReduceMotion, ThePlayersChoiceComesFirstThenTheSystemsThenOff) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        std::optional<int> system;
        bool on;
        bool warned;
    };
    // The damaged value is the telling row: a stored 7 with a system value of 1 gives off, so a
    // bad stored value does not fall through to the system's wish.
    const Case cases[] = {
        {"nothing said", std::nullopt, std::nullopt, false, false},
        {"the system asks for less motion", std::nullopt, 1, true, false},
        {"the player turned it off", 0, 1, false, false},
        {"the player turned it on", 1, 0, true, false},
        {"a damaged value", 7, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        engine::MemoryPreferenceStore store;
        if (c.stored)
            store.SetInt("reduceMotion", *c.stored);
        Game game(store, c.system);
        EXPECT_EQ(game.reduce.Value(), c.on);
        // Counts whatever was logged since before the Game was built, so an unrelated message
        // fails the case too.
        EXPECT_EQ(log.Entries().size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(log.Entries()[0].message, "The stored \"reduceMotion\" is neither 0 nor 1; motion is not reduced");
        }
        EXPECT_EQ(store.FlushCount(), 0) << "nothing written until the player changes it";
    }
}

TEST(ReduceMotion, TheSwitchShowsTheSettingAndKeepsTheChangeAcrossARestart) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("melodex-reduce-motion-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               ".dat"))
                                 .string();
    const auto clean = [&] {
        for (const char* suffix : {"", ".journal"})
            std::filesystem::remove(file + suffix);
    };
    // Files left behind by an aborted run would count as the player's choice. Removing a file that
    // does not exist is no error.
    clean();
    {
        // Declared before the Game, so the Game detaches first and the store is closed before the
        // next block opens the same file.
        engine::FilePreferenceStore store(file);
        Game game(store, 0);
        // Puts the switch out of step without telling the variable, which is off. Only then does
        // the check after Initialize prove that the variable's value was copied.
        game.toggle->SetIsOnWithoutNotify(true);
        game.toggler->Initialize(); // as the dialog opens
        EXPECT_FALSE(game.toggle->GetIsOn());
        game.toggle->SetIsOn(true); // the player's tap
        EXPECT_TRUE(game.reduce.Value());
    }
    {
        engine::FilePreferenceStore reopened(file);
        // Read before a second Game exists, so the 1 was written by the first one; -1 would mean
        // the key is missing.
        EXPECT_EQ(reopened.GetInt("reduceMotion", -1), 1);
        // The system default is 0 again, so "on" can only come from the store.
        Game again(reopened, 0);
        EXPECT_TRUE(again.reduce.Value());
        again.toggler->Initialize();
        EXPECT_TRUE(again.toggle->GetIsOn());
    }
    clean();
}

} // namespace
