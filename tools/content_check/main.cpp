// melodex-content-check: checks a content folder as the game reads it, and its instrument catalogue
// (see ContentChecker.h).
//
//   melodex-content-check [--row-boxes N] [--pool N] CONTENT_DIR
//
// --row-boxes: the boxes of one answer row (the most letters a word may have), 10 by default;
// --pool: the letter buttons of the quiz screen (the most letters a name may have), 28 by default.
// Prints each violation on a line of its own, naming its file and instrument or group, then a
// summary. Exits with status 0 when the folder is clean, 1 on any violation, 2 on wrong usage.
#include "tools/content_check/ContentChecker.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
int Usage() {
    std::fprintf(stderr, "usage: melodex-content-check [--row-boxes N] [--pool N] CONTENT_DIR\n");
    return 2;
}

bool ReadCount(const char* text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 1000)
        return false;
    out = static_cast<int>(value);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    tools::NameLimits limits;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--row-boxes" || arg == "--pool") {
            if (i + 1 >= argc || !ReadCount(argv[++i], arg == "--pool" ? limits.poolSize : limits.rowBoxes))
                return Usage();
        } else if (arg.rfind("--", 0) == 0 || !folder.empty()) {
            return Usage();
        } else {
            folder = arg;
        }
    }
    if (folder.empty())
        return Usage();

    const tools::ContentReport report = tools::ContentChecker(folder, limits).Check();
    for (const tools::ContentViolation& v : report.Violations())
        std::printf("%s\n", v.Line().c_str());
    std::printf("melodex-content-check: %s: %s\n", folder.c_str(), report.Summary().c_str());
    return report.IsClean() ? 0 : 1;
}
