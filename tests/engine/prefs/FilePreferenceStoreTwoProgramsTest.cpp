// Two programs on one preference file, as when the game is opened twice: each sets keys of its own
// and flushes after every one, both at once. Every flush that reported success must be in the file
// afterwards, and the program that found the file in use saves all it set once the other is gone.
#include "engine/prefs/FilePreferenceStore.h"

#include "FileBytes.h"
#include "TempFolder.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

using engine::FilePreferenceStore;
using engine::LogCapture;
using engine::LogLevel;
using prefs_test::TempFolder;

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kGenerous{120}; // a loaded machine with sanitizers is slow, not stuck
constexpr int kFlushes = 1000;

// melodex_prefs_writer, running; its output goes to a file, read as it grows.
class Writer {
public:
    Writer(const std::filesystem::path& file, const std::string& name, const std::filesystem::path& go,
           std::filesystem::path output)
        : output_(std::move(output)) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string count = std::to_string(kFlushes);
        const char* argv[] = {MELODEX_PREFS_WRITER, file.c_str(), name.c_str(),
                              count.c_str(),        go.c_str(),   nullptr};
        if (posix_spawn(&pid_, MELODEX_PREFS_WRITER, &actions, nullptr, const_cast<char**>(argv), environ) !=
            0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Writer() {
        if (pid_ > 0 && !exitCode_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool Started() const { return pid_ > 0; }
    std::vector<std::string> Lines() const {
        std::ifstream in(output_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // The first line it printed, once there (empty when it did not come in time).
    std::string FirstLine() {
        const Clock::time_point giveUp = Clock::now() + kGenerous;
        while (Clock::now() < giveUp && Running()) {
            std::vector<std::string> lines = Lines();
            if (!lines.empty() && IsWhole())
                return lines.front();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::vector<std::string> lines = Lines();
        return lines.empty() ? "" : lines.front();
    }
    // Its exit code once it has ended; nothing if it is still running when the time is up.
    std::optional<int> Wait() {
        const Clock::time_point giveUp = Clock::now() + kGenerous;
        while (Running() && Clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return exitCode_;
    }

private:
    bool IsWhole() const {
        std::ifstream in(output_, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return !text.empty() && text.back() == '\n';
    }
    bool Running() {
        if (pid_ <= 0 || exitCode_)
            return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_)
            return true;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }

    std::filesystem::path output_;
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

struct Outcome {
    std::vector<int> succeeded; // flushes that reported success
    int failed = 0;
    bool savedAtTheEnd = false; // "saved": everything it set reached the file after all
};

Outcome Read(const std::vector<std::string>& lines) {
    Outcome outcome;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string word, result;
        int i = 0;
        if (line == "saved")
            outcome.savedAtTheEnd = true;
        else if (words >> word >> i >> result && word == "flush")
            result == "ok" ? outcome.succeeded.push_back(i) : void(++outcome.failed);
    }
    return outcome;
}

} // namespace

TEST(FilePreferenceStoreTwoPrograms,
     EveryFlushThatReportedSuccessIsInTheFileAndTheSecondSavesOnceTheFirstIsGone) {
    TempFolder dir;
    const auto file = dir / "preferences.dat";
    const auto go = dir / "go";
    Writer a(file, "A", go, dir / "a.txt");
    ASSERT_TRUE(a.Started());
    ASSERT_EQ(a.FirstLine(), "open saving"); // the first program has the file
    Writer b(file, "B", go, dir / "b.txt");
    ASSERT_TRUE(b.Started());
    ASSERT_EQ(b.FirstLine(), "open elsewhere"); // the second knows it cannot write, before it tries
    prefs_test::WriteBytes(go, "");             // both flush at once from here

    ASSERT_EQ(a.Wait(), std::optional<int>(0));
    ASSERT_EQ(b.Wait(), std::optional<int>(0));
    const Outcome first = Read(a.Lines()), second = Read(b.Lines());
    EXPECT_EQ(first.succeeded.size(), static_cast<std::size_t>(kFlushes));
    EXPECT_GT(second.failed, 0); // it ran while the first held the file...
    const std::vector<std::string> secondLines = b.Lines();
    ASSERT_FALSE(secondLines.empty());
    const bool secondSavedAll = second.savedAtTheEnd || secondLines.back() == "flush 1000 ok";
    EXPECT_TRUE(secondSavedAll) << secondLines.back(); // ...and saved everything once it was gone

    LogCapture log;
    FilePreferenceStore prefs(file);
    EXPECT_TRUE(log.Entries().empty());
    for (int i : first.succeeded)
        ASSERT_EQ(prefs.GetInt("A." + std::to_string(i), 0), i) << "A's flush " << i << " reported success";
    for (int i : second.succeeded)
        ASSERT_EQ(prefs.GetInt("B." + std::to_string(i), 0), i) << "B's flush " << i << " reported success";
    if (secondSavedAll) {
        for (int i = 1; i <= kFlushes; ++i)
            ASSERT_EQ(prefs.GetInt("B." + std::to_string(i), 0), i) << "B set it and said it saved it all";
    }
    EXPECT_EQ(prefs.Contents().Size(), static_cast<std::size_t>(2 * kFlushes));
    RecordProperty("second_failed_flushes", second.failed);
    RecordProperty("second_succeeded_flushes", static_cast<int>(second.succeeded.size()));
}
