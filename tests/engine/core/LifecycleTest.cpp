// The order in which the engine runs component hooks, which the game depends on.
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Writes the hooks it receives into a journal shared by several components, as "tag.hook", so a
// test can compare their relative order as one list.
class Recorder : public engine::Component {
public:
    Recorder(Journal& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}
    std::function<void()> onUpdate;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override {
        // Noted before the call, so hooks that the call sets off are journalled after this update.
        Note("update");
        if (onUpdate) {
            auto call = onUpdate; // the call may replace onUpdate
            call();
        }
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* hook) { journal_->push_back(tag_ + "." + hook); }
    Journal* journal_;
    std::string tag_;
};

struct LifecycleTest : ::testing::Test {
    Journal journal; // outlives the world, whose end runs the last hooks
    // Declared before scene, whose initialiser asks it for the world.
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("Test");

    Recorder* Add(engine::Entity* e, const std::string& tag) { return e->AddComponent<Recorder>(journal, tag); }
    // Hands over the entries so far and leaves the journal empty, so the next expectation sees
    // only what happened since.
    Journal Take() { return std::exchange(journal, {}); }
};

// Create and enable run inside AddComponent, before any frame. Start waits for the next step and
// comes just before the first update.
TEST_F(LifecycleTest, ActiveEntityCreatesAndEnablesAtOnceAndStartsNextFrame) {
    Add(scene->CreateEntity("A"), "a");
    EXPECT_EQ(Take(), (Journal{"a.create", "a.enable"}));
    driver.Step();
    EXPECT_EQ(Take(), (Journal{"a.start", "a.update"}));
    driver.Step();
    EXPECT_EQ(Take(), (Journal{"a.update"}));
}

// The child is never switched off itself; the inactive parent alone holds back its hooks, even
// through a whole frame.
TEST_F(LifecycleTest, InactiveEntityDefersCreationUntilFirstActivation) {
    engine::Entity* parent = scene->CreateEntity("Parent");
    parent->SetActive(false);
    engine::Entity* child = scene->CreateEntity("Child", parent);
    Add(parent, "p");
    Add(child, "c");
    driver.Step();
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    // The parent gets both create and enable before the child gets its create; it is not one pass
    // of creates followed by one of enables.
    EXPECT_EQ(Take(), (Journal{"p.create", "p.enable", "c.create", "c.enable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Journal{"p.disable", "c.disable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"p.enable", "c.enable"})) << "creation runs once";
    driver.Step();
    // The starts of a frame all come before its updates, so p.update finds c already started.
    EXPECT_EQ(Take(), (Journal{"p.start", "c.start", "p.update", "c.update"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartsOnlyOnceEnabled) {
    engine::Entity* e = scene->CreateEntity("E");
    Recorder* r = Add(e, "r");
    r->SetEnabled(false);
    // The component was enabled when it was added, so disabling it adds a disable after that
    // enable. No frame has run, hence no start.
    EXPECT_EQ(Take(), (Journal{"r.create", "r.enable", "r.disable"}));
    driver.StepFrames(2);
    EXPECT_TRUE(Take().empty()) << "no start while disabled";
    r->SetEnabled(true);
    driver.Step();
    // Start has already run in the step above, so switching off and on between frames gives a
    // disable and an enable but no second start.
    r->SetEnabled(false);
    r->SetEnabled(true);
    driver.Step();
    EXPECT_EQ(Take(), (Journal{"r.enable", "r.start", "r.update", "r.disable", "r.enable", "r.update"}));
}

TEST_F(LifecycleTest, DestroyRunsDisableThenDestroyAndEmptiesHandlesAtOnce) {
    engine::Entity* parent = scene->CreateEntity("Parent");
    engine::Entity* child = scene->CreateEntity("Child", parent);
    Recorder* p = Add(parent, "p");
    Add(child, "c");
    engine::Handle<engine::Entity> parentHandle(parent), childHandle(child);
    engine::Handle<Recorder> recorderHandle(p);
    // Drops the create and enable entries so that only the destruction is compared below.
    Take();

    driver.GetWorld().Destroy(parent);
    // Two passes over the hierarchy: the whole subtree is disabled before the first destroy hook
    // runs, so in p.destroy the child has been disabled but not yet destroyed.
    EXPECT_EQ(Take(), (Journal{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(recorderHandle);
    driver.GetWorld().Destroy(parentHandle.Get()); // destroying again does nothing
    driver.Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(scene->GetRootEntities().empty());
}

// Without a create there is no disable or destroy either, so a component never sees the end of a
// life it did not begin.
TEST_F(LifecycleTest, NeverCreatedComponentIsDestroyedSilently) {
    engine::Entity* e = scene->CreateEntity("E");
    e->SetActive(false);
    Add(e, "r");
    driver.GetWorld().Destroy(e);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, SceneWakesObjectByObjectInOrderAndStartsNextFrame) {
    engine::Scene* loading = driver.GetWorld().CreateScene("Loading", "scenes/loading.json", /*awake=*/false);
    engine::Entity* a = loading->CreateEntity("A");
    engine::Entity* b = loading->CreateEntity("B");
    engine::Entity* a1 = loading->CreateEntity("A1", a);
    Add(a, "a1");
    Add(a, "a2");
    Add(a1, "a.child");
    Add(b, "b");
    EXPECT_TRUE(Take().empty());
    loading->Wake();
    // The order follows the hierarchy, not creation: A1 was created after B but wakes before it,
    // because it is a child of A. Within one entity, components wake in the order they were added.
    EXPECT_EQ(Take(), (Journal{"a1.create", "a1.enable", "a2.create", "a2.enable", "a.child.create",
                               "a.child.enable", "b.create", "b.enable"}));
    driver.Step();
    EXPECT_EQ(Take(), (Journal{"a1.start", "a2.start", "a.child.start", "b.start", "a1.update", "a2.update",
                               "a.child.update", "b.update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsAtTheNextFrame) {
    engine::Entity* e = scene->CreateEntity("E");
    Recorder* spawner = Add(e, "s");
    driver.Step();
    Take();
    spawner->onUpdate = [&] {
        // Clears itself so that only one entity is spawned. This relies on OnUpdate calling a
        // copy, since otherwise the assignment would destroy the function object while it runs.
        spawner->onUpdate = nullptr;
        Add(scene->CreateEntity("Late"), "late");
    };
    driver.Step();
    // The new component is created and enabled in the middle of the update pass, but gets neither
    // start nor update in that frame.
    EXPECT_EQ(Take(), (Journal{"s.update", "late.create", "late.enable"}));
    driver.Step();
    // late.start comes ahead of s.update because starts precede the updates, while late.update
    // keeps its place after the older component.
    EXPECT_EQ(Take(), (Journal{"late.start", "s.update", "late.update"}));
}

TEST_F(LifecycleTest, ComponentDestroyedDuringUpdateIsNotUpdatedAgain) {
    engine::Entity* e = scene->CreateEntity("E");
    Recorder* first = Add(e, "first");
    Recorder* second = Add(e, "second");
    driver.Step();
    Take();
    first->onUpdate = [&] {
        first->onUpdate = nullptr;
        // second comes after first in the update order, so it is still due its update in this
        // frame when it is destroyed.
        driver.GetWorld().Destroy(second);
    };
    driver.Step();
    driver.Step();
    // Covers two frames: the first ends with second.destroy and has no second.update, and the
    // other holds just the last first.update.
    EXPECT_EQ(Take(), (Journal{"first.update", "second.disable", "second.destroy", "first.update"}));
    EXPECT_EQ(e->GetComponents().size(), 1u) << "freed at the end of the frame";
}

TEST_F(LifecycleTest, FailingHookIsLoggedAndTheFrameGoesOn) {
    engine::LogCapture log;
    engine::Entity* e = scene->CreateEntity("E");
    Recorder* bad = Add(e, "bad");
    Add(e, "good");
    bad->onUpdate = [] { throw std::runtime_error("boom"); };
    driver.Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    // good was added after bad, so its update as the last entry shows that the pass continued
    // beyond the exception.
    EXPECT_EQ(journal.back(), "good.update");
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    engine::Entity* off = scene->CreateEntity("Off");
    off->SetActive(false);
    engine::Entity* e = scene->CreateEntity("E");
    Add(e, "e");
    Take();
    // e keeps its own active setting; only the new parent's state turns it off. That is why moving
    // it back to the root below enables it without a SetActive call, and without a second create.
    e->SetParent(off);
    EXPECT_EQ(Take(), (Journal{"e.disable"}));
    EXPECT_EQ(scene->FindByPath("Off/E"), e);
    e->SetParent(nullptr);
    EXPECT_EQ(Take(), (Journal{"e.enable"}));
}

} // namespace
