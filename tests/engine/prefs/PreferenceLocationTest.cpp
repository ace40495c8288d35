/*
 * Checks how the path of the preferences file is chosen from an explicit path and the environment,
 * one table row per rule. The environment is passed in as a lookup function, so the result does
 * not depend on the variables of the machine running the tests.
 */
#include "engine/prefs/PreferenceLocation.h"

#include <gtest/gtest.h>

#include <map>

using engine::PreferenceLocation;

namespace {
struct LocationCase {
    const char* name;
    std::string explicitPath;
    std::map<std::string, std::string> environment;
    std::string expected;
};
} // namespace

TEST(PreferenceLocation, ResolvesTheGivenPathOrTheXdgDataFolder) {
    const LocationCase cases[] = {
        {"XDG_DATA_HOME wins over HOME",
         "",
         {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ann"}},
         "/data/melodex/preferences.dat"},
        {"HOME without XDG_DATA_HOME",
         "",
         {{"HOME", "/home/ann"}},
         "/home/ann/.local/share/melodex/preferences.dat"},
        {"empty XDG_DATA_HOME is unset",
         "",
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}},
         "/home/ann/.local/share/melodex/preferences.dat"},
        {"relative XDG_DATA_HOME is ignored",
         "",
         {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ann"}},
         "/home/ann/.local/share/melodex/preferences.dat"},
        {"an explicit path wins", "my prefs.dat", {{"XDG_DATA_HOME", "/data"}}, "my prefs.dat"},
        {"nothing known", "", {}, ""},
    };
    for (const LocationCase& c : cases) {
        // A variable missing from the map gives nullopt, while one set to an empty string gives
        // that string, so the resolver itself has to treat the two alike.
        auto lookup = [&](const char* name) -> std::optional<std::string> {
            auto it = c.environment.find(name);
            if (it == c.environment.end())
                return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(PreferenceLocation::Resolve(c.explicitPath, lookup).string(), c.expected) << c.name;
    }
}
