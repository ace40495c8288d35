/*
 * Reads real files through DiskFileSystem and checks in which frame each read finishes. A read is
 * asked for, the headless driver runs frames, and only then is the result looked at, since
 * completion is delivered on the main loop. The tests cover free-running reads, reads held in step
 * with the frame, a read slower than the step limit, and both orders of destruction. Temporary
 * names carry the process id, so test processes running side by side do not share files.
 */
#include "engine/assets/DiskFileSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace std::chrono_literals;

// Falls back to /tmp when TMPDIR is not set; getenv gives null then, which must not reach
// std::string.
std::string TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp ? tmp : "/tmp";
}

// A file of the test's own in the temporary folder, removed at the end.
struct TempFile {
    std::string name;
    explicit TempFile(const std::string& text) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        name = std::string("melodex-disk-") + test->name() + "-" + std::to_string(::getpid()) + ".txt";
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the text is on disk before any read starts.
        std::ofstream(Path()) << text;
    }
    ~TempFile() { std::remove(Path().c_str()); }
    std::string Path() const { return TempFolder() + "/" + name; }
};

TEST(DiskFileSystem, ReadsUnderItsRootAndFinishesOnTheMainLoop) {
    TempFile file("hello");
    engine::HeadlessDriver driver;
    engine::DiskFileSystem files(driver.GetWorld(), TempFolder());
    auto read = files.ReadAsync(file.name);
    // A missing file does not fail the call itself; the error arrives through the task, like a
    // result.
    auto missing = files.ReadAsync("no-such-file.txt");
    EXPECT_FALSE(read.IsDone()) << "never inside the call";
    // The reader is a real thread: the frames go on until it is done.
    ASSERT_TRUE(driver.RunUntil([&] { return read.IsDone() && missing.IsDone(); }, 30s));
    EXPECT_EQ(std::string(read.Result().begin(), read.Result().end()), "hello");
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_NE(missing.State()->ErrorMessage().find("no-such-file.txt"), std::string::npos);
    missing.State()->MarkObserved();
}

TEST(DiskFileSystem, InStepEveryReadAskedForBeforeAFrameFinishesInThatFrame) {
    TempFile file("hello");
    engine::HeadlessDriver driver;
    engine::DiskFileSystem files(driver.GetWorld(), TempFolder());
    files.FinishReadsInStep(30s);
    // One round could pass by lucky thread timing. Twenty rounds, each with a good and a failing
    // read, make a read that slips to the next frame likely to show.
    for (int round = 0; round < 20; ++round) {
        auto read = files.ReadAsync(file.name);
        auto missing = files.ReadAsync("no-such-file.txt");
        driver.Step();
        ASSERT_TRUE(read.IsDone()) << "round " << round;
        ASSERT_TRUE(missing.IsDone()) << "round " << round;
        EXPECT_EQ(std::string(read.Result().begin(), read.Result().end()), "hello");
        missing.State()->MarkObserved();
    }
}

TEST(DiskFileSystem, InStepAReadThatOutlastsTheLimitFinishesInALaterFrame) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // GTEST_SKIP returns from the test, so the pipe below is not made in such a build.
    GTEST_SKIP() << "no reader thread here: every read is done when it is asked for";
#endif
    // A pipe with no writer yet: the reader waits in its open until the test writes.
    const std::string fifo = TempFolder() + "/melodex-disk-fifo-" + std::to_string(::getpid());
    // mkfifo fails if the name exists, so a pipe left by an earlier run with the same process id
    // is removed first.
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    engine::HeadlessDriver driver;
    // No root is given here, and the read below passes the pipe's full path.
    engine::DiskFileSystem files(driver.GetWorld());
    files.FinishReadsInStep(20ms);
    auto read = files.ReadAsync(fifo);
    driver.Step(); // waits its 20 ms, then goes on without the read
    EXPECT_FALSE(read.IsDone());
    std::ofstream(fifo) << "late"; // opens the write end (the reader holds the other), then closes it
    // The limit is raised before the next step. With 20 ms still in force, a slow reader thread
    // could miss that frame too and the test would fail at random.
    files.FinishReadsInStep(30s);
    driver.Step();
    ASSERT_TRUE(read.IsDone());
    EXPECT_EQ(std::string(read.Result().begin(), read.Result().end()), "late");
    std::remove(fifo.c_str());
}

// The file system is built on the world, yet either may be destroyed first. The first half ends
// the world before the files, the second the files before the world.
TEST(DiskFileSystem, WorldAndFilesMayEndInEitherOrder) {
    auto driver = std::make_unique<engine::HeadlessDriver>();
    auto files = std::make_unique<engine::DiskFileSystem>(driver->GetWorld());
    driver.reset();
    files.reset();
    auto driver2 = std::make_unique<engine::HeadlessDriver>();
    auto files2 = std::make_unique<engine::DiskFileSystem>(driver2->GetWorld());
    files2.reset();
    // A frame after the files are gone shows that the world no longer calls into them.
    driver2->Step();
}

} // namespace
