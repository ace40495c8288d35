/*
 * Runs small standard programs to check what the runner reports: exit status, ending signal and
 * collected output. It needs a POSIX system with sh, printf, cat and true on the path. A program
 * that ran and failed is described in the result, while one that could not be started throws.
 */
#include "tools/sound_render/ProcessRunner.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using tools::ProcessRunner;

TEST(ProcessRunner, ReportsTheExitStatusAndCollectsBothOutputs) {
    const auto r = ProcessRunner::Run({"sh", "-c", "echo out; echo err >&2; exit 3"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.signal, 0);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_EQ(r.Describe(), "exited with status 3");
    // The text is searched rather than compared, so the order of the two streams in the output
    // does not matter.
    EXPECT_NE(r.output.find("out\n"), std::string::npos);
    EXPECT_NE(r.output.find("err\n"), std::string::npos);
    EXPECT_TRUE(ProcessRunner::Run({"true"}).Succeeded());
}

TEST(ProcessRunner, PassesEveryArgumentAsItIsWithoutAShell) {
    // printf repeats its format for each argument, so the bars show where each one ended. The
    // empty last argument gives the final bar.
    const auto r = ProcessRunner::Run({"printf", "%s|", "two words", "$(echo injected)", "; false", "*", ""});
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.output, "two words|$(echo injected)|; false|*||");
}

TEST(ProcessRunner, GivesTheProgramAnEmptyStandardInput) {
    const auto r = ProcessRunner::Run({"cat"}); // would wait for ever on an inherited terminal
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.output, "");
}

TEST(ProcessRunner, ReportsAProgramEndedByASignal) {
    // $$ is the shell's own process id, so it is the started program itself that is killed.
    const auto r = ProcessRunner::Run({"sh", "-c", "kill -9 $$"});
    EXPECT_FALSE(r.Succeeded());
    EXPECT_EQ(r.signal, 9);
    EXPECT_EQ(r.Describe(), "was ended by signal 9");
}

TEST(ProcessRunner, NamesAProgramThatCannotBeStarted) {
    try {
        ProcessRunner::Run({"melodex-no-such-program", "-x"});
        FAIL() << "no error";
    } catch (const engine::IoError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot run 'melodex-no-such-program'"), std::string::npos)
            << e.what();
    }
    // An empty list has no program to run, which is the caller's mistake and not an I/O error.
    EXPECT_THROW(ProcessRunner::Run({}), engine::ArgumentError);
}
