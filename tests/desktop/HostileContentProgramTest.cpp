// The real program on each hostile folder of the shared table (support/HostileFolders.h), headless,
// as a player would start it with --content: it ends (no crash, no hang: a generous limit of real
// time), says what is wrong in one error naming the file, and stays within bounded memory.
#include "ProgramRun.h"
#include "support/HostileFolders.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>


namespace {

using namespace programtest;

// Every line of the run's errors: logged errors, and the program's own "cannot" lines.
std::vector<std::string> ErrorLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error] ", 0) == 0 || line.rfind("melodex: cannot", 0) == 0)
            lines.push_back(line);
    return lines;
}

// The run's peak resident size in KiB, as GNU time wrote it (0 when it wrote none).
long PeakKiB(const ProgramRun& run) {
    std::istringstream in(ReadFile(run.folder / "peak.txt"));
    long kib = 0;
    for (std::string line; std::getline(in, line);) // its last line; a killed run's notice comes first
        std::istringstream(line) >> kib;
    return kib;
}

// Under the sanitizers the game starts in about 150 MB (125 MB of it theirs: their allocator's
// quarantine and shadow; 26 MB in the optimised build); a read without bounds took 2 GB and more.
constexpr long kMemoryBoundKiB = 400 * 1024;

class HostileContentProgram : public ::testing::TestWithParam<HostileFolder> {};

TEST_P(HostileContentProgram, EndsWithOneErrorNamingTheFile) {
    const HostileFolder& h = GetParam();
    ProgramRun run;
    ContentCopy content(SourceDir() + "/content", /*withManifest=*/true);
    h.damage(content);
    const Result r = run.Run("--headless --frames 200 --prefs prefs.dat --content '" + content.Root().string() + "'",
                             "/usr/bin/time -f %M -o peak.txt timeout -s KILL 120 env");
    EXPECT_TRUE(r.status == 0 || r.status == 1) << h.what << ": status " << r.status << "\n" << r.err;
    const std::vector<std::string> errors = ErrorLines(r.err);
    if (h.gameLogsIt) {
        ASSERT_EQ(errors.size(), 1u) << h.what << ":\n" << r.err;
        EXPECT_NE(errors[0].find(h.file), std::string::npos) << h.what << ": " << errors[0];
    } else {
        EXPECT_LE(errors.size(), 1u) << h.what << ":\n" << r.err;
    }
    const long peak = PeakKiB(run);
    EXPECT_GT(peak, 0) << h.what << ": no peak measured";
    EXPECT_LT(peak, kMemoryBoundKiB) << h.what;
}

INSTANTIATE_TEST_SUITE_P(Each, HostileContentProgram, ::testing::ValuesIn(kHostileFolders),
                         [](const ::testing::TestParamInfo<HostileFolder>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// Without a manifest the game plays, and says once that the folder is not checked.
TEST(HostileContentProgram, AFolderWithoutAManifestIsPlayedWithOneWarning) {
    ProgramRun run;
    ContentCopy content(SourceDir() + "/content", /*withManifest=*/false);
    const Result r = run.Run("--headless --frames 60 --prefs prefs.dat --content '" + content.Root().string() + "'",
                             "timeout -s KILL 120 env");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ErrorLines(r.err), std::vector<std::string>{}) << r.err;
    const std::string warning = "[warning] manifest.json: the content folder has no manifest; its files are not checked";
    const std::size_t at = r.err.find(warning);
    EXPECT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(warning, at + 1), std::string::npos) << "said more than once:\n" << r.err;
}

} // namespace

void PrintTo(const HostileFolder& h, std::ostream* out) {
    *out << h.what;
}
