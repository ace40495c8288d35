// melodex: the game's program. A desktop window by default; --headless runs it without one.
#include "GameHost.h"
#include "Options.h"
#include "Script.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Installed (`cmake --install`, the .deb), the content sits at ../share/melodex/content from the
// program's folder; a program run from its build tree has none there and reads the content folder
// it was built from.
std::string InstalledContentFolder() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const auto content = self.parent_path() / MELODEX_INSTALLED_CONTENT_DIR;
    return std::filesystem::is_regular_file(content / "manifest.json", ec) ? content.lexically_normal().string()
                                                                            : std::string();
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = Options::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "melodex: %s\n%s", error.c_str(), Options::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n%s", Options::Usage(), Script::Help());
        return 0;
    }
    if (options->version) {
        std::printf("melodex %s\n", MELODEX_VERSION);
        return 0;
    }
    if (options->contentDir.empty())
        options->contentDir = InstalledContentFolder();
    GameHost host(*options);
    return host.Run();
}
