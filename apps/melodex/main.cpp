// melodex: the game's program. A desktop window by default; --headless runs it without one.
#include "GameHost.h"
#include "Options.h"
#include "Script.h"

#include <cstdio>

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
    GameHost host(*options);
    return host.Run();
}
