/*
 * Takes an AR session through its availability check in a headless world and compares the states
 * it reports on the way. The session comes from the world's services, and a provider behind it
 * decides what a check finds. With the simulated provider a test scripts that result and either
 * lets the check end at once or holds it until told. A coroutine writes down the state before and
 * after its wait, which shows whether a waiting task was resumed. The provider has to be chosen
 * before a check starts, as changing it during one throws.
 */
#include "engine/ar/ArSession.h"
#include "engine/ar/SimulatedArProvider.h"
#include "engine/async/Task.h"
#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ArSessionState;

// The session belongs to the driver's world, so the driver must be declared first.
struct ArSessionTest : ::testing::Test {
    engine::HeadlessDriver driver;
    engine::ArSession& session = driver.GetWorld().GetService<engine::ArSession>();
};

TEST(ArSessionState, TheEightStatesKeepTheToolkitsOrder) {
    const char* names[] = {"None",         "Unsupported", "CheckingAvailability", "NeedsInstall",
                           "Installing",   "Ready",       "SessionInitializing",  "SessionTracking"};
    // The index is cast straight to the state, so each name is tied to its number, and inserting
    // or moving a state breaks the test.
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ(engine::ArSessionStateName(static_cast<ArSessionState>(i)), names[i]);
    EXPECT_EQ(static_cast<int>(ArSessionState::Ready), 5);
}

TEST_F(ArSessionTest, OnTheDesktopDefaultTheCheckEndsUnsupported) {
    EXPECT_EQ(session.GetProvider().Name(), "unsupported");
    EXPECT_EQ(session.GetState(), ArSessionState::None) << "unknown until checked";
    auto check = session.CheckAvailabilityAsync();
    // No frame is stepped: a check that is not held has its result as soon as the call returns.
    ASSERT_TRUE(check.IsDone());
    EXPECT_EQ(check.Result(), ArSessionState::Unsupported);
    EXPECT_EQ(session.GetState(), ArSessionState::Unsupported);
}

TEST_F(ArSessionTest, ASimulatedDeviceIsReadyAfterItsCheck) {
    session.UseProvider("simulated");
    auto check = session.CheckAvailabilityAsync();
    ASSERT_TRUE(check.IsDone());
    EXPECT_EQ(check.Result(), ArSessionState::Ready);
    EXPECT_EQ(session.GetState(), ArSessionState::Ready);
}

// Runs as far as the co_await when called, so the first entry is written before the caller goes
// on. It keeps references, so the session and the journal must live until it has last used them.
engine::Task<> AwaitCheck(engine::ArSession& s, std::vector<std::string>& journal) {
    journal.push_back(std::string("before: ") + engine::ArSessionStateName(s.GetState()));
    ArSessionState found = co_await s.CheckAvailabilityAsync();
    journal.push_back(std::string("after: ") + engine::ArSessionStateName(found));
}

TEST_F(ArSessionTest, AHeldCheckRunsUntilToldAndLeavesTheScriptedState) {
    engine::SimulatedArProvider& sim = session.UseSimulated();
    // Result and hold are both set before the first check starts, since a check that is not held
    // would end at once.
    sim.SetCheckResult(ArSessionState::NeedsInstall);
    sim.SetHoldChecks(true);
    std::vector<std::string> journal;
    auto waiting = AwaitCheck(session, journal);
    // A second request while the first is held. It gets a task of its own, but the provider is
    // asked only once.
    auto joined = session.CheckAvailabilityAsync();
    EXPECT_EQ(session.GetState(), ArSessionState::CheckingAvailability);
    EXPECT_TRUE(session.IsChecking());
    EXPECT_EQ(sim.ChecksStarted(), 1) << "asking again joins the running check";
    driver.StepFrames(3);
    EXPECT_FALSE(joined.IsDone());
    EXPECT_EQ(journal, (std::vector<std::string>{"before: None"}));

    // The state and the joined task are settled by this call itself. The coroutine is given one
    // more frame before its journal is read.
    EXPECT_TRUE(sim.FinishHeldCheck());
    EXPECT_EQ(session.GetState(), ArSessionState::NeedsInstall);
    ASSERT_TRUE(joined.IsDone());
    EXPECT_EQ(joined.Result(), ArSessionState::NeedsInstall);
    driver.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"before: None", "after: NeedsInstall"}));
    EXPECT_TRUE(waiting.IsDone());
    EXPECT_FALSE(sim.FinishHeldCheck()) << "nothing held any more";
}

TEST_F(ArSessionTest, OnlyAnUnknownAvailabilityIsChecked) {
    struct Case {
        ArSessionState before;
        bool checks;
    };
    // Besides None, a state of CheckingAvailability with no check running also starts one; the
    // other six states are taken as the answer.
    const Case cases[] = {
        {ArSessionState::None, true},          {ArSessionState::CheckingAvailability, true},
        {ArSessionState::Unsupported, false},  {ArSessionState::NeedsInstall, false},
        {ArSessionState::Installing, false},   {ArSessionState::Ready, false},
        {ArSessionState::SessionInitializing, false}, {ArSessionState::SessionTracking, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ArSessionStateName(c.before));
        // Taken anew in each round, which must start the count at zero: the second case also
        // expects one check, not two.
        engine::SimulatedArProvider& sim = session.UseSimulated();
        sim.SetCheckResult(ArSessionState::Unsupported);
        sim.SetState(c.before);
        auto check = session.CheckAvailabilityAsync();
        ASSERT_TRUE(check.IsDone());
        EXPECT_EQ(sim.ChecksStarted(), c.checks ? 1 : 0);
        // Installing, for example, starts no check and comes back as Installing, while None
        // becomes the scripted Unsupported. Where the state was Unsupported already, only the
        // count above tells the two paths apart.
        EXPECT_EQ(check.Result(), c.checks ? ArSessionState::Unsupported : c.before);
        EXPECT_EQ(session.GetState(), check.Result());
    }
}

TEST_F(ArSessionTest, TheProviderIsChosenByNameAndAnUnknownNameFallsBackWithAWarning) {
    struct Case {
        const char* setting;
        const char* provider;
        bool warns;
    };
    const Case cases[] = {{"simulated", "simulated", false}, {"unsupported", "unsupported", false}, {"hololens", "unsupported", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // A new capture for each case, so a warning from one name cannot be mistaken for
        // another's.
        engine::LogCapture log;
        session.UseProvider(c.setting);
        EXPECT_EQ(session.GetProvider().Name(), c.provider);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, std::string("Unknown AR provider '") + c.setting + "'"), c.warns);
    }
}

TEST_F(ArSessionTest, TheProviderCannotChangeDuringACheck) {
    session.UseSimulated().SetHoldChecks(true);
    auto check = session.CheckAvailabilityAsync();
    // The held check is still running here. The refused change must leave the old provider in
    // place.
    EXPECT_THROW(session.UseProvider("unsupported"), engine::InvalidOperationError);
    EXPECT_EQ(session.GetProvider().Name(), "simulated");
}

TEST(ArSessionAlone, ASessionGoingAwayDuringACheckEndsTheTasksWaitingForIt) {
    std::vector<std::string> journal;
    // Task and journal are declared outside the block because they must outlive the driver, whose
    // world and session go at its end while the check is still held.
    engine::Task<> waiting;
    {
        engine::HeadlessDriver driver;
        auto& session = driver.GetWorld().GetService<engine::ArSession>();
        session.UseSimulated().SetHoldChecks(true);
        waiting = AwaitCheck(session, journal);
    }
    // The task stays unfinished and its journal keeps only the entry from before the wait.
    EXPECT_FALSE(waiting.IsDone());
    EXPECT_EQ(journal.size(), 1u) << "never resumed";
}

} // namespace
