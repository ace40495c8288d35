/*
 * Builds scenes from JSON text and checks the objects, their wiring, the order of hooks and the
 * errors reported. Some tests hand parsed JSON straight to the scene manager; others go through
 * the file system and step the driver until the task is done. Ids in a scene are local to its text
 * and are shared by entities and components, so one number names one object. References are
 * resolved before creation hooks run, and a bad entry is reported and skipped while the rest is
 * built.
 */
#include "ProbeTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/HeadlessFileSystem.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/scenes/SceneManager.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// Leaves out all fields but count, and gives the wired scene an asset whose raised and lastValue
// start at zero.
constexpr const char* kSettings = R"({"type": "probe.Settings", "fields": {"count": 1}})";

// Two entities wired to each other and to an asset, with persistent calls of both kinds.
constexpr const char* kWiredScene = R"({"entities": [
  {"id": 1, "name": "Left", "transform": {"position": [1, 2, 3], "scale": 2},
   "components": [{"id": 2, "type": "probe.Probe", "fields": {
      "settings": "settings/s.asset.json", "target": 3, "partner": 4,
      "onPoke": [{"target": 4, "method": "Poke"}, {"target": 4, "method": "Say", "argument": "hello"},
                 {"target": "settings/s.asset.json", "method": "Raise"}],
      "onLevel": [{"target": "settings/s.asset.json", "method": "SetValue"}]}}],
   "children": [{"id": 5, "name": "Child", "active": false}]},
  {"id": 3, "name": "Right",
   "components": [{"id": 4, "type": "probe.Probe", "fields": {"partner": 2}}]}]})";

struct SceneLoadingTest : ::testing::Test {
    // The asset is added before any scene is built, since the wired scene refers to it by path.
    // Auto-finish is left off, so a test that loads by path must turn it on or call FinishAll.
    SceneLoadingTest() {
        probe::RegisterProbeTypes();
        files.Add("settings/s.asset.json", kSettings);
        scenes.Configure(files, assets);
    }
    engine::HeadlessDriver driver;
    engine::HeadlessFileSystem files;
    engine::AssetDatabase assets{files};
    // Taken from the driver's world, so driver must be declared first.
    engine::SceneManager& scenes = driver.GetWorld().GetService<engine::SceneManager>();

    // Skips the file system for the scene's own text: the path only names the scene, and no file
    // needs to exist under it. Assets the scene refers to are still read through files.
    engine::Scene* LoadNow(const std::string& path, const char* text) {
        return scenes.LoadSceneNow(path, engine::Json::parse(text));
    }
};

// In the text, ids 1, 3 and 5 are entities and 2 and 4 are the probes of Left and Right. Left
// refers to 3 and 4, which come after it, so references cannot be resolved while reading in a
// single pass.
TEST_F(SceneLoadingTest, BuildsHierarchyTransformsReferencesAndPersistentCalls) {
    engine::Scene* scene = LoadNow("scenes/wired.scene.json", kWiredScene);
    engine::Entity* left = scene->FindByPath("Left");
    engine::Entity* right = scene->FindByPath("Right");
    ASSERT_TRUE(left && right);
    EXPECT_FALSE(scene->FindByPath("Left/Child")->IsActiveSelf());
    EXPECT_FLOAT_EQ(left->GetTransform().localPosition.z, 3.0f);
    // The scale was written as the single number 2, which has to apply to every axis; y shows that
    // it is not only x.
    EXPECT_FLOAT_EQ(left->GetTransform().localScale.y, 2.0f);

    auto* l = left->GetComponent<probe::Probe>();
    auto* r = right->GetComponent<probe::Probe>();
    // target takes an entity and partner a probe, so ids 3 and 4 lead to Right itself and to the
    // component on it.
    EXPECT_EQ(l->target.Get(), right);
    EXPECT_EQ(l->partner.Get(), r);
    EXPECT_EQ(r->partner.Get(), l);
    EXPECT_TRUE(l->partnerKnownOnCreate) << "references are resolved before any hook runs";
    EXPECT_EQ(l->onPoke.GetPersistentEventCount(), 3);

    // Runs three stored calls: Poke and Say on Right's probe, and Raise on the asset. The calls
    // work on the same asset object that the settings field holds, so the count can be read
    // through it.
    l->onPoke.Invoke();
    l->onLevel.Invoke(0.25f);
    EXPECT_EQ(r->pokes, 1);
    EXPECT_EQ(r->last, "hello");
    EXPECT_EQ(l->settings->raised, 1);
    EXPECT_FLOAT_EQ(l->settings->lastValue, 0.25f) << "a call without argument passes the signal's value";
}

// The argument {"local": 4} names a probe further down in the text, so it can be looked up only
// once the later entities exist. Id 77 belongs to nothing, and that call is dropped with an error.
TEST_F(SceneLoadingTest, ACallsObjectArgumentMayComeLaterInTheFile) {
    engine::LogCapture log;
    engine::Scene* scene = LoadNow("scenes/forward.scene.json", R"({"entities": [
      {"id": 1, "name": "First", "components": [{"id": 2, "type": "probe.Probe", "fields": {
         "onPoke": [{"target": 2, "method": "Meet", "argument": {"local": 4}},
                    {"target": 2, "method": "Meet", "argument": {"local": 77}}]}}]},
      {"id": 3, "name": "Later", "components": [{"id": 4, "type": "probe.Probe"}]}]})");
    ASSERT_NE(scene, nullptr);
    auto* first = scene->FindByPath("First")->GetComponent<probe::Probe>();
    EXPECT_EQ(first->onPoke.GetPersistentEventCount(), 1);
    // Only the good call is left, so met ends as the later probe. A dropped call that stayed as a
    // null argument would have run second and cleared it.
    first->onPoke.Invoke();
    EXPECT_EQ(first->met.Get(), scene->FindByPath("Later")->GetComponent<probe::Probe>());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "call argument: no object with local id 77"));
}

// Holds five separate mistakes: an unknown component type, an id nobody has, an id of the wrong
// kind, a method that is no entry point and a string where a boolean belongs. Id 1 does exist, but
// it is an entity, and partner needs a probe.
TEST_F(SceneLoadingTest, BadEntriesAreReportedWithFileObjectAndFieldAndSkipped) {
    engine::LogCapture log;
    engine::Scene* scene = LoadNow("scenes/bad.scene.json", R"({"entities": [
      {"id": 1, "name": "A", "components": [
         {"type": "probe.Missing"},
         {"id": 2, "type": "probe.Probe", "fields": {"target": 99, "partner": 1, "onPoke": [{"target": 2, "method": "Nope"}]}}]},
      {"name": "B", "active": "yes"}]})");
    ASSERT_NE(scene->FindByPath("A"), nullptr);
    ASSERT_NE(scene->FindByPath("B"), nullptr);
    // The probe stands after the unknown component and has three bad fields of its own, and it
    // must still be there.
    EXPECT_NE(scene->FindByPath("A")->GetComponent<probe::Probe>(), nullptr);
    const char* expected[] = {
        "scenes/bad.scene.json: object 'A': field 'components': unknown component type \"probe.Missing\"",
        "object 'A' component probe.Probe: field 'target': no object with local id 99",
        "field 'partner': local id 1 is not of the field's type",
        "field 'onPoke': 'Nope' is not an entry point of probe.Probe",
        "object 'B': field 'active': expected true or false",
    };
    for (const char* e : expected)
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, e)) << e;
    // Each mistake gives exactly one error. Without this count, follow-up errors from a skipped
    // entry would go unnoticed.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
}

TEST_F(SceneLoadingTest, AnEntitysLayerIsAWholeNumberFromZeroToThirtyOne) {
    engine::LogCapture log;
    engine::Scene* scene = LoadNow("scenes/layers.scene.json", R"({"entities": [
      {"name": "Default"}, {"name": "Ignored", "layer": 2}, {"name": "Last", "layer": 31},
      {"name": "TooHigh", "layer": 32}, {"name": "Half", "layer": 1.5}, {"name": "Named", "layer": "UI"}]})");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->FindByPath("Default")->GetLayer(), 0);
    EXPECT_EQ(scene->FindByPath("Ignored")->GetLayer(), 2);
    EXPECT_EQ(scene->FindByPath("Last")->GetLayer(), 31);
    for (const char* bad : {"TooHigh", "Half", "Named"}) {
        // A refused layer leaves the entity on layer 0, the same as if the field were absent.
        EXPECT_EQ(scene->FindByPath(bad)->GetLayer(), 0) << bad;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 std::string("object '") + bad + "': field 'layer': expected a whole number from 0 to 31"))
            << bad;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST_F(SceneLoadingTest, AsyncLoadIsNotLoadedUntilReadAndBuiltThenHooksRunInFileOrder) {
    std::vector<std::string> journal;
    // Set before the load, because the hooks run inside a driver step and the probes cannot be
    // reached earlier.
    probe::Probe::s_journal = &journal;
    files.Add("scenes/wired.scene.json", kWiredScene);
    auto load = scenes.LoadSceneAsync("scenes/wired.scene.json");
    // The read has not been finished yet, so this frame can only leave the scene pending: it can
    // be found by path but does not count as loaded, and no hook has run.
    driver.Step();
    EXPECT_NE(scenes.FindScene("scenes/wired.scene.json"), nullptr);
    EXPECT_FALSE(scenes.IsSceneLoaded("scenes/wired.scene.json"));
    EXPECT_TRUE(journal.empty());
    // Finishing the read is not enough by itself; the next step builds the scene, runs the hooks
    // and completes the task.
    files.FinishAll();
    driver.Step();
    ASSERT_TRUE(load.IsDone());
    EXPECT_TRUE(scenes.IsSceneLoaded("scenes/wired.scene.json"));
    // Child adds no entry, as it has no probe. Left comes first because it is first in the file.
    EXPECT_EQ(journal, (std::vector<std::string>{"Left.enable", "Right.enable"}));
    // journal is a local of this test, so the shared pointer must not outlive it.
    probe::Probe::s_journal = nullptr;

    auto unload = scenes.UnloadSceneAsync("scenes/wired.scene.json");
    // The scene stops counting as loaded at the call, although the task is completed only by the
    // next frame.
    EXPECT_FALSE(scenes.IsSceneLoaded("scenes/wired.scene.json"));
    driver.Step();
    EXPECT_TRUE(unload.IsDone());
    EXPECT_FALSE(unload.IsFaulted());
}

// The first scene is already in place when the second is asked for in Single mode. After one step
// only the second is left, so the count of scenes is 1 and not 2.
TEST_F(SceneLoadingTest, SingleModeReplacesEveryOtherScene) {
    files.SetAutoFinish(true);
    LoadNow("scenes/first.scene.json", R"({"entities": [{"name": "Old"}]})");
    files.Add("scenes/second.scene.json", R"({"entities": [{"name": "New"}]})");
    auto load = scenes.LoadSceneAsync("scenes/second.scene.json", engine::LoadSceneMode::Single);
    driver.Step();
    ASSERT_TRUE(load.IsDone());
    EXPECT_FALSE(scenes.IsSceneLoaded("scenes/first.scene.json"));
    EXPECT_TRUE(scenes.IsSceneLoaded("scenes/second.scene.json"));
    EXPECT_EQ(driver.GetWorld().GetScenes().size(), 1u);
}

// Three different causes must end the same way: no such file, text that breaks off, and a path
// that climbs out of the content folder. Each gives a faulted task, and none throws from the call.
TEST_F(SceneLoadingTest, UnreadableScenesFailTheirTaskWithTheFileNamed) {
    files.SetAutoFinish(true);
    files.Add("scenes/broken.scene.json", R"({"entities": [)");
    auto missing = scenes.LoadSceneAsync("scenes/none.scene.json");
    auto broken = scenes.LoadSceneAsync("scenes/broken.scene.json");
    auto outside = scenes.LoadSceneAsync("../outside.scene.json");
    // Unloading a scene that was never loaded is a fault too, not a silent success.
    auto unload = scenes.UnloadSceneAsync("scenes/never.scene.json");
    driver.Step();
    for (auto* t : {&missing, &broken, &outside}) {
        ASSERT_TRUE(t->IsFaulted());
        // The faults are expected here, so each is marked as observed once it has been checked.
        t->State()->MarkObserved();
    }
    EXPECT_NE(missing.State()->ErrorMessage().find("scenes/none.scene.json"), std::string::npos);
    EXPECT_NE(broken.State()->ErrorMessage().find("scenes/broken.scene.json: not valid JSON"), std::string::npos);
    EXPECT_TRUE(unload.IsFaulted());
    unload.State()->MarkObserved();
    EXPECT_TRUE(driver.GetWorld().GetScenes().empty()) << "a failed load leaves no half scene behind";
}

// The template has its own local ids: its probe has id 2 and names 2 as its partner, which is
// itself. That partner must be known when OnCreate runs, just as in a scene load.
TEST_F(SceneLoadingTest, TemplateInstancesRunTheirHooksOnceFullyBuilt) {
    engine::Scene* scene = LoadNow("scenes/host.scene.json", R"({"entities": [{"name": "Spawner"}]})");
    engine::Entity* spawner = scene->FindByPath("Spawner");
    // The top entities of the template become children of the spawner, and the returned list holds
    // them; here that is one, "Model".
    auto made = scenes.Instantiate(engine::Json::parse(R"({"entities": [{"id": 1, "name": "Model",
        "transform": {"position": [0, 1, 0]},
        "components": [{"id": 2, "type": "probe.Probe", "fields": {"partner": 2}}]}]})"),
                                   *spawner, "models/m.template.json");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetParent(), spawner);
    EXPECT_TRUE(made[0]->IsActiveInHierarchy());
    EXPECT_TRUE(made[0]->GetComponent<probe::Probe>()->partnerKnownOnCreate);
    // The position [0, 1, 0] is relative to the new parent, so it is stored unchanged as the local
    // position.
    EXPECT_FLOAT_EQ(made[0]->GetTransform().localPosition.y, 1.0f) << "local placement is kept";
}

} // namespace
