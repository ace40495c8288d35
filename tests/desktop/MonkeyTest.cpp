// The program under a monkey: random taps, drags and keys over every screen (10,000 in all, in two
// runs of 5,000 that CTest runs side by side), headless, under the test build's sanitizers; then the
// scripted road through the quiz on the same preference file, which must still play. Each run's
// seed is fixed and printed, so a failure plays again with `melodex --headless --monkey 5000 --seed S`.
// A run is bounded in real time: one that hangs is stopped and fails.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using programtest::Fixture;
using programtest::LiveProgram;
using programtest::ProgramRun;

constexpr int kCommands = 5000;
constexpr double kLimitSeconds = 240.0; // about 25 s under the sanitizers; generous for a loaded machine

class Monkey : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(Monkey, PlaysEveryScreenThenTheQuizStillPlaysOnItsPreferences) {
    ProgramRun run;
    const std::string seed = std::to_string(GetParam());
    std::string output, errors;
    {
        LiveProgram monkey(run.folder, "--headless --prefs prefs.dat --monkey " + std::to_string(kCommands) +
                                           " --seed " + seed);
        ASSERT_TRUE(monkey.Started());
        const int status = monkey.Wait(kLimitSeconds);
        output = monkey.Output();
        errors = monkey.Errors();
        ASSERT_EQ(status, 0) << "seed " << seed << (status < 0 ? ": stopped after the time limit" : "") << "\n"
                             << output << errors;
    }
    EXPECT_NE(output.find("from seed " + seed + " "), std::string::npos) << output;
    EXPECT_NE(output.find("played " + std::to_string(kCommands) + " of " + std::to_string(kCommands) + " commands"),
              std::string::npos)
        << output;
    // Every screen a player reaches without AR: random points and keys find them all.
    for (const char* screen : {"MainMenu", "Settings", "Groups", "Quiz", "Results"})
        EXPECT_NE(output.find(std::string(" ") + screen), std::string::npos) << "seed " << seed << " never showed " << screen
                                                                              << ":\n" << output;
    EXPECT_EQ(errors.find("[error]"), std::string::npos) << "seed " << seed << ":\n" << errors;

    const programtest::Result road = run.Run("--headless --prefs prefs.dat --script '" + Fixture("quiz.txt") + "'");
    EXPECT_EQ(road.status, 0) << "after seed " << seed << ":\n" << road.out << road.err;
}

INSTANTIATE_TEST_SUITE_P(TwoRuns, Monkey, ::testing::Values(20261224u, 7u),
                         [](const ::testing::TestParamInfo<std::uint64_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

} // namespace
