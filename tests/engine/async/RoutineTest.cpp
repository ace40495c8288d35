/*
 * Exercises routines, coroutines owned by a component and resumed by the frame loop. Starting one
 * runs it at once to its first wait; from then on driver steps resume it, and the tests count
 * frames through journals or tick counters. The other tests end routines in different ways:
 * deactivating or destroying the owner, throwing, or stopping from inside. Several of them check
 * the scheduler's running count, which must return to 0.
 */
#include "engine/async/Routine.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Host : engine::Component {
    std::vector<std::string> journal;
    void OnUpdate() override { journal.push_back("update"); }
};

// Each member is initialised from the one before it, so their declaration order matters. Frames
// last 0.1 s. The journal is a reference into the host component and must not be used once the
// host is destroyed.
struct RoutineTest : ::testing::Test {
    engine::HeadlessDriver driver{0.1f};
    engine::Scene* scene = driver.GetWorld().CreateScene("S");
    engine::Entity* entity = scene->CreateEntity("E");
    Host* host = entity->AddComponent<Host>();
    std::vector<std::string>& journal = host->journal;
};

// Marks the journal between waits. The vector is held by reference and must outlive the routine.
engine::Routine Steps(std::vector<std::string>& j) {
    j.push_back("begin");
    co_await engine::NextFrame{};
    j.push_back("next frame");
    co_await engine::EndOfFrame{};
    j.push_back("end of frame");
    co_await engine::NextFrame{};
    j.push_back("done");
}

TEST_F(RoutineTest, RunsAtOnceThenResumesAfterTheUpdatesOfEachLaterFrame) {
    // Without this first frame, the journal would not start from a settled host.
    driver.Step(); // the host has started
    journal.clear();
    engine::StartRoutine(*host, Steps(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
    driver.Step();
    // One frame covers two waits: the host updates, the next-frame wait ends after it, and the
    // end-of-frame wait ends later in the same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "update", "next frame", "end of frame"}));
    driver.Step();
    EXPECT_EQ(journal.back(), "done");
    EXPECT_EQ(driver.GetWorld().GetService<engine::RoutineScheduler>().RunningCount(), 0);
}

engine::Routine Timed(std::vector<std::string>& j, bool real, double seconds) {
    if (real)
        co_await engine::WaitForSecondsRealtime{seconds};
    else
        co_await engine::WaitForSeconds{seconds};
    j.push_back("woke");
}

TEST_F(RoutineTest, TimeWaitsFollowTheirClock) {
    struct Case {
        bool real;
        float timeScale;
        int framesToWake; // frames of 0.1 s
    };
    // A wait of 0.22 s needs three frames of 0.1 s, as two reach only 0.2. At half speed a scaled
    // frame adds 0.05 s, so four reach 0.2 and the fifth wakes it. The realtime wait ignores the
    // scale and stays at three.
    for (Case c : {Case{true, 1.0f, 3}, Case{true, 0.5f, 3}, Case{false, 1.0f, 3}, Case{false, 0.5f, 5}}) {
        SCOPED_TRACE(testing::Message() << "real " << c.real << " scale " << c.timeScale);
        driver.GetWorld().GetTime().timeScale = c.timeScale;
        std::vector<std::string> j;
        engine::StartRoutine(*host, Timed(j, c.real, 0.22));
        // Stops one frame short, so waking too early fails as surely as waking too late.
        driver.StepFrames(c.framesToWake - 1);
        EXPECT_TRUE(j.empty());
        driver.Step();
        EXPECT_EQ(j.size(), 1u);
    }
}

engine::Routine Until(std::vector<std::string>& j, const bool& flag) {
    // The flag is captured by reference, so the condition sees changes the test makes between
    // frames.
    engine::WaitUntil raised([&flag] { return flag; });
    co_await raised;
    j.push_back("flag");
}

TEST_F(RoutineTest, ConditionIsCheckedOncePerFrame) {
    bool flag = true;
    std::vector<std::string> j;
    engine::StartRoutine(*host, Until(j, flag));
    EXPECT_TRUE(j.empty()) << "never in the frame that began the wait";
    // The flag was true when the wait began and is lowered before any frame runs, so an immediate
    // check would have been caught above.
    flag = false;
    driver.StepFrames(3);
    EXPECT_TRUE(j.empty());
    flag = true;
    driver.Step();
    EXPECT_EQ(j.size(), 1u);
}

// Counts its resumptions; the first tick comes from starting it, before any frame.
engine::Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await engine::NextFrame{};
    }
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGoodButDisablingDoesNot) {
    int ticks = 0;
    engine::StartRoutine(*host, Forever(ticks));
    host->SetEnabled(false);
    driver.Step();
    // One tick from the start and one from the frame.
    EXPECT_EQ(ticks, 2) << "a disabled component's routines go on";
    host->SetEnabled(true);
    entity->SetActive(false);
    // Reactivating does not bring the routine back: it ended when the entity went inactive, so two
    // more frames add no ticks.
    entity->SetActive(true);
    driver.StepFrames(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(driver.GetWorld().GetService<engine::RoutineScheduler>().RunningCount(), 0);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    int ticks = 0;
    engine::StartRoutine(*host, Forever(ticks));
    driver.GetWorld().Destroy(host);
    driver.StepFrames(2);
    // The single tick is the one from starting; the owner was destroyed before a frame could
    // resume the routine.
    EXPECT_EQ(ticks, 1);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartAndSaysSo) {
    engine::LogCapture log;
    entity->SetActive(false);
    int ticks = 0;
    EXPECT_FALSE(engine::StartRoutine(*host, Forever(ticks)));
    // Creating the routine does not run its body. That happens when it is started, so a refused
    // start leaves the counter at 0.
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

engine::Routine Failing() {
    co_await engine::NextFrame{};
    throw std::runtime_error("broken routine");
}

// The exception ends its own routine and reaches the log, but does not leave the driver's step.
TEST_F(RoutineTest, FailingRoutineIsLoggedAndEnds) {
    engine::LogCapture log;
    engine::StartRoutine(*host, Failing());
    driver.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken routine"));
    EXPECT_EQ(driver.GetWorld().GetService<engine::RoutineScheduler>().RunningCount(), 0);
}

// Asks for the stop while its own body is executing. The body still runs on to the following wait,
// so its frame has to last until then, after which it must not be resumed.
engine::Routine StopsItself(Host& host, int& ticks) {
    for (;;) {
        if (++ticks == 2)
            engine::StopAllRoutines(host);
        co_await engine::NextFrame{};
    }
}

TEST_F(RoutineTest, RoutineCanStopItselfSafely) {
    int ticks = 0;
    engine::StartRoutine(*host, StopsItself(*host, ticks));
    driver.StepFrames(4);
    // The first tick is from the start, the second from the first frame, where it stops itself;
    // the other three frames add nothing.
    EXPECT_EQ(ticks, 2);
}

} // namespace
