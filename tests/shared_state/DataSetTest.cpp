// Data sets of scene objects and assets, and the component that puts its scene object in a set.
#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "src/shared_state/AddEntityToDataSet.h"
#include "src/shared_state/AssetDataSet.h"
#include "src/shared_state/EntityDataSet.h"
#include "TestAssetTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using shared_state_test::Group;
using shared_state_test::Harp;
// Checks sets that hold scene objects or assets, first by calling them directly and then through a
// component that adds and removes its own entity. The direct tests cover uniqueness, order, index
// limits, typed views and items that are empty or destroyed. The component tests build a sleeping
// scene, set the component's fields, and only then wake it, because joining happens on waking and
// depends on those fields. They then read the set's names after each change of state to see who is
// in it and in what order.
struct Marker : engine::Component {};

// Members are built in the order written: the scene needs the driver and the entities need the
// scene, so these lines cannot be reordered freely.
struct EntitySets : ::testing::Test {
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("Test");
    EntityDataSet set{"Spawned"};
    engine::Entity* a = scene->CreateEntity("A");
    engine::Entity* b = scene->CreateEntity("B");
    engine::Entity* c = scene->CreateEntity("C");
};

TEST_F(EntitySets, AnObjectStandsOnceAndTheRestKeepTheirOrderAfterARemoval) {
    EXPECT_TRUE(set.AddToSet(a));
    // A second add of the same object returns false and leaves the length alone, which is why
    // three objects give 3 below.
    EXPECT_FALSE(set.AddToSet(a));
    EXPECT_TRUE(set.AddToSet(b));
    EXPECT_TRUE(set.AddToSet(c));
    EXPECT_EQ(set.DataSetLength(), 3);
    EXPECT_TRUE(set.RemoveFromSet(a));
    EXPECT_FALSE(set.RemoveFromSet(a));
    // With A, B, C in the set, removing A moves B from index 1 to index 0; the gap is closed and
    // not refilled from the end.
    EXPECT_EQ(set.GetItem(0).Get(), b);
    EXPECT_EQ(set.GetDataSetItemName(), (std::vector<std::string>{"B", "C"}));
    EXPECT_TRUE(set.ExistsFromSet(c));
    EXPECT_FALSE(set.ExistsFromSet(a));
    EXPECT_EQ(set.GetDataType(), typeid(engine::Entity));
}

TEST_F(EntitySets, AnIndexOutsideTheSetIsOutOfRange) {
    set.AddToSet(a);
    // One item makes 0 the only valid index, so 1 is the first position past the end.
    EXPECT_THROW(set.GetItem(1), engine::OutOfRangeError);
    EXPECT_THROW(set.GetItem(-1), engine::OutOfRangeError);
}

TEST_F(EntitySets, ClearingAndInitializingEmptyTheSet) {
    set.AddToSet(a), set.AddToSet(b);
    set.ClearDataSet();
    EXPECT_EQ(set.DataSetLength(), 0);
    // The set is filled again so that Initialize has something to remove.
    set.AddToSet(c);
    set.Initialize();
    EXPECT_EQ(set.DataSetLength(), 0);
}

TEST_F(EntitySets, GetComponentsGivesEachObjectsFirstComponentOfTheTypeOrAnEmptyEntry) {
    Marker* first = a->AddComponent<Marker>();
    // A second Marker on the same entity shows that the first one added is the one returned.
    a->AddComponent<Marker>();
    Marker* onC = c->AddComponent<Marker>();
    set.AddToSet(a), set.AddToSet(b), set.AddToSet(c);
    // The result has one entry per object in set order, so index i matches GetItem(i); B has no
    // Marker and gives an empty handle at 1.
    const std::vector<engine::Handle<Marker>> markers = set.GetComponents<Marker>();
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0].Get(), first);
    EXPECT_FALSE(markers[1]);
    EXPECT_EQ(markers[2].Get(), onC);
}

TEST_F(EntitySets, AnObjectThatNoLongerExistsHasNoNameToGive) {
    set.AddToSet(a), set.AddToSet(b);
    // Destroying an entity does not take it out of the set: index 1 is still valid but its handle
    // reads as empty. Asking for names then throws, while GetComponents gives an empty entry.
    scene->Destroy(b);
    EXPECT_FALSE(set.GetItem(1));
    EXPECT_THROW(set.GetDataSetItemName(), engine::NullReferenceError);
    EXPECT_FALSE(set.GetComponents<Marker>()[1]);
}

TEST(AssetSets, GetAssetsViewsEachItemAsTheKindAskedForAndKeepsEmptyItems) {
    AssetDataSet set("Instruments");
    Harp harp("Harp");
    Group group("Strings");
    set.AddToSet(&harp);
    // Null counts as an item like the others: it is accepted once, refused the second time, and
    // included in the length of 2.
    set.AddToSet(nullptr);
    EXPECT_FALSE(set.AddToSet(nullptr));
    EXPECT_EQ(set.DataSetLength(), 2);
    const auto harps = set.GetAssets<Harp>();
    ASSERT_EQ(harps.size(), 2u);
    EXPECT_EQ(harps[0].Get(), &harp);
    EXPECT_FALSE(harps[1]);
    EXPECT_EQ(set.GetAssets<engine::DataAsset>()[0].Get(), &harp);
    set.AddToSet(&group);
    // One item of another kind makes the whole call throw, even though the harp alone would fit.
    EXPECT_THROW(set.GetAssets<Harp>(), engine::InvalidCastError);
    set.RemoveFromSet(nullptr);
    EXPECT_EQ(set.GetDataSetItemName(), (std::vector<std::string>{"Harp", "Strings"}));
    EXPECT_EQ(set.GetDataType(), typeid(engine::DataAsset));
}

// ---- AddEntityToDataSet ----------------------------------------------------------------------

struct Joining : ::testing::Test {
    engine::HeadlessDriver driver;
    // The scene is created asleep so that the set and kind can be assigned before the component's
    // creation hooks run.
    engine::Scene* scene = driver.GetWorld().CreateScene("Test", {}, /*awake=*/false);
    EntityDataSet set{"Placed"};
    engine::Entity* first = scene->CreateEntity("First");
    engine::Entity* second = scene->CreateEntity("Second");

    AddEntityToDataSet* Join(engine::Entity* e, AddType type) {
        auto* joiner = e->AddComponent<AddEntityToDataSet>();
        joiner->entityDataSet = &set;
        joiner->addType = type;
        return joiner;
    }
    std::vector<std::string> Names() const { return set.GetDataSetItemName(); }
};

TEST_F(Joining, WhileEnabledLeavesWhenDisabledAndRejoinsAtTheEnd) {
    AddEntityToDataSet* j = Join(first, AddType::AddWhileEnabled);
    Join(second, AddType::AddWhileEnabled);
    EXPECT_EQ(set.DataSetLength(), 0); // not created yet
    scene->Wake();
    EXPECT_EQ(Names(), (std::vector<std::string>{"First", "Second"}));
    // Disabling removes First and enabling adds it again, so it comes back behind Second and not
    // in its old place.
    j->SetEnabled(false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Second"}));
    j->SetEnabled(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Second", "First"}));
    first->SetActive(false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Second"}));
    driver.GetWorld().Destroy(second);
    EXPECT_EQ(set.DataSetLength(), 0);
}

TEST_F(Joining, OnCreateStaysWhileDisabledAndLeavesOnlyWhenDestroyed) {
    AddEntityToDataSet* j = Join(first, AddType::AddOnCreate);
    scene->Wake();
    EXPECT_EQ(Names(), std::vector<std::string>{"First"});
    // Neither disabling the component nor deactivating its entity matters for this kind; only the
    // destruction below empties the set.
    j->SetEnabled(false);
    first->SetActive(false);
    EXPECT_EQ(Names(), std::vector<std::string>{"First"});
    driver.GetWorld().Destroy(first);
    EXPECT_EQ(set.DataSetLength(), 0);
}

TEST_F(Joining, ADisabledComponentOfKindOnCreateJoinsOnCreation) {
    AddEntityToDataSet* j = Join(first, AddType::AddOnCreate);
    j->SetEnabled(false);
    scene->Wake();
    EXPECT_EQ(Names(), std::vector<std::string>{"First"});
}

TEST_F(Joining, TheKindIsFixedOnCreation) {
    AddEntityToDataSet* j = Join(first, AddType::AddWhileEnabled);
    scene->Wake();
    // The kind is copied to initAddType on creation, so this later change has no effect and
    // disabling still removes the entity.
    j->addType = AddType::AddOnCreate;
    j->SetEnabled(false);
    EXPECT_EQ(set.DataSetLength(), 0);
    EXPECT_EQ(j->initAddType, AddType::AddWhileEnabled);
}

TEST_F(Joining, WithoutASetEachHookLogsAnErrorNamingTheObjectAndTheField) {
    engine::LogCapture log;
    auto* j = first->AddComponent<AddEntityToDataSet>();
    scene->Wake();
    j->SetEnabled(false);
    // Waking the scene and disabling the component log one error each, which makes two.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'First'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "entityDataSet"));
}

TEST_F(Joining, ASetThatNoLongerExistsIsLeftAlone) {
    engine::LogCapture log;
    auto gone = std::make_unique<EntityDataSet>("Gone");
    auto* j = first->AddComponent<AddEntityToDataSet>();
    j->entityDataSet = gone.get();
    scene->Wake();
    // The set is destroyed while the component still refers to it. Unlike a field that was left
    // unset, this must not log an error.
    gone.reset();
    j->SetEnabled(false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
