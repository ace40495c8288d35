// Loading and unloading whole scene lists, and the frames it takes.
#include "src/app_flow/SceneReferenceLoader.h"
#include "src/GameTypes.h"
#include "src/app_flow/SceneReferenceLoaderUtils.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/HeadlessFileSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/scenes/SceneManager.h"

#include <gtest/gtest.h>

namespace {

using SceneReferences::SceneReferenceLoader;

struct SceneReferenceLoaderTest : ::testing::Test {
    engine::HeadlessDriver driver;
    engine::HeadlessFileSystem files;
    engine::AssetDatabase assets{files};
    engine::SceneManager& scenes = driver.GetWorld().GetService<engine::SceneManager>();
    SceneReferenceLoader list;
    int loaded = 0, unloaded = 0;
    // -1 until onLoaded has fired, a value no real frame count takes.
    int64_t loadedAtFrame = -1;

    SceneReferenceLoaderTest() {
        scenes.Configure(files, assets);
        // The third scene has a file but is not in the list. It stands for a scene that was loaded
        // by other means.
        for (const char* s : {"scenes/a.scene.json", "scenes/b.scene.json", "scenes/first.scene.json"})
            files.Add(s, R"({"entities": [{"name": "Root"}]})");
        list.sceneReferencesToLoad = {SceneReference("scenes/a.scene.json"), SceneReference("scenes/b.scene.json")};
        // The frame is noted inside the callback, so a test can step past the event and still know
        // exactly when it came.
        list.onLoaded.AddListener(engine::Callback<>::FromFunction([this] {
            ++loaded;
            loadedAtFrame = driver.GetWorld().GetTime().frameCount;
        }));
        list.onUnloaded.AddListener(engine::Callback<>::FromFunction([this] { ++unloaded; }));
    }
    bool Loaded(const char* path) { return scenes.IsSceneLoaded(path); }
};

TEST_F(SceneReferenceLoaderTest, LoadsTheWholeListAndFiresThreeFramesAfterTheLastLoad) {
    list.Load();
    driver.Step();
    // Reads finish one at a time here, so scene a is seen loaded while b is still pending: each
    // scene appears as its own load ends, not with the whole list.
    files.Finish("scenes/a.scene.json");
    driver.Step();
    EXPECT_TRUE(Loaded("scenes/a.scene.json"));
    EXPECT_FALSE(Loaded("scenes/b.scene.json"));
    files.Finish("scenes/b.scene.json");
    driver.Step(); // frame in which the last load finished
    const int64_t finishedAt = driver.GetWorld().GetTime().frameCount;
    // One frame more than the delay. If the last load finished in frame 10, the event belongs in
    // frame 13 and the stepping ends at 14, so an event that came late or twice would show.
    driver.StepFrames(4);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(loadedAtFrame, finishedAt + 3);

    list.Load(); // already loaded: nothing
    driver.StepFrames(5);
    // No read is pending, so the second Load did not even ask for the files.
    EXPECT_EQ(files.PendingCount(), 0);
    EXPECT_EQ(loaded, 1);
}

TEST_F(SceneReferenceLoaderTest, PartlyLoadedListsNeitherLoadNorUnload) {
    files.SetAutoFinish(true);
    // Loaded directly through the scene manager, which leaves the list half loaded: Load wants
    // none of its scenes present and Unload wants all of them.
    auto one = scenes.LoadSceneAsync("scenes/a.scene.json");
    driver.Step();
    list.Load();
    list.Unload();
    driver.StepFrames(5);
    EXPECT_FALSE(Loaded("scenes/b.scene.json"));
    EXPECT_TRUE(Loaded("scenes/a.scene.json"));
    // Both counters only go up, so a sum of zero means neither event fired.
    EXPECT_EQ(loaded + unloaded, 0);
}

TEST_F(SceneReferenceLoaderTest, UnloadsAFullyLoadedListAndSaysSo) {
    files.SetAutoFinish(true);
    list.Load();
    driver.StepFrames(5);
    list.Unload();
    // The scene counts as unloaded as soon as Unload returns, with no frame in between, while the
    // event is checked only after the next step.
    EXPECT_FALSE(Loaded("scenes/a.scene.json"));
    driver.Step();
    EXPECT_EQ(unloaded, 1);
    EXPECT_TRUE(driver.GetWorld().GetScenes().empty());
}

TEST_F(SceneReferenceLoaderTest, NonAdditiveListReplacesWhatWasLoaded) {
    files.SetAutoFinish(true);
    auto first = scenes.LoadSceneAsync("scenes/first.scene.json");
    driver.Step();
    list.loadAdditively = false;
    list.Load();
    driver.StepFrames(5);
    EXPECT_FALSE(Loaded("scenes/first.scene.json"));
    EXPECT_TRUE(Loaded("scenes/a.scene.json"));
    // Both scenes must be there at the end: if every load of the list replaced what was present, b
    // would have removed a.
    EXPECT_TRUE(Loaded("scenes/b.scene.json"));
}

TEST_F(SceneReferenceLoaderTest, EmptyListLoadsAfterThreeFramesAndUnloadsAtOnce) {
    list.sceneReferencesToLoad.clear();
    // An empty list passes as fully loaded, so Unload fires its event without a frame. It passes
    // as not loaded as well, so Load below goes ahead.
    list.Unload();
    EXPECT_EQ(unloaded, 1);
    list.Load();
    // Two frames are not enough and the third fires the event: the same delay as for a list with
    // scenes in it.
    driver.StepFrames(2);
    EXPECT_EQ(loaded, 0);
    driver.Step();
    EXPECT_EQ(loaded, 1);
}

TEST_F(SceneReferenceLoaderTest, AFailedLoadFiresNothingAndIsLoggedAsUnobserved) {
    files.SetAutoFinish(true);
    // This path has no file, so its load fails while a and b can still load. One failure is enough
    // to keep onLoaded from firing.
    list.sceneReferencesToLoad.push_back(SceneReference("scenes/missing.scene.json"));
    engine::LogCapture log;
    list.Load();
    driver.StepFrames(5);
    EXPECT_EQ(loaded, 0);
    // The test takes no result from Load, so the log is where the failure comes out.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unobserved task error"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "scenes/missing.scene.json"));
}

TEST_F(SceneReferenceLoaderTest, ASceneListedTwiceIsOneErrorNamingTheListAndTheSceneAndLoadsOnce) {
    // The loader's type has to be registered before the asset is read, since the file names it in
    // its "type" field.
    RegisterGameTypes();
    files.Add("scene_lists/Twice.asset.json", R"({"type": "SceneReferences.SceneReferenceLoader", "fields": {
        "sceneReferencesToLoad": [{"scenePath": "scenes/a.scene.json"}, {"scenePath": "scenes/b.scene.json"},
                                  {"scenePath": "scenes/./a.scene.json"}, {"scenePath": "scenes/a.scene.json"}]}})");
    files.SetAutoFinish(true);
    engine::LogCapture log;
    auto twice = assets.Load<SceneReferenceLoader>("scene_lists/Twice.asset.json");
    ASSERT_TRUE(twice);
    // The third and fourth entries both repeat scene a, yet there is one error for the list, and
    // it quotes the first repeat as the file spells it.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Scene list 'Twice' (scene_lists/Twice.asset.json) lists the scene "
                             "'scenes/./a.scene.json' more than once"));
    // The repeats are dropped while the asset loads: four entries become a and b.
    ASSERT_EQ(twice->sceneReferencesToLoad.size(), 2u);

    twice->Load();
    driver.StepFrames(5);
    // Counted by hand because IsSceneLoaded gives the same answer for one copy as for two.
    int copies = 0;
    for (const auto& scene : driver.GetWorld().GetScenes())
        copies += scene->GetPath() == "scenes/a.scene.json" ? 1 : 0;
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(Loaded("scenes/b.scene.json"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(SceneReferenceLoaderUtils, ConvertsInOrderAndRefusesMissingArguments) {
    std::vector<SceneReference> refs{SceneReference("x"), SceneReference("y")};
    std::vector<std::string> seen;
    // The converter notes each path as it is called, which shows that it runs once per reference,
    // in list order, before the call returns.
    auto tasks = SceneReferences::SceneReferenceLoaderUtils::SceneReferencesToTasks(&refs, [&](const SceneReference& r) {
        seen.push_back(r.ScenePath());
        return engine::Task<>();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(tasks.size(), 2u);
    EXPECT_THROW(SceneReferences::SceneReferenceLoaderUtils::SceneReferencesToTasks(nullptr, nullptr),
                 engine::ArgumentMissingError);
    // A valid list with an empty converter, so the converter is checked on its own and not only
    // along with the list.
    EXPECT_THROW(SceneReferences::SceneReferenceLoaderUtils::SceneReferencesToTasks(&refs, nullptr),
                 engine::ArgumentMissingError);
}

} // namespace
