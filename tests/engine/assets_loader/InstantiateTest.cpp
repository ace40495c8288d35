/*
 * Tests building objects from templates under a parent, and the counting that goes with it. An
 * instantiation has two stages: the template is read, then a step of the main loop builds the
 * instance. Tests therefore call FinishAll and then Step, and act before or between the two to
 * catch an instantiation halfway. Each live instance holds one reference to its template, given
 * back when the instance is released or destroyed in some other way.
 */
#include "LoaderFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/async/CancellationToken.h"
#include "engine/scenes/SceneManager.h"

#include <glm/gtc/quaternion.hpp>

namespace loadertest {
namespace {

const engine::AssetReference kViolin = Ref("models/violin.template.json");

struct InstantiateTest : LoaderTest {
    // The initialiser uses the fixture's scene, which exists by now because the base class is
    // constructed before the members of this one.
    engine::Entity* anchor = scene->CreateEntity("Anchor");
    InstantiateTest() {
        // The parent is moved and turned so that local and world placement differ. A quarter turn
        // about y takes the local (0,1,2) to (2,1,0), and adding (5,0,0) gives the world position
        // (7,1,0).
        anchor->GetTransform().localPosition = {5, 0, 0};
        anchor->GetTransform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    }
    // Runs both stages and returns an empty handle if the task failed or is not done, so callers
    // assert the handle first. One step is enough only for a template that names no further files
    // to read.
    engine::Handle<engine::Entity> Spawn() {
        auto task = loader.InstantiateAsync(kViolin, *anchor);
        files.FinishAll();
        driver.Step();
        EXPECT_TRUE(task.IsDone());
        return task.IsDone() && !task.IsFaulted() ? task.Result() : engine::Handle<engine::Entity>();
    }
};

TEST_F(InstantiateTest, TheInstanceIsAChildOfTheParentKeepingItsLocalPlacementAndRunsItsHooksOnceBuilt) {
    auto task = loader.InstantiateAsync(kViolin, *anchor);
    files.FinishAll();
    EXPECT_TRUE(anchor->GetChildren().empty()) << "built on the main loop, after the read";
    driver.Step();
    ASSERT_TRUE(task.IsDone());
    engine::Handle<engine::Entity> model = task.Result();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetParent(), anchor);
    EXPECT_EQ(model->GetName(), "Model");
    const engine::Transform& t = model->GetTransform();
    EXPECT_EQ(t.localPosition, glm::vec3(0, 1, 2)) << "the template's local placement, not its world placement";
    EXPECT_EQ(t.localScale, glm::vec3(2));
    const glm::vec3 world = t.WorldPosition();
    EXPECT_NEAR(world.x, 7.0f, 1e-5f) << "placed by its parent: (5,0,0) + the turned (0,1,2)";
    EXPECT_NEAR(world.y, 1.0f, 1e-5f);
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);

    auto* root = model->GetComponent<Part>();
    auto* neck = model->FindChild("Neck")->GetComponent<Part>();
    ASSERT_TRUE(root && neck);
    EXPECT_TRUE(root->partnerKnownOnCreate && neck->partnerKnownOnCreate) << "hooks run once the whole instance exists";
    EXPECT_EQ(root->partner.Get(), neck);
    // Create and enable run within the building step, the root before its child. Start waits for
    // the next step, which adds the last two of the six entries.
    EXPECT_EQ(journal, (std::vector<std::string>{"Model.create", "Model.enable", "Neck.create", "Neck.enable"}));
    driver.Step();
    EXPECT_EQ(journal.size(), 6u);
    EXPECT_EQ(journal[4], "Model.start");
    EXPECT_EQ(loader.InstanceCount(), 1);
    EXPECT_EQ(loader.ReferenceCount(kViolin), 1) << "the instance holds its template";
}

TEST_F(InstantiateTest, ReleasingAnInstanceDestroysItAndFreesTheTemplateWithTheLastOne) {
    engine::Handle<engine::Entity> first = Spawn();
    engine::Handle<engine::Entity> second = Spawn();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(loader.ReferenceCount(kViolin), 2);
    // Forgets the entries from building both instances, so that the comparison below sees only the
    // destruction.
    journal.clear();

    EXPECT_TRUE(loader.ReleaseInstance(first));
    EXPECT_FALSE(first) << "destroyed at once";
    EXPECT_EQ(journal, (std::vector<std::string>{"Model.destroy", "Neck.destroy"}));
    EXPECT_EQ(loader.ReferenceCount(kViolin), 1);
    EXPECT_TRUE(second);

    engine::LogCapture log;
    // The handle is already empty here, and passing it is allowed: the call returns false and
    // changes no count.
    EXPECT_FALSE(loader.ReleaseInstance(first)) << "a second release does nothing";
    // The anchor was created by the scene, so the loader refuses it with a warning and leaves it
    // alive.
    EXPECT_FALSE(loader.ReleaseInstance(anchor)) << "nor does releasing an object the loader did not make";
    EXPECT_TRUE(anchor->IsActiveInHierarchy());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Anchor' was not made by the asset loader"));

    // The last release takes the count from 1 to 0, and with it the template leaves the cache.
    EXPECT_TRUE(loader.ReleaseInstance(second));
    EXPECT_EQ(loader.ReferenceCount(kViolin), 0);
    EXPECT_EQ(loader.Cache().EntryCount(), 0);
    EXPECT_EQ(loader.InstanceCount(), 0);
}

TEST_F(InstantiateTest, AnInstanceDestroyedSomeOtherWayGivesBackItsCountAtTheEndOfTheFrame) {
    engine::Handle<engine::Entity> model = Spawn();
    ASSERT_TRUE(model);
    driver.GetWorld().Destroy(anchor); // its children go with it
    EXPECT_FALSE(model);
    // The handle empties as soon as the parent is destroyed, but the loader notices the loss only
    // in a step, so the counts are checked after it.
    driver.Step();
    EXPECT_EQ(loader.InstanceCount(), 0);
    EXPECT_EQ(loader.ReferenceCount(kViolin), 0);
}

TEST_F(InstantiateTest, AParentGoneBeforeTheTemplateArrivesFailsTheInstantiationAndHoldsNothing) {
    auto task = loader.InstantiateAsync(kViolin, *anchor);
    // The parent goes while the read is still pending. The loader has to notice this before
    // building, since the reference it was given no longer names a living object.
    driver.GetWorld().Destroy(anchor);
    files.FinishAll();
    driver.Step();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_NE(task.State()->ErrorMessage().find("models/violin.template.json: cannot instantiate, the parent object no longer exists"),
              std::string::npos);
    // The fault is expected, so it is marked observed to keep it from being reported again as an
    // unobserved task error.
    task.State()->MarkObserved();
    EXPECT_EQ(loader.ReferenceCount(kViolin), 0);
    // The anchor was the only object in the scene, so zero shows that no stray instance was left
    // without a parent.
    EXPECT_EQ(scene->EntityCount(), 0);
}

TEST_F(InstantiateTest, ACancelledInstantiationBuildsNothing) {
    engine::CancellationTokenSource cts;
    auto task = loader.InstantiateAsync(kViolin, *anchor, cts.Token());
    // Cancelled while the read is pending. The read is still finished afterwards, and its arrival
    // must not bring the instantiation back to life.
    cts.Cancel();
    files.FinishAll();
    driver.Step();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(anchor->GetChildren().empty());
    EXPECT_EQ(loader.ReferenceCount(kViolin), 0);

    // Cancelled after the template arrived but before the instance was built.
    engine::CancellationTokenSource late;
    auto second = loader.InstantiateAsync(kViolin, *anchor, late.Token());
    files.FinishAll();
    // Placed between FinishAll and Step on purpose: the template has been read, but the step that
    // would build from it has not run.
    late.Cancel();
    driver.Step();
    EXPECT_TRUE(second.IsCanceled());
    EXPECT_TRUE(anchor->GetChildren().empty());
    EXPECT_EQ(loader.ReferenceCount(kViolin), 0);
}

TEST_F(InstantiateTest, BadFieldsOfATemplateAreReportedAgainstItsFileAndTheRestIsBuilt) {
    // Two separate faults in one object: a partner with local id 9, where the only object has id
    // 1, and a component type that is not registered. Neither may stop the object or its valid
    // Part from being built.
    files.Add("models/odd.template.json", R"({"entities": [{"id": 1, "name": "Odd",
        "components": [{"type": "loadertest.Part", "fields": {"partner": 9}}, {"type": "loadertest.Nothing"}]}]})");
    engine::LogCapture log;
    auto task = loader.InstantiateAsync(Ref("models/odd.template.json"), *anchor);
    files.FinishAll();
    driver.Step();
    ASSERT_TRUE(task.IsDone());
    ASSERT_TRUE(task.Result());
    EXPECT_NE(task.Result()->GetComponent<Part>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "models/odd.template.json: object 'Anchor/Odd' component loadertest.Part: "
                                                      "field 'partner': no object with local id 9"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown component type \"loadertest.Nothing\""));
}

TEST_F(InstantiateTest, ALoaderGoingAwayWithAnInstantiationWaitingEndsItWithoutResumingIt) {
    // Created by hand instead of through the driver, so that the test can delete it at a chosen
    // moment. The loader and the parent belong to it and must not be used after the delete.
    auto* world = new engine::World();
    auto& other = world->GetService<engine::AssetLoader>();
    other.Configure(files);
    engine::Entity* parent = world->CreateScene("S")->CreateEntity("P");
    auto task = other.InstantiateAsync(kViolin, *parent);
    delete world; // the read is still pending in `files`
    // Completes a read whose loader is already gone. The task must stay unfinished, because
    // resuming it would run code that uses the deleted world.
    files.FinishAll();
    EXPECT_FALSE(task.IsDone());
}

// A template naming a file of the asset database's (as an instrument's names its model): the
// file is read in the background before the instance is built, so that building reads nothing.
TEST_F(InstantiateTest, FilesTheTemplateNamesAreReadInTheBackgroundBeforeItIsBuilt) {
    engine::AssetDatabase assets(files);
    // The asset takes the file's text as its name, so the name checked at the end proves which
    // bytes it was made from.
    assets.Kinds().Register<engine::DataAsset>(".thing", [](const engine::Bytes& bytes, const std::string&) {
        return std::make_shared<engine::DataAsset>(std::string(bytes.begin(), bytes.end()));
    });
    // Connects the world's scene manager to this database, so that the asset path in the
    // template's field is resolved there.
    driver.GetWorld().GetService<engine::SceneManager>().Configure(files, assets);
    files.Add("models/cello.thing", "Cello");
    files.Add("models/cello.template.json", R"({"type": "ObjectTemplate", "entities": [
      {"id": 1, "name": "Cello", "components": [{"id": 2, "type": "loadertest.Part",
        "fields": {"asset": "models/cello.thing"}}]}]})");
    engine::LogCapture log;
    auto task = loader.InstantiateAsync(Ref("models/cello.template.json"), *anchor);
    files.FinishAll(); // the template
    // This step finds the file named by the template and starts reading it instead of building.
    // The instance therefore needs a second round of FinishAll and Step.
    driver.Step();
    EXPECT_FALSE(task.IsDone());
    EXPECT_EQ(files.PendingCount(), 1) << "the file it names is being read";
    EXPECT_FALSE(assets.IsLoaded("models/cello.thing"));
    files.FinishAll();
    files.Remove("models/cello.thing"); // a read at once while building would find nothing now
    driver.Step();
    ASSERT_TRUE(task.IsDone());
    engine::Handle<engine::Entity> cello = task.Result();
    ASSERT_TRUE(cello);
    const engine::DataAsset* made = cello->GetComponent<Part>()->asset.Get();
    ASSERT_NE(made, nullptr) << "resolved from the file read ahead";
    EXPECT_EQ(made->GetName(), "Cello");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // Once loaded, a second instance reads nothing but is built from the template at once.
    auto again = loader.InstantiateAsync(Ref("models/cello.template.json"), *anchor);
    // No FinishAll comes before this step, so a read still needed would leave the task unfinished.
    // The pointer compared below shows that both instances share one asset.
    driver.Step();
    ASSERT_TRUE(again.IsDone());
    EXPECT_EQ(again.Result()->GetComponent<Part>()->asset.Get(), made);
}

} // namespace
} // namespace loadertest
