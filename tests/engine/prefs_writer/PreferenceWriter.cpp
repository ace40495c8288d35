// A program that writes a preference file, for the tests that start two of them on one file:
//
//   melodex_prefs_writer FILE NAME COUNT GO
//
// It opens the store and prints "open saving" (or "open elsewhere" when another program has the
// file), waits until the file GO exists (at most 60 s), then sets "NAME.<i>" = i and flushes, for
// i = 1 ... COUNT, printing "flush <i> ok" or "flush <i> failed" after each. A program that could
// not save then waits for the file to be free (at most 60 s) and prints "saved" once all it set is
// on disk, or "gave up". Exit code 0 unless its arguments are wrong.
#include "engine/prefs/FilePreferenceStore.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kLongestWait{60};
constexpr int kMostFlushes = 100000;

// Waits for a sign (a file, the lock) without spinning a core, bounded in real time.
template <typename Done> bool WaitFor(Done done) {
    const Clock::time_point giveUp = Clock::now() + kLongestWait;
    while (!done()) {
        if (Clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: melodex_prefs_writer FILE NAME COUNT GO\n");
        return 2;
    }
    const std::string name = argv[2];
    const int count = std::atoi(argv[3]);
    const std::filesystem::path go = argv[4];
    if (count < 1 || count > kMostFlushes) {
        std::fprintf(stderr, "COUNT must be 1 to %d\n", kMostFlushes);
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    engine::FilePreferenceStore prefs(argv[1], {.compactJournalAfterBytes = 4096}); // compacts often
    std::printf("open %s\n", prefs.Saving() == engine::SaveState::Saving ? "saving" : "elsewhere");
    if (!WaitFor([&] { return std::filesystem::exists(go); })) {
        std::printf("no go\n");
        return 0;
    }
    for (int i = 1; i <= count; ++i) {
        prefs.SetInt(name + "." + std::to_string(i), i);
        std::printf("flush %d %s\n", i, prefs.Flush() ? "ok" : "failed");
    }
    if (prefs.HasUnflushedChanges()) {
        const bool saved = WaitFor(
            [&] { return prefs.TryTakeOver() == engine::SaveState::Saving && !prefs.HasUnflushedChanges(); });
        std::printf(saved ? "saved\n" : "gave up\n");
    }
    return 0;
}
