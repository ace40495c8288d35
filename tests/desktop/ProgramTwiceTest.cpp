// The game opened twice on one preference file, as a player who starts it again does: the copy
// that finds the file in use says on its main menu that progress is not saved, plays on, and once
// the other copy has closed saves its answer beside the other's. The other copy is a store of this
// test's process, holding the file's lock as a running game does.
#include "ProgramRun.h"

#include "engine/core/LogCapture.h"
#include "engine/prefs/FilePreferenceStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace programtest; // the program's runs, as the other program tests use them

TEST(ProgramTwice, TheSecondCopySaysItDoesNotSaveAndSavesOnceTheFirstHasClosed) {
    ProgramRun run;
    const std::string prefs = (run.folder / "prefs.dat").string();
    engine::LogCapture quiet; // the programs' output goes to their files; this keeps the test's own quiet
    auto first = std::make_unique<engine::FilePreferenceStore>(prefs);
    first->SetInt("Guitar", 1); // the first copy's answer
    ASSERT_TRUE(first->Flush());

    LiveProgram second(run.folder,
                       "--headless --prefs prefs.dat --script '" + Fixture("second_copy.txt") + "'");
    ASSERT_TRUE(second.Started());
    // The next line it prints that starts so (the script's other commands print too).
    const auto lineOf = [&](const std::string& start) -> std::string {
        for (std::optional<std::string> line; (line = second.NextLine(120.0));)
            if (line->rfind(start, 0) == 0)
                return *line;
        return "<none>";
    };
    EXPECT_EQ(lineOf("Menus/MainMenu/Frame/SavingNotice"),
              "Menus/MainMenu/Frame/SavingNotice: Melodex is open in another window: what you solve here is "
              "not saved while that one stays open")
        << second.Errors();
    ASSERT_EQ(lineOf("Menus/Results/Frame/Panel/Title"), "Menus/Results/Frame/Panel/Title: Violin")
        << second.Errors();
    EXPECT_FALSE(engine::FilePreferenceStore(prefs).HasKey("Violin")); // not saved while the first is open

    first.reset(); // the first copy quits
    ASSERT_EQ(second.Wait(120.0), 0) << second.Output() << second.Errors();
    EXPECT_EQ(lineOf("Menus/MainMenu/Frame/SavingNotice"),
              "Menus/MainMenu/Frame/SavingNotice: "); // the line went
    EXPECT_NE(second.Errors().find("is in use by another copy of the game"), std::string::npos)
        << second.Errors();

    engine::FilePreferenceStore after(prefs);
    EXPECT_EQ(after.GetInt("Guitar", 0), 1);
    EXPECT_EQ(after.GetInt("Violin", 0), 1);
}

TEST(ProgramTwice, WithNowhereToSaveTheMainMenuSaysSo) {
    ProgramRun run;
    std::ofstream(run.folder / "look.txt")
        << "reach Menus/MainMenu/Frame/Play 60s\nprint Menus/MainMenu/Frame/SavingNotice\n";
    const Result r = run.Run("--headless --script look.txt", "env -u HOME -u XDG_DATA_HOME");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("SavingNotice: Progress cannot be saved"), std::string::npos) << r.out;
}
