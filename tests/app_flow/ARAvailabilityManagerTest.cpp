// Publishing whether AR can run, from the AR session's state before the first frame.
#include "src/app_flow/ARAvailabilityManager.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/SimulatedArProvider.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace {

struct ARAvailabilityTest : ::testing::Test {
    engine::HeadlessDriver driver;
    BoolVariable available{"IsArAvailable"};
    int raised = 0;
    // Must stay below driver: members are initialised in declaration order, and this one is taken
    // from the driver's world.
    engine::SimulatedArProvider& simulated = driver.GetWorld().GetService<engine::ArSession>().UseSimulated();

    ARAvailabilityTest() {
        available.Register(engine::Callback<bool>::FromFunction(5, [this](bool) { ++raised; }), 5);
    }
    void Start() {
        engine::Entity* e = driver.GetWorld().CreateScene("S")->CreateEntity("Ar");
        // Inactive while the component is added, so that isARAvailable is already set when
        // activation lets the component run.
        e->SetActive(false);
        e->AddComponent<ARAvailabilityManager>()->isARAvailable = &available;
        e->SetActive(true);
    }
};

TEST_F(ARAvailabilityTest, StatesKnownBeforeTheCheckAnswerAtOnceAndOnlyReadyCounts) {
    struct Case {
        engine::ArSessionState state;
        bool available;
    };
    for (Case c : {Case{engine::ArSessionState::Ready, true}, Case{engine::ArSessionState::Unsupported, false},
                   Case{engine::ArSessionState::NeedsInstall, false}, Case{engine::ArSessionState::Installing, false},
                   Case{engine::ArSessionState::SessionTracking, false}}) {
        simulated.SetState(c.state);
        // Starting from the opposite value means the expected one can only come from the manager.
        // This call raises too, so the counter is cleared after it.
        available.SetValue(!c.available);
        raised = 0;
        // Each pass adds another manager to the same world, so a count of one also shows that the
        // earlier managers do not publish again.
        Start();
        driver.Step();
        EXPECT_EQ(available.Value(), c.available) << engine::ArSessionStateName(c.state);
        EXPECT_EQ(raised, 1) << "set exactly once";
        EXPECT_EQ(simulated.ChecksStarted(), 0) << "no check started";
    }
}

TEST_F(ARAvailabilityTest, UnknownStateRunsTheCheckFirstAndFollowsWhereItEnds) {
    simulated.SetHoldChecks(true);
    Start();
    // The check is held open, so these frames pass with one check started and nothing published.
    driver.StepFrames(3);
    EXPECT_EQ(raised, 0) << "waits for the check";
    EXPECT_EQ(simulated.ChecksStarted(), 1);
    simulated.FinishHeldCheck();
    driver.StepFrames(2);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(available.Value());
}

TEST_F(ARAvailabilityTest, CallbacksRunEvenWhenTheValueDoesNotChange) {
    simulated.SetCheckResult(engine::ArSessionState::Unsupported);
    Start();
    driver.StepFrames(3);
    // The variable is false from the start, so its value alone proves nothing. The count shows
    // that false was set over false, since SetValue raises even when nothing changed.
    EXPECT_FALSE(available.Value());
    EXPECT_EQ(raised, 1);
}

} // namespace
