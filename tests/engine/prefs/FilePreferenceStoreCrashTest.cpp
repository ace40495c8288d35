// A writer process saves a recognisable state at every flush and is killed (SIGKILL) at random
// moments; after each kill the store must read back exactly the state of the last flush that
// returned or of the one that was running, never a mix of two, never less.
#include "engine/prefs/FilePreferenceStore.h"

#include "TempFolder.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::FilePreferenceStore;
using engine::LogCapture;
using engine::LogLevel;

namespace {

const std::string kOddKey = "Glockenspiel \"für\"\nKinder";

// The state of flush n: several keys that all say n, one only there for even n, one that changes type,
// and every tenth flush starts from nothing.
void WriteState(engine::PreferenceStore& prefs, int n) {
    if (n % 10 == 0)
        prefs.DeleteAll();
    prefs.SetInt("counter", n);
    prefs.SetInt("Grand Piano", n);
    prefs.SetFloat("counter as float", static_cast<float>(n));
    prefs.SetInt(kOddKey, -n);
    if (n % 2 == 0)
        prefs.SetInt("even", n);
    else
        prefs.DeleteKey("even");
    if (n % 3 == 0)
        prefs.SetFloat("flip", static_cast<float>(n));
    else
        prefs.SetInt("flip", n);
}

// Empty when the store holds exactly the state of flush n (n = 0: nothing at all).
std::string Mismatch(const FilePreferenceStore& prefs, int n) {
    if (n == 0)
        return prefs.Contents().Size() == 0 ? "" : "expected an empty store";
    std::size_t keys = 5 + (n % 2 == 0 ? 1 : 0);
    if (prefs.Contents().Size() != keys)
        return std::to_string(prefs.Contents().Size()) + " keys, expected " + std::to_string(keys);
    bool flipOk =
        n % 3 == 0 ? prefs.GetFloat("flip", -1.0f) == static_cast<float>(n) : prefs.GetInt("flip", -1) == n;
    if (prefs.GetInt("Grand Piano", -1) != n ||
        prefs.GetFloat("counter as float", -1.0f) != static_cast<float>(n) ||
        prefs.GetInt(kOddKey, 1) != -n || (n % 2 == 0 && prefs.GetInt("even", -1) != n) || !flipOk)
        return "keys disagree with counter " + std::to_string(n);
    return "";
}

// The child: continues from whatever it finds, acknowledges every flush that returned on the pipe.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int ackFd) {
    try {
        LogCapture log; // keeps the child's info lines out of the test output
        FilePreferenceStore prefs(file, {.compactJournalAfterBytes = 500}); // compacts every few flushes
        if (log.Count(LogLevel::Warning) + log.Count(LogLevel::Error) > 0)
            ::_exit(5);
        int n = prefs.GetInt("counter", 0);
        for (;;) {
            WriteState(prefs, ++n);
            if (!prefs.Flush())
                ::_exit(3);
            if (::write(ackFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n))
                ::_exit(4);
        }
    } catch (...) {
        ::_exit(6);
    }
}

// Reads acknowledged flush numbers from the pipe: up to `count` of them (all when count < 0, i.e.
// until the writer is gone), checking that they follow `finished`. Returns the last one.
int ReadAcks(int fd, int finished, int count) {
    int n = 0;
    pollfd ready{fd, POLLIN, 0};
    for (int i = 0; i != count; ++i) {
        // A writer that stalls is killed after a while rather than hanging the test.
        if (::poll(&ready, 1, 10000) != 1 || ::read(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n))
            break;
        EXPECT_EQ(n, finished + 1);
        finished = n;
    }
    return finished;
}

} // namespace

TEST(FilePreferenceStoreCrash, AWriterKilledAtRandomMomentsLeavesTheLastFinishedOrTheRunningFlush) {
    prefs_test::TempFolder dir;
    auto file = dir / "preferences.dat";
    // A fixed seed: the kills still land at moments the machine's pace decides, but the delays
    // asked for are the same on every run.
    const unsigned seed = 20270104;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 2500);

    int state = 0;
    int roundsWithProgress = 0, killedMidFlush = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunWriter(file, fds[1]);
        }
        ::close(fds[1]);
        // The moment is counted from the writer's own progress (0 to 3 flushes done, then a random
        // delay), so a slow machine still sees kills in every phase: opening, appending, compacting.
        int finished = ReadAcks(fds[0], state, round % 4);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        finished = ReadAcks(fds[0], finished, -1);
        ::close(fds[0]);

        LogCapture log;
        FilePreferenceStore prefs(file);
        int found = prefs.GetInt("counter", 0);
        ASSERT_TRUE(found == finished || found == finished + 1)
            << "read back " << found << " after flush " << finished << " had finished";
        ASSERT_EQ(Mismatch(prefs, found), "") << "state " << found;
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
        roundsWithProgress += found > state ? 1 : 0;
        killedMidFlush += found == finished + 1 ? 1 : 0;
        state = found;
    }
    RecordProperty("flushes", state);
    RecordProperty("killed_mid_flush", killedMidFlush);
    EXPECT_GE(roundsWithProgress, 75); // every round that waited for a flush
}
