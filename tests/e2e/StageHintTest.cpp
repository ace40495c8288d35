// The first-time hint over the stage, on the real content: shown on a fresh preference file when
// the quiz comes, untouched by taps on the letters, gone (faded) after the first tap or drag of
// the instrument, and not shown again on the next run; out of the way in the listening round,
// where the curtain over the stage takes the taps.
#include "MenusRun.h"

#include "engine/core/LogCapture.h"
#include "engine/render/Camera.h"
#include "src/presentation/InstrumentAnchorSpawner.h"
#include "src/quiz/ui/StageHint.h"
#include "src/shared_state/BoolVariable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using e2e::MenusRun;

// The quiz of the strings' first instrument, its model on the stage.
struct Quiz {
    // Held by reference, so the run has to outlive this object; the tests declare it first.
    MenusRun& run;
    Melodex::UI::StageHint* hint = nullptr;
    engine::Camera* camera = nullptr;

    // Expects a started run standing on the main menu. The checks are EXPECT since a constructor
    // cannot use ASSERT, so a failed one does not stop the steps after it.
    explicit Quiz(MenusRun& r) : run(r) {
        run.Tap("Menus/MainMenu/Frame/Play");
        run.Screen("Menus/Groups");
        // The tile is tapped only once the change of screens is over.
        EXPECT_TRUE(run.game.driver.RunUntil([&] { return !run.screens->IsTransitioning(); }, 100));
        run.game.driver.StepFrames(20); // the tiles have popped in
        run.Tap("Menus/Groups/Frame/Tiles/Tile1");
        run.Screen("Menus/Quiz");
        hint = run.Find("Menus/Quiz/Frame/StageHint")->GetComponent<Melodex::UI::StageHint>();
        // The stage is a scene of its own beside the menus, so it is looked up through the scene
        // manager.
        engine::Scene* stage = run.world.GetService<engine::SceneManager>().FindScene("scenes/game.scene.json");
        EXPECT_NE(stage, nullptr);
        auto* spawner = stage->FindByPath("InstrumentAnchor")->GetComponent<Melodex::InstrumentAnchorSpawner>();
        camera = stage->FindByPath("StageCamera")->GetComponent<engine::Camera>();
        // The model may come later than the quiz screen, and the touches below need it in place.
        EXPECT_TRUE(run.game.driver.RunUntil([&] { return spawner->spawnedModel.Get() != nullptr; }, 300));
        run.game.driver.StepFrames(15); // grown in
    }
    float Alpha() const { return hint->group->GetAlpha(); }
    // Projects a point half a unit above the world's origin onto the screen and keeps x and y, the
    // place where a finger meets the instrument.
    glm::vec2 Model() const { return glm::vec2(camera->WorldToScreenPoint({0.0f, 0.5f, 0.0f})); }
    // Press, five equal moves and release, with a frame after each so that the game sees them one
    // by one. For 240 across, the finger stands at 48, 96, 144, 192 and 240 from the start.
    void Drag(glm::vec2 by) {
        run.pointer.Press(0, Model());
        run.game.driver.Step();
        for (int i = 1; i <= 5; ++i) {
            // Without the cast, i / 5 would be an integer division: 0 for the first four moves,
            // then the whole way in one jump.
            run.pointer.Move(0, Model() + by * (static_cast<float>(i) / 5.0f));
            run.game.driver.Step();
        }
        run.pointer.Release(0);
        run.game.driver.Step();
    }
};

struct StageHintScreen : ::testing::Test {
    std::string prefsFile = FreshPrefsFile();
    engine::LogCapture log;
    // Runs after the test's body, when the games declared there have already closed the file.
    ~StageHintScreen() override { std::filesystem::remove_all(std::filesystem::path(prefsFile).parent_path()); }
};

TEST_F(StageHintScreen, ShownUntilTheFirstTapOrDragOfTheInstrumentThenGoneForGood) {
    // Each kind of touch must dismiss the hint by itself, so each gets its own round: a tap, a
    // drag across and a drag along the screen's height.
    const std::function<void(Quiz&)> touches[] = {
        [](Quiz& q) { q.run.Tap(q.Model()); },
        [](Quiz& q) { q.Drag({240.0f, 0.0f}); },
        [](Quiz& q) { q.Drag({0.0f, 240.0f}); },
    };
    int round = 0;
    for (const auto& touch : touches) {
        SCOPED_TRACE(round++);
        // Wipes the stageHintSeen flag the round before has stored; otherwise only the first round
        // would start with the hint.
        std::filesystem::remove_all(std::filesystem::path(prefsFile).parent_path());
        std::filesystem::create_directories(std::filesystem::path(prefsFile).parent_path());
        {
            MenusRun run(prefsFile);
            run.Start();
            // An ASSERT that fails inside Start returns from Start alone, so the test has to leave
            // by itself.
            if (HasFatalFailure())
                return;
            Quiz quiz(run);
            ASSERT_NE(quiz.hint, nullptr);
            EXPECT_TRUE(quiz.hint->IsShowing()) << "a fresh file shows the hint";
            EXPECT_FLOAT_EQ(quiz.Alpha(), 1.0f);
            EXPECT_EQ(run.TextOf("Menus/Quiz/Frame/StageHint/Label"), "Tap to hear it, drag to turn");
            run.Tap("Menus/Quiz/Frame/Letters/Letter1"); // the letters are no touch of the instrument
            EXPECT_FLOAT_EQ(quiz.Alpha(), 1.0f);
            touch(quiz);
            // The state changes at once, while the alpha takes some frames to follow; the next
            // checks catch it on the way and at its end.
            EXPECT_FALSE(quiz.hint->IsShowing());
            run.game.driver.StepFrames(3);
            EXPECT_GT(quiz.Alpha(), 0.0f) << "it fades, not vanishes";
            run.game.driver.StepFrames(15); // half a second: the fade is over
            EXPECT_FLOAT_EQ(quiz.Alpha(), 0.0f);
            // The default of -1 tells a flag never stored from one stored as 0.
            EXPECT_EQ(run.game.prefs.GetInt("stageHintSeen", -1), 1) << "kept at once";
        }
        MenusRun again(prefsFile);
        again.Start();
        if (HasFatalFailure())
            return;
        Quiz quiz(again);
        EXPECT_FALSE(quiz.hint->IsShowing()) << "not shown on the next run";
        EXPECT_FLOAT_EQ(quiz.Alpha(), 0.0f);
    }
    // One log spans all the rounds and both runs of each, and an entry of any level fails the
    // test.
    for (const auto& e : log.Entries())
        ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
}

TEST_F(StageHintScreen, StandsAsideInTheListeningRoundAndComesBackAfterIt) {
    MenusRun run(prefsFile);
    run.Start();
    if (HasFatalFailure())
        return;
    // Taken once and used for both visits, so the same component has to hide and come back.
    auto* hint = run.Find("Menus/Quiz/Frame/StageHint")->GetComponent<Melodex::UI::StageHint>();
    ASSERT_NE(hint, nullptr);
    // Goes from the level selection to the first tile's quiz, in the listening round or the
    // ordinary one.
    const auto quizOf = [&](bool listening) {
        run.Screen("Menus/Groups");
        EXPECT_TRUE(run.game.driver.RunUntil([&] { return !run.screens->IsTransitioning(); }, 100));
        run.game.driver.StepFrames(20);
        // Listen is tapped only when the variable differs from the wanted mode, as a tap in the
        // right mode would switch it away. The second call wants false and finds true, so it taps.
        if (listening != run.game.Asset<BoolVariable>("variables/IsListening.asset.json")->Value())
            run.Tap("Menus/Groups/Frame/TitleBar/Listen");
        run.Tap("Menus/Groups/Frame/Tiles/Tile1");
        run.Screen("Menus/Quiz");
        run.game.driver.StepFrames(15);
    };
    run.Tap("Menus/MainMenu/Frame/Play");
    quizOf(true);
    EXPECT_FALSE(hint->IsShowing()) << "behind the curtain: no hint";
    EXPECT_FLOAT_EQ(hint->group->GetAlpha(), 0.0f);
    // Back to the level selection, where quizOf begins.
    run.Tap("Menus/Quiz/Frame/TitleBar/Back");
    quizOf(false);
    EXPECT_TRUE(hint->IsShowing()) << "not seen yet: shown again on an ordinary quiz";
    EXPECT_FLOAT_EQ(hint->group->GetAlpha(), 1.0f);
    for (const auto& e : log.Entries())
        ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
}

} // namespace
