// Durable save of one changed int: FilePreferenceStore's set + flush (one journal append and one
// fdatasync, with the occasional compaction) against SQLite in WAL mode with synchronous=FULL doing
// one upsert and its commit. Both write to a folder in the current working directory, so run it
// from a folder on a real disk (the build tree), not tmpfs; the folder and its filesystem are
// printed in the context. The side-by-side benchmark alternates the two and reports their ratio.
//
//   cd /work/build-prefs-rel && ./bench/prefs/bench_prefs
#include "common/AllocationCounter.h"
#include "engine/prefs/FilePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/vfs.h>

namespace {

const std::filesystem::path kDataFolder = std::filesystem::current_path() / "bench-prefs-data";
constexpr const char* kKey = "Grand Piano";

std::string FileSystemName(const std::filesystem::path& path) {
    struct statfs info {};
    if (::statfs(path.c_str(), &info) != 0)
        return "unknown";
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53:
        return "ext2/3/4";
    case 0x58465342:
        return "xfs";
    case 0x9123683E:
        return "btrfs";
    case 0x01021994:
        return "tmpfs (not a disk: figures mean little)";
    case 0x794C7630:
        return "overlayfs";
    default: {
        char hex[32];
        std::snprintf(hex, sizeof hex, "type 0x%lx", static_cast<unsigned long>(info.f_type));
        return hex;
    }
    }
}

// The SQLite side: one table of key/value rows, one prepared upsert, each step its own transaction.
class SqliteStore {
public:
    explicit SqliteStore(const std::filesystem::path& file) {
        std::filesystem::remove(file);
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK)
            throw std::runtime_error("sqlite3_open failed");
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        if (sqlite3_prepare_v2(db_,
                               "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                               -1, &upsert_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    ~SqliteStore() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    // Autocommit: the statement is a transaction of its own, committed (and the WAL synced) before it
    // returns.
    void Upsert(const char* key, int value) {
        sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        if (sqlite3_step(upsert_) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(upsert_);
    }

private:
    void Exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

std::filesystem::path FreshFolder(const char* name) {
    auto folder = kDataFolder / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_FilePreferenceStore_SetIntFlush(benchmark::State& state) {
    auto folder = FreshFolder("ours");
    engine::FilePreferenceStore prefs(folder / "preferences.dat");
    int value = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t before = bench::AllocationCount();
        prefs.SetInt(kKey, ++value);
        if (!prefs.Flush())
            state.SkipWithError("flush failed");
        allocations += bench::AllocationCount() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FilePreferenceStore_SetIntFlush)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_SqliteWalFull_UpsertCommit(benchmark::State& state) {
    auto folder = FreshFolder("sqlite");
    SqliteStore db(folder / "prefs.db");
    int value = 0;
    for (auto _ : state)
        db.Upsert(kKey, ++value);
}
BENCHMARK(BM_SqliteWalFull_UpsertCommit)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

double g_oursMicroseconds = 0, g_sqliteMicroseconds = 0;

// The two alternate step by step, so that both see the same disk and the same noise.
void BM_SideBySide(benchmark::State& state) {
    auto folder = FreshFolder("side-by-side");
    engine::FilePreferenceStore prefs(folder / "preferences.dat");
    SqliteStore db(folder / "prefs.db");
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, sqlite{};
    int value = 0;
    for (auto _ : state) {
        ++value;
        auto t0 = Clock::now();
        prefs.SetInt(kKey, value);
        prefs.Flush();
        auto t1 = Clock::now();
        db.Upsert(kKey, value);
        auto t2 = Clock::now();
        ours += t1 - t0;
        sqlite += t2 - t1;
    }
    double n = double(state.iterations());
    g_oursMicroseconds = std::chrono::duration<double, std::micro>(ours).count() / n;
    g_sqliteMicroseconds = std::chrono::duration<double, std::micro>(sqlite).count() / n;
    state.counters["ours_us"] = g_oursMicroseconds;
    state.counters["sqlite_us"] = g_sqliteMicroseconds;
    state.counters["sqlite_over_ours"] = g_sqliteMicroseconds / g_oursMicroseconds;
}
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMicrosecond)->MinTime(4.0);

} // namespace

int main(int argc, char** argv) {
    std::filesystem::create_directories(kDataFolder);
    benchmark::AddCustomContext("data_folder", kDataFolder.string());
    benchmark::AddCustomContext("data_filesystem", FileSystemName(kDataFolder));
    benchmark::AddCustomContext("sqlite", sqlite3_libversion());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_oursMicroseconds > 0)
        std::printf("side by side: set+flush %.1f us, SQLite WAL/FULL upsert+commit %.1f us, ratio "
                    "sqlite/ours %.2f\n",
                    g_oursMicroseconds, g_sqliteMicroseconds, g_sqliteMicroseconds / g_oursMicroseconds);
    std::filesystem::remove_all(kDataFolder);
    return 0;
}
