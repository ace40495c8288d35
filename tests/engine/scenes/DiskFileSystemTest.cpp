#include "engine/assets/DiskFileSystem.h"
#include "engine/assets/ReadLimit.h"
#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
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
    GTEST_SKIP() << "no reader thread here: every read is done when it is asked for";
#endif
    // A slow disk: the read of "slow.txt" waits in the reader until the test lets it go.
    std::promise<void> letGo;
    std::shared_future<void> released = letGo.get_future().share();
    engine::HeadlessDriver driver;
    engine::DiskFileSystem files(driver.GetWorld(), {},
                                 [released](const std::string& path, engine::Bytes& out, std::string&,
                                            const engine::ReadLimit&) {
                                     released.wait_for(60s); // bounded: a failing test still ends
                                     out.assign(path.begin(), path.end());
                                     return true;
                                 });
    files.FinishReadsInStep(20ms);
    auto read = files.ReadAsync("slow.txt");
    driver.Step(); // waits its 20 ms, then goes on without the read
    EXPECT_FALSE(read.IsDone());
    letGo.set_value();
    files.FinishReadsInStep(30s);
    driver.Step();
    ASSERT_TRUE(read.IsDone());
    EXPECT_EQ(std::string(read.Result().begin(), read.Result().end()), "slow.txt");
}

// What is no regular file is refused at once, without waiting on it or reading a byte: a pipe
// (no writer ever comes), a device that never ends, a folder; so is a file over its kind's limit
// or of another size than the one asked for.
TEST(DiskFileSystem, RefusesAtOnceWhatIsNoRegularFileOrIsOfTheWrongSize) {
    const std::string fifo = TempFolder() + "/melodex-disk-fifo-" + std::to_string(::getpid()) + ".ogg";
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TempFile small("twelve bytes");
    struct Case {
        std::string path;
        engine::ReadLimit limit;
        std::string expected;
    };
    const Case cases[] = {
        {fifo, engine::ReadLimit::ForPath(fifo), fifo + ": is not a regular file (a named pipe)"},
        {"/dev/zero", engine::ReadLimit::ForPath("x.glb"), "/dev/zero: is not a regular file (a device)"},
        {TempFolder(), engine::ReadLimit::ForPath("x.json"), TempFolder() + ": is not a regular file (a folder)"},
        {small.Path(), engine::ReadLimit{4, {}}, small.Path() + ": is 12 bytes, more than the 4 allowed for"},
        {small.Path(), engine::ReadLimit{100, 13},
         small.Path() + ": does not match the content manifest: it has 12 bytes, the manifest says 13"},
    };
    engine::HeadlessDriver driver;
    engine::DiskFileSystem files(driver.GetWorld());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Bytes bytes;
        std::string error;
        EXPECT_FALSE(files.ReadNow(c.path, bytes, error, c.limit));
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        EXPECT_TRUE(bytes.empty());
        auto read = files.ReadAsync(c.path, c.limit);
        ASSERT_TRUE(driver.RunUntil([&] { return read.IsDone(); }, 30s));
        ASSERT_TRUE(read.IsFaulted());
        EXPECT_EQ(read.State()->ErrorMessage().rfind(c.expected, 0), 0u) << read.State()->ErrorMessage();
        read.State()->MarkObserved();
    }
    engine::Bytes bytes;
    std::string error;
    EXPECT_TRUE(files.ReadNow(small.Path(), bytes, error, engine::ReadLimit{12, 12})) << error;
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
