// Paths the store must not use, and disks that stop taking writes: a named pipe where a file should
// be is refused at once (never waited on), and a failing disk is reported once per change of state.
#include "engine/prefs/FilePreferenceStore.h"

#include "FileBytes.h"
#include "TempFolder.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using engine::FilePreferenceStore;
using engine::LogCapture;
using engine::LogLevel;
using prefs_test::TempFolder;

namespace {

// Opens the store on another thread and waits for it in real time. A store blocked on a pipe is
// freed by opening the pipe's other end, so that the test fails instead of hanging.
std::unique_ptr<FilePreferenceStore> OpenWithin(const std::filesystem::path& file,
                                                const std::filesystem::path& pipe) {
    auto opening =
        std::async(std::launch::async, [file] { return std::make_unique<FilePreferenceStore>(file); });
    if (opening.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
        return opening.get();
    ADD_FAILURE() << "the store is still opening " << file << " after 10 s: it waits on the pipe";
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
    opening.wait();
    return nullptr;
}

struct PipeCase {
    const char* name;
    bool snapshotIsPipe; // else a good snapshot with a pipe for its journal
};
void PrintTo(const PipeCase& c, std::ostream* os) {
    *os << c.name;
}

class PreferencePipe : public ::testing::TestWithParam<PipeCase> {};

} // namespace

TEST_P(PreferencePipe, IsRefusedAtOnceAndTheRunKeepsItsValuesInMemory) {
    TempFolder dir;
    const auto file = dir / "preferences.dat";
    const std::filesystem::path journal = file.string() + ".journal";
    if (!GetParam().snapshotIsPipe) {
        FilePreferenceStore first(file);
        first.SetInt("Harp", 1);
        ASSERT_TRUE(first.Flush());
        std::filesystem::remove(journal);
    }
    const std::filesystem::path pipe = GetParam().snapshotIsPipe ? file : journal;
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    LogCapture log;
    std::unique_ptr<FilePreferenceStore> prefs = OpenWithin(file, pipe);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "\"" + pipe.string() + "\" is a named pipe, not a regular file"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory for this run only"));
    EXPECT_EQ(prefs->GetInt("Harp", 0), GetParam().snapshotIsPipe ? 0 : 1);

    prefs->SetInt("Tuba", 1);
    EXPECT_FALSE(prefs->Flush());
    EXPECT_EQ(prefs->GetInt("Tuba", 0), 1);
    prefs.reset(); // the flush on the way out writes nothing either
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    struct stat info {};
    ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)); // left where it was, not replaced by a file
}

INSTANTIATE_TEST_SUITE_P(FilePreferenceStore, PreferencePipe,
                         ::testing::Values(PipeCase{"Snapshot", true}, PipeCase{"Journal", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FilePreferenceStore, AFailingDiskIsReportedOncePerChangeOfStateNotPerFlush) {
    TempFolder dir;
    const auto blocker = dir / "blocker";
    const auto file = blocker / "preferences.dat";
    prefs_test::WriteBytes(blocker, "a file where the data folder should be");
    LogCapture log;
    // A journal too small for any record: every flush writes a new snapshot, as on a full disk.
    FilePreferenceStore prefs(file, {.compactJournalAfterBytes = 1});
    for (int i = 1; i <= 50; ++i) {
        prefs.SetInt("counter", i);
        EXPECT_FALSE(prefs.Flush());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));

    std::filesystem::remove(blocker); // room again
    EXPECT_TRUE(prefs.Flush());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "saved to \"" + file.string() + "\" again"));
    prefs.SetInt("counter", 51);
    EXPECT_TRUE(prefs.Flush());

    std::filesystem::remove_all(blocker); // failing again
    prefs_test::WriteBytes(blocker, "in the way once more");
    for (int i = 52; i <= 60; ++i) {
        prefs.SetInt("counter", i);
        EXPECT_FALSE(prefs.Flush());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(prefs.GetInt("counter", 0), 60);
    EXPECT_TRUE(prefs.HasUnflushedChanges());
}
