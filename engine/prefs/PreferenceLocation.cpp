/*
 * Tries the possible locations in order and returns the first usable one. One overload only
 * supplies a lookup in the process environment to the other, so the same rules can run on
 * substitute variables.
 */
#include "engine/prefs/PreferenceLocation.h"

#include <cstdlib>

namespace engine {

std::filesystem::path PreferenceLocation::Resolve(std::string_view explicitPath) {
    return Resolve(explicitPath, [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value)
            return std::nullopt;
        // Copied into a string because later changes to the environment may invalidate the pointer
        // from getenv.
        return std::string(value);
    });
}

std::filesystem::path PreferenceLocation::Resolve(std::string_view explicitPath,
                                                  const Environment& environment) {
    if (!explicitPath.empty())
        return std::filesystem::path(explicitPath);
    std::optional<std::string> dataHome = environment("XDG_DATA_HOME");
    // A relative value such as "data" does not end the search; it falls through to HOME.
    if (dataHome && !dataHome->empty() && std::filesystem::path(*dataHome).is_absolute())
        return std::filesystem::path(*dataHome) / kFolderName / kFileName;
    std::optional<std::string> home = environment("HOME");
    if (home && !home->empty())
        return std::filesystem::path(*home) / ".local" / "share" / kFolderName / kFileName;
    return {};
}

} // namespace engine
