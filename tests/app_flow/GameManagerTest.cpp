// Start-up: the frame rate, waiting for the asset loader, and swapping the two mode lists.
#include "src/app_flow/GameManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/HeadlessFileSystem.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/scenes/AssetLoader.h"
#include "engine/scenes/SceneManager.h"

#include <gtest/gtest.h>

namespace {

using SceneReferences::SceneReferenceLoader;

// The order of the members matters: assets is built on files, and scenes comes from the driver's
// world, so both sources are declared first.
struct GameManagerTest : ::testing::Test {
    engine::HeadlessDriver driver;
    engine::HeadlessFileSystem files;
    engine::AssetDatabase assets{files};
    engine::SceneManager& scenes = driver.GetWorld().GetService<engine::SceneManager>();
    BoolVariable arMode{"IsInArMode"};
    SceneReferenceLoader normal, ar;
    GameManager* manager = nullptr;
    int started = 0;

    GameManagerTest() {
        files.Add("scenes/normal.scene.json", R"({"entities": [{"name": "Normal"}]})");
        files.Add("scenes/ar.scene.json", R"({"entities": [{"name": "Ar"}]})");
        files.Add("catalog.json", R"({"addresses": {}})");
        scenes.Configure(files, assets);
        normal.sceneReferencesToLoad = {SceneReference("scenes/normal.scene.json")};
        ar.sceneReferencesToLoad = {SceneReference("scenes/ar.scene.json")};
    }
    // Everything the manager needs is in place before the entity is activated: the loader's
    // configuration, the variable, both lists and the listener that counts starts. An empty
    // manifest path leaves the loader without a catalog to read.
    void Create(const std::string& manifest = {}, const std::string& firstScenePath = {}) {
        driver.GetWorld().GetService<engine::AssetLoader>().Configure(files, manifest);
        engine::Entity* e = driver.GetWorld().CreateScene("First", firstScenePath)->CreateEntity("App");
        e->SetActive(false);
        manager = e->AddComponent<GameManager>();
        manager->isInArMode = &arMode;
        manager->normalModeLoader = &normal;
        manager->ARModeLoader = &ar;
        manager->onAppStart.AddListener(engine::Callback<>::FromFunction([this] { ++started; }));
        e->SetActive(true);
    }
    bool Loaded(const char* path) { return scenes.IsSceneLoaded(path); }
};

TEST_F(GameManagerTest, FixesThirtyFramesASecondBeforeAnyFrameAndStartsOnceTheLoaderIsReady) {
    Create("catalog.json");
    // Checked before any step, so the rate has to be set during activation and not by the start
    // routine.
    EXPECT_EQ(driver.GetWorld().GetTime().targetFrameRate, 30);
    driver.Step(); // the start routine asks the loader to initialise; its manifest read is pending
    // The catalog read stays pending until FinishAll, so however many frames pass here the start
    // event must wait.
    driver.StepFrames(3);
    EXPECT_EQ(started, 0);
    files.FinishAll();
    driver.StepFrames(3);
    EXPECT_EQ(started, 1);
    driver.StepFrames(5);
    EXPECT_EQ(started, 1) << "once";
}

TEST_F(GameManagerTest, StartsEvenWhenTheLoaderCannotInitialise) {
    // No file of this name was added in the fixture, so the manifest read fails. The app must
    // still start, and only once.
    Create("missing-catalog.json");
    files.SetAutoFinish(true);
    driver.StepFrames(2);
    files.FinishAll();
    driver.StepFrames(4);
    EXPECT_EQ(started, 1);
}

TEST_F(GameManagerTest, TogglingLoadsTheCurrentModeAndUnloadsTheOther) {
    files.SetAutoFinish(true);
    Create();
    // arMode is still false, so the current mode is the normal one.
    manager->LoadGameScene();
    driver.StepFrames(5);
    EXPECT_TRUE(Loaded("scenes/normal.scene.json"));
    // The variable is set before the toggle, which loads the list matching its current value and
    // unloads the other one.
    arMode.SetValue(true);
    manager->ToggleGameModeScenes();
    driver.StepFrames(5);
    EXPECT_TRUE(Loaded("scenes/ar.scene.json"));
    EXPECT_FALSE(Loaded("scenes/normal.scene.json"));
    arMode.SetValue(false);
    manager->ToggleGameModeScenes();
    driver.StepFrames(5);
    EXPECT_TRUE(Loaded("scenes/normal.scene.json"));
    EXPECT_FALSE(Loaded("scenes/ar.scene.json"));
}

} // namespace

TEST_F(GameManagerTest, AModeListNamingTheFirstSceneIsOneErrorAndTheRestOfItLoads) {
    files.SetAutoFinish(true);
    normal.SetName("NormalMode");
    normal.SetPath("scene_lists/NormalMode.asset.json");
    // The first scene goes at the front of this list and at the end of the other, so the check
    // cannot depend on its position.
    normal.sceneReferencesToLoad.insert(normal.sceneReferencesToLoad.begin(),
                                        SceneReference("scenes/first.scene.json"));
    ar.SetName("ArMode");
    // The "./" makes the text differ from the first scene's path while naming the same file, so
    // paths have to be compared in normalised form.
    ar.sceneReferencesToLoad.push_back(SceneReference("scenes/./first.scene.json"));
    // Opened before Create because the errors are expected during activation: they are counted
    // below without a single frame being stepped.
    engine::LogCapture log;
    Create({}, "scenes/first.scene.json");
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Scene list 'NormalMode' (scene_lists/NormalMode.asset.json) lists the first "
                             "scene 'scenes/first.scene.json', which stays loaded for the whole run"));
    // This list was given no path, so its message goes straight from the name to "lists", without
    // the path in brackets.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene list 'ArMode' lists the first scene"));

    manager->LoadGameScene();
    driver.StepFrames(5);
    EXPECT_TRUE(Loaded("scenes/normal.scene.json"));
    // Still the two errors from activation: loading the list adds none, although the first scene
    // has no file here that could be loaded.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}
