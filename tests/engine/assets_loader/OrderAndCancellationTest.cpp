/*
 * Checks when loads end and who still holds what after a cancellation. The tests decide when a
 * read finishes, then compare task states, reference counts and cache entries before and after. A
 * load's own task ends as soon as its read does, while a coroutine awaiting it resumes in the next
 * driver step. Cancelling by token and releasing to zero both end a running load, and its
 * reference must be given back once, not twice.
 */
#include "LoaderFixture.h"

#include "engine/async/CancellationToken.h"

namespace loadertest {
namespace {

using engine::SpriteRegion;
using engine::TextureData;

// Awaits a load and then records its name, marking an empty handle. The task and name are taken by
// value, so they live in the coroutine frame across the suspension. The order vector is a
// reference and must outlive the coroutine.
template <class T>
engine::Task<> Note(engine::Task<engine::Handle<T>> load, std::vector<std::string>& order, std::string name) {
    engine::Handle<T> loaded = co_await load;
    order.push_back(name + (loaded ? "" : " (empty)"));
}

TEST_F(LoaderTest, LoadsInFlightFinishInTheOrderTheirReadsDoAndResumeOnTheMainLoop) {
    std::vector<std::string> order;
    // Both coroutines run up to their await here, so two reads are pending: the atlas for the
    // sprite, and the texture.
    auto first = Note(loader.LoadAsync<SpriteRegion>(Ref("icons/a.atlas.json#Violin")), order, "sprite");
    auto second = Note(loader.LoadAsync<TextureData>(Ref("icons/pixel.png")), order, "texture");
    ASSERT_EQ(files.PendingCount(), 2);
    files.Finish("icons/pixel.png");
    EXPECT_TRUE(order.empty()) << "continuations wait for the main loop";
    driver.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"texture"}));
    EXPECT_FALSE(first.IsDone());
    files.Finish("icons/a.atlas.json");
    driver.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"texture", "sprite"}));
    EXPECT_TRUE(first.IsDone() && second.IsDone());
}

// Cancels while the read is pending, then lets the read finish. The late bytes must not bring back
// the sprite or its atlas.
TEST_F(LoaderTest, ACancelledLoadEndsCancelledAndHoldsNothingEvenWhenItsReadFinishesLater) {
    engine::CancellationTokenSource cts;
    const auto ref = Ref("icons/a.atlas.json#Violin");
    auto load = loader.LoadAsync<SpriteRegion>(ref, cts.Token());
    EXPECT_EQ(loader.ReferenceCount(ref), 1);
    cts.Cancel();
    EXPECT_TRUE(load.IsCanceled()) << "at once, not when the read ends";
    EXPECT_EQ(loader.ReferenceCount(ref), 0);
    EXPECT_EQ(loader.ReferenceCount(Ref("icons/a.atlas.json")), 0) << "the atlas the sprite waited for is let go too";
    engine::LogCapture log;
    files.FinishAll();
    driver.Step();
    EXPECT_EQ(loader.Cache().EntryCount(), 0);
    EXPECT_FALSE(loader.Cache().IsLoaded(Ref("icons/a.atlas.json")));
    // Drops the task while the log is still being captured, since this is when an unobserved error
    // would be reported.
    load = {};
    EXPECT_TRUE(log.Entries().empty()) << "a cancellation is not an error to report";
}

TEST_F(LoaderTest, ANewerLoadReplacingACancelledOneOwnsTheResult) {
    // A tile given instrument A, then B in the same frame: A's load is cancelled and never shown.
    engine::CancellationTokenSource tokenA;
    auto a = loader.LoadAsync<SpriteRegion>(Ref("icons/a.atlas.json#Violin"), tokenA.Token());
    // This takes the count to 0, which already cancels the load, so the token that follows must
    // not lower any count again.
    loader.Release(Ref("icons/a.atlas.json#Violin")); // the tile gives back A's load first...
    tokenA.Cancel();                                   // ...then cancels it (harmless now)
    engine::CancellationTokenSource tokenB;
    auto b = loader.LoadAsync<SpriteRegion>(Ref("icons/a.atlas.json#Panel"), tokenB.Token());
    EXPECT_TRUE(a.IsCanceled());
    files.FinishAll();
    // No driver step is needed, because the task is asked directly and not awaited.
    ASSERT_TRUE(b.IsDone());
    EXPECT_EQ(b.Result()->GetName(), "Panel");
    EXPECT_FALSE(loader.Cache().IsLoaded(Ref("icons/a.atlas.json#Violin")));
    EXPECT_EQ(loader.ReferenceCount(Ref("icons/a.atlas.json")), 1) << "held by Panel alone";
}

// Two loads of one reference count 2. Cancelling one takes the count to 1 and must leave the
// shared read running for the other.
TEST_F(LoaderTest, CancellingOneOfTwoSharedLoadsLeavesTheOtherToFinish) {
    engine::CancellationTokenSource cts;
    const auto ref = Ref("icons/pixel.png");
    auto kept = loader.LoadAsync<TextureData>(ref);
    auto dropped = loader.LoadAsync<TextureData>(ref, cts.Token());
    cts.Cancel();
    EXPECT_EQ(loader.ReferenceCount(ref), 1);
    files.FinishAll();
    EXPECT_TRUE(dropped.IsCanceled());
    ASSERT_TRUE(kept.IsDone());
    EXPECT_EQ(kept.Result()->width, 2);
    EXPECT_EQ(loader.ReferenceCount(ref), 1);
}

TEST_F(LoaderTest, CancellationAfterTheLoadFinishedChangesNothingAndBeforeItStartedReadsNothing) {
    engine::CancellationTokenSource late;
    auto done = loader.LoadAsync<TextureData>(Ref("icons/pixel.png"), late.Token());
    files.FinishAll();
    // The load has delivered its object, so the token no longer gives the reference back: the
    // count stays 1 until a release.
    late.Cancel();
    ASSERT_TRUE(done.IsDone());
    EXPECT_FALSE(done.IsFaulted());
    EXPECT_TRUE(done.Result());
    EXPECT_EQ(loader.ReferenceCount(Ref("icons/pixel.png")), 1);

    engine::CancellationTokenSource early;
    early.Cancel();
    // With a token cancelled beforehand, the task is cancelled on return, no read is queued and no
    // reference is taken.
    auto never = loader.LoadAsync<SpriteRegion>(Ref("icons/a.atlas.json#Violin"), early.Token());
    EXPECT_TRUE(never.IsCanceled());
    EXPECT_EQ(files.PendingCount(), 0);
    EXPECT_EQ(loader.ReferenceCount(Ref("icons/a.atlas.json#Violin")), 0);
}

// No token is involved: giving back the one reference is enough to cancel, and the read that
// finishes later leaves no entry.
TEST_F(LoaderTest, ReleasingALoadStillRunningDownToZeroCancelsIt) {
    const auto ref = Ref("icons/pixel.png");
    auto load = loader.LoadAsync<TextureData>(ref);
    loader.Release(ref);
    EXPECT_TRUE(load.IsCanceled());
    files.FinishAll();
    EXPECT_EQ(loader.Cache().EntryCount(), 0);
}

} // namespace
} // namespace loadertest
