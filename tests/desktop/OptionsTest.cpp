// The program's command line: every option's value is checked, and a mistake is named.
#include "Options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, ReadsEveryOption) {
    std::string error;
    // Parse takes the arguments without the program's name. On failure its result is empty and
    // error holds the reason, which is why the assert prints it.
    const auto o =
        Options::Parse({"--headless", "--size", "1080x1920", "--frames", "12", "--screenshot", "a.png",
                        "--prefs", "p.dat", "--content", "c", "--ar", "simulated", "--script", "s.txt"},
                       error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->size, glm::ivec2(1080, 1920));
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->prefsFile, "p.dat");
    EXPECT_EQ(o->contentDir, "c");
    EXPECT_EQ(o->ar, "simulated");
    EXPECT_EQ(o->script, "s.txt");
}

TEST(Options, AMonkeyTakesItsCountAndASeed) {
    std::string error;
    // The seed is 2^64 - 1, the largest 64-bit value, so it must be read as unsigned: a signed
    // 64-bit number could not hold it.
    const auto o =
        Options::Parse({"--headless", "--monkey", "100000", "--seed", "18446744073709551615"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->monkey, 100000);
    EXPECT_EQ(o->seed, 18446744073709551615ull);
    const auto unseeded = Options::Parse({"--monkey", "5"}, error);
    ASSERT_TRUE(unseeded) << error;
    EXPECT_FALSE(unseeded->seed); // a new seed, printed
}

TEST(Options, APortraitWindowByDefault) {
    std::string error;
    const auto o = Options::Parse({}, error);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless);
    EXPECT_EQ(o->size, glm::ivec2(540, 960));
    // The command line refuses -1, so this default cannot be confused with a count that was asked
    // for.
    EXPECT_EQ(o->frames, -1);
}

TEST(Options, MistakesAreNamed) {
    // Each case pairs the arguments with the exact message, which quotes the value as it was
    // typed. The sizes cover a missing height, a zero width and text left over after a valid size.
    // --script stands last with nothing after it, and --window is not an option at all.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--size", "540"}, "--size needs a width and a height in pixels, such as 540x960, not '540'"},
        {{"--size", "0x960"}, "--size needs a width and a height in pixels, such as 540x960, not '0x960'"},
        {{"--size", "540x960x2"},
         "--size needs a width and a height in pixels, such as 540x960, not '540x960x2'"},
        {{"--frames", "-1"}, "--frames needs a whole number of frames, not '-1'"},
        {{"--ar", "real"}, "--ar is unsupported or simulated, not 'real'"},
        {{"--script"}, "--script needs a value"},
        {{"--window"}, "unknown option '--window'"},
        {{"--monkey", "0"}, "--monkey needs a count of commands, not '0'"},
        {{"--monkey", "many"}, "--monkey needs a count of commands, not 'many'"},
        {{"--seed", "-3"}, "--seed needs a whole number, not '-3'"},
    };
    for (const auto& [args, message] : cases) {
        // A fresh string for each case, so a message left from the case before cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(Options::Parse(args, error));
        EXPECT_EQ(error, message);
    }
}

} // namespace
