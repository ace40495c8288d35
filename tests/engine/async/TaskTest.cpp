/*
 * Checks how tasks complete, pass on errors and are let go. A task coroutine runs as soon as it is
 * called and suspends at its first unfinished await; completing what it awaits queues it, and a
 * driver step resumes it. Results and errors go to the awaiter, while an error nobody takes goes
 * to the log. The last tests cover waiters that can never be resumed, because their world has
 * ended or their source was dropped unfinished.
 */
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/TaskWaits.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The await binds tighter than the multiplication, so this doubles the awaited value: 21 gives 42.
engine::Task<int> Twice(engine::Task<int> input) { co_return 2 * co_await input; }

TEST(Task, ContinuationsResumeOnTheMainLoopNotInsideTheCompletion) {
    engine::HeadlessDriver driver;
    engine::TaskCompletionSource<int> source;
    engine::Task<int> result = Twice(source.GetTask());
    source.SetResult(21);
    // Setting the result does not run the waiting coroutine inside that call, so code that
    // completes a source is not re-entered by its waiters.
    EXPECT_FALSE(result.IsDone()) << "the continuation waits for the routine phase";
    driver.Step();
    ASSERT_TRUE(result.IsDone());
    EXPECT_EQ(result.Result(), 42);
}

// Records the frame number at each resumption. The vector and the world are references and must
// remain valid for as long as the coroutine can be resumed.
engine::Task<> Counting(std::vector<int64_t>& frames, engine::World& world, int n) {
    for (int i = 0; i < n; ++i) {
        co_await engine::Yield();
        frames.push_back(world.GetTime().frameCount);
    }
    co_await engine::DelayFrames(3);
    frames.push_back(world.GetTime().frameCount);
}

TEST(Task, YieldWaitsOneFrameAndDelayFramesSeveral) {
    engine::HeadlessDriver driver;
    std::vector<int64_t> frames;
    engine::Task<> t = Counting(frames, driver.GetWorld(), 2);
    driver.StepFrames(6);
    // Two yields resume in frames 1 and 2, then a delay of 3 frames ends in frame 5. Six steps
    // leave one to spare.
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 5}));
    EXPECT_TRUE(t.IsDone());
}

engine::Task<> Throws() {
    co_await engine::Yield();
    throw std::runtime_error("load failed");
}

// Turns the inner task's exception into a string, which shows that awaiting a failed task rethrows
// its error at the await.
engine::Task<std::string> Catches() {
    try {
        co_await Throws();
    } catch (const std::exception& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "nothing";
}

TEST(Task, ErrorsReachTheAwaiterAndAreNotReportedAsUnobserved) {
    engine::LogCapture log;
    engine::HeadlessDriver driver;
    engine::Task<std::string> t = Catches();
    driver.StepFrames(2);
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), "caught load failed");
    // Drops the last use of the task, so any unobserved error would be reported before the count
    // is checked.
    t = {};
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The same failure as before, but with no awaiter. The second frame gives a repeated report the
// chance to show up.
TEST(Task, ForgottenTaskReportsItsErrorOnceAsUnobserved) {
    engine::LogCapture log;
    engine::HeadlessDriver driver;
    Throws().Forget();
    driver.StepFrames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unobserved task error: load failed"));
}

// The flag is set only if the wait ends normally; a cancelled wait must leave the coroutine at the
// await.
engine::Task<> WaitsCancellably(engine::CancellationToken token, bool& reachedEnd) {
    co_await engine::DelayFrames(10, token);
    reachedEnd = true;
}

TEST(Task, CancelledWaitEndsTheTaskAsCanceledQuietly) {
    engine::LogCapture log;
    engine::HeadlessDriver driver;
    engine::CancellationTokenSource cts;
    bool reachedEnd = false;
    engine::Task<> t = WaitsCancellably(cts.Token(), reachedEnd);
    driver.Step();
    cts.Cancel();
    // Together with the first step this makes 11 frames, more than the 10 waited for, so an
    // ignored cancellation would have set the flag by now.
    driver.StepFrames(10);
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_FALSE(reachedEnd);
    t = {};
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(Task, WhenAllFinishesAfterTheLastAndRethrowsTheFirstError) {
    engine::HeadlessDriver driver;
    engine::TaskCompletionSource<> a, b;
    engine::Task<> all = engine::WhenAll({a.GetTask(), b.GetTask()});
    a.SetResult();
    driver.Step();
    // One of the two tasks is finished, which is not enough.
    EXPECT_FALSE(all.IsDone());
    b.SetException(std::make_exception_ptr(std::runtime_error("b broke")));
    driver.Step();
    ASSERT_TRUE(all.IsFaulted());
    // Reading the result of the faulted task rethrows the stored exception with its original type.
    EXPECT_THROW(all.Result(), std::runtime_error);

    engine::Task<> none = engine::WhenAll({});
    // With nothing to wait for, the combined task is already finished and needs no frame.
    EXPECT_TRUE(none.IsDone());
}

engine::Task<> NeverEnds(engine::Task<> inner) { co_await inner; }

// Builds a chain of two suspended coroutines, the inner one waiting on frames that will not come.
// It needs over 100 frames and gets one before the world goes.
TEST(Task, EndingTheWorldReleasesTasksThatCanNeverFinish) {
    // Nothing here may leak: the sanitizer build checks it.
    std::vector<int64_t> frames;
    auto driver = std::make_unique<engine::HeadlessDriver>();
    engine::Task<> waiting = NeverEnds(Counting(frames, driver->GetWorld(), 100));
    driver->Step();
    // Destroying the driver ends the world the inner coroutine refers to, so the chain must be
    // released and not resumed. The outer task stays unfinished.
    driver.reset();
    EXPECT_FALSE(waiting.IsDone());
}

} // namespace

namespace {

engine::Task<> AwaitsSource(engine::Task<int> t, bool& resumed) {
    co_await t;
    resumed = true;
}

// A source and its copies stand for one task. The waiter can still be completed while a copy
// remains, and is let go without resuming when the last one disappears unfinished.
TEST(Task, ASourceDroppedUnfinishedReleasesItsWaitersAndCopiesShareIt) {
    // Nothing here may leak: the sanitizer build checks it.
    engine::HeadlessDriver driver;
    bool resumed = false;
    engine::Task<> waiting;
    {
        engine::TaskCompletionSource<int> source;
        engine::TaskCompletionSource<int> copy = source;
        waiting = AwaitsSource(source.GetTask(), resumed);
        {
            engine::TaskCompletionSource<int> dropped = source; // a copy going: still finishable
        }
        // Completed through the copy, although the waiter's task came from the original. Both
        // sources are gone by the time the step resumes the waiter.
        copy.SetResult(1);
    }
    driver.Step();
    EXPECT_TRUE(resumed);

    // The flag can be reused because the first coroutine has already finished and will not write
    // to it again.
    resumed = false;
    {
        engine::TaskCompletionSource<int> never;
        waiting = AwaitsSource(never.GetTask(), resumed);
    }
    driver.Step();
    EXPECT_FALSE(resumed);
    // An abandoned wait counts neither as a result nor as an error: the task just never finishes.
    EXPECT_FALSE(waiting.IsDone());
}

} // namespace
