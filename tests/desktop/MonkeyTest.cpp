// The program under a monkey: random taps, drags and keys (10,000 in all: 2,500 from each screen
// that random input can reach, which a short script opens first), headless, under the test build's
// sanitizers; then the scripted road through the quiz on the same preference file, which must still
// play. The results (they take a right answer) are the road's. Each run's seed is fixed and printed,
// so a failure plays again with `melodex --headless --monkey 2500 --seed S` (after the same script).
// Every run is bounded in real time: one that hangs is stopped and fails. CTest runs the four side by side.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>

namespace {

using programtest::Fixture;
using programtest::LiveProgram;
using programtest::ProgramRun;

constexpr int kCommands = 2500;
constexpr double kLimitSeconds = 240.0; // about 10 s under the sanitizers; generous for a loaded machine

struct Start {
    const char* screen; // the menu on top when the monkey starts
    const char* script; // what opens it; empty: the main menu, as the program starts
    std::uint64_t seed;
};
void PrintTo(const Start& s, std::ostream* out) {
    *out << s.screen << ", seed " << s.seed;
}

const Start kStarts[] = {
    {"MainMenu", "", 20261224u},
    {"Settings",
     "reach Menus/MainMenu/Frame/Settings 60s\ntap Menus/MainMenu/Frame/Settings\n"
     "reach Menus/Settings/Frame/Dialog/Done 10s\n",
     7u},
    {"Groups",
     "reach Menus/MainMenu/Frame/Play 60s\ntap Menus/MainMenu/Frame/Play\n"
     "reach Menus/Groups/Frame/Tiles/Tile1 10s\n",
     31u},
    {"Quiz",
     "reach Menus/MainMenu/Frame/Play 60s\ntap Menus/MainMenu/Frame/Play\ntap "
     "Menus/Groups/Frame/Tiles/Tile1\n"
     "reach Menus/Quiz/Frame/Letters/Letter1 60s\n",
     1999u},
};

class Monkey : public ::testing::TestWithParam<Start> {};

TEST_P(Monkey, PlaysFromAScreenThenTheQuizStillPlaysOnItsPreferences) {
    const Start& start = GetParam();
    ProgramRun run;
    const std::string seed = std::to_string(start.seed);
    std::string arguments =
        "--headless --prefs prefs.dat --monkey " + std::to_string(kCommands) + " --seed " + seed;
    if (*start.script) {
        std::ofstream(run.folder / "start.txt") << start.script;
        arguments += " --script start.txt";
    }
    std::string output, errors;
    {
        LiveProgram monkey(run.folder, arguments);
        ASSERT_TRUE(monkey.Started());
        const int status = monkey.Wait(kLimitSeconds);
        output = monkey.Output();
        errors = monkey.Errors();
        ASSERT_EQ(status, 0) << "seed " << seed << (status < 0 ? ": stopped after the time limit" : "")
                             << "\n"
                             << output << errors;
    }
    EXPECT_NE(output.find("from seed " + seed + " "), std::string::npos) << output;
    EXPECT_NE(
        output.find("played " + std::to_string(kCommands) + " of " + std::to_string(kCommands) + " commands"),
        std::string::npos)
        << output;
    const std::size_t shown = output.find("screens shown:");
    ASSERT_NE(shown, std::string::npos) << output;
    EXPECT_NE(output.find(std::string(" ") + start.screen, shown), std::string::npos) << output;
    EXPECT_EQ(errors.find("[error]"), std::string::npos) << "seed " << seed << ":\n" << errors;

    const programtest::Result road =
        run.Run("--headless --prefs prefs.dat --script '" + Fixture("quiz.txt") + "'");
    EXPECT_EQ(road.status, 0) << "after seed " << seed << ":\n" << road.out << road.err;
}

INSTANTIATE_TEST_SUITE_P(FromEachScreen, Monkey, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<Start>& info) {
                             return std::string(info.param.screen);
                         });

} // namespace
