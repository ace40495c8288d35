// The content check on each hostile folder of the shared table (support/HostileFolders.h), the
// same the game is run on in tests/desktop: each is refused, with a violation naming the file,
// and the check itself neither crashes, hangs nor reads what it should not.
#include "support/HostileFolders.h"
#include "tools/content_check/ContentChecker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

class HostileFolderCheck : public ::testing::TestWithParam<HostileFolder> {};

TEST_P(HostileFolderCheck, IsRefusedNamingTheFile) {
    const HostileFolder& h = GetParam();
    ContentCopy content(MELODEX_CONTENT_DIR, /*withManifest=*/true);
    h.damage(content);
    const tools::ContentReport report = tools::ContentChecker(content.Root()).Check();
    EXPECT_FALSE(report.IsClean()) << h.what;
    bool named = false;
    std::string lines;
    for (const tools::ContentViolation& v : report.Violations()) {
        named = named || v.file == h.file || v.Line().find(h.file) != std::string::npos;
        lines += v.Line() + "\n";
    }
    EXPECT_TRUE(named) << h.what << ": no violation names " << h.file << ":\n" << lines;
}

INSTANTIATE_TEST_SUITE_P(Each, HostileFolderCheck, ::testing::ValuesIn(kHostileFolders),
                         [](const ::testing::TestParamInfo<HostileFolder>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(HostileFolderCheck, AFolderWithoutAManifestIsRefused) {
    ContentCopy content(MELODEX_CONTENT_DIR, /*withManifest=*/false);
    const tools::ContentReport report = tools::ContentChecker(content.Root()).Check();
    ASSERT_EQ(report.Violations().size(), 1u);
    EXPECT_EQ(report.Violations()[0].file, "manifest.json");
    EXPECT_NE(report.Violations()[0].Line().find("the folder has no manifest"), std::string::npos)
        << report.Violations()[0].Line();
}

} // namespace

void PrintTo(const HostileFolder& h, std::ostream* out) {
    *out << h.what;
}
