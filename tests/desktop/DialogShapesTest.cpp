// The Reset question and the settings with all their rows fit every window shape, from a tall
// phone to a wide landscape window: every control on the screen, every label's text inside its
// rect (headless, the labels measured with the real fonts), and the Reset button and the question
// read at 4.5:1 at least.
#include "ProgramRun.h"

#include "engine/prefs/FilePreferenceStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace programtest;

class DialogShapes : public ::testing::TestWithParam<const char*> {};

TEST_P(DialogShapes, TheResetQuestionAndTheSettingsFit) {
#if !MELODEX_UI_RENDER
    GTEST_SKIP() << "this build has no fonts to measure labels with";
#endif
    ProgramRun run;
    {
        engine::FilePreferenceStore seed(run.folder / "prefs.dat");
        seed.SetInt("Violin", 1); // something to reset
        seed.Flush();
    }
    std::ofstream(run.folder / "dialogs.txt")
        << "reach Menus/MainMenu/Frame/Settings 30s\ntap Menus/MainMenu/Frame/Settings\n"
           "reach Menus/Settings/Frame/Dialog/FrameRate 10s\nchecklayout\n"
           "tap Menus/Settings/Frame/Dialog/Done\nreach Menus/MainMenu/Frame/Play 10s\n"
           "tap Menus/MainMenu/Frame/Play\nreach Menus/Groups/Frame/Tiles/Tile8 10s\nreach Menus/Groups/Frame/Reset 10s\n"
           "checkcontrast\ntap Menus/Groups/Frame/Reset\n"
           "reach Menus/ResetConfirm/Frame/Panel/Cancel 10s\nprint Menus/ResetConfirm/Frame/Panel/Title\n"
           "checklayout\ncheckcontrast\n";
    const Result r = run.Run(std::string("--headless --size ") + GetParam() + " --prefs prefs.dat --script dialogs.txt");
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    std::size_t checked = 0;
    for (std::size_t at = r.out.find("all inside"); at != std::string::npos; at = r.out.find("all inside", at + 1))
        ++checked;
    EXPECT_EQ(checked, 2u) << r.out;
    EXPECT_NE(r.out.find("Menus/ResetConfirm/Frame/Panel/Title: Reset Strings?"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(FromTallPortraitToWideLandscape, DialogShapes,
                         ::testing::Values("390x910", "540x1170", "540x960", "1170x2532", "844x390", "1920x1080",
                                           "2520x1080"),
                         [](const auto& info) { return std::string("W") + info.param; });

} // namespace
