// The frame counter: the rate of one frame, rounded half to even, shown four times a second of
// real time whatever the game's time scale.
#include "src/extras/FPSCounter.h"
#include "engine/core/Entity.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Counter : ::testing::Test {
    engine::HeadlessDriver driver{0.02f};
    engine::Scene* scene = driver.GetWorld().CreateScene("Hud");
    engine::Text* label = nullptr;

    Counter() {
        engine::Entity* canvas = scene->CreateEntity("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Entity* e = scene->CreateEntity("Fps", canvas);
        e->AddComponent<engine::RectTransform>();
        label = e->AddComponent<engine::Text>();
        e->AddComponent<FPSCounter>();
    }
};

TEST(FPSCounterText, RoundsToTheNearestWholeNumberWithHalvesToEven) {
    const std::pair<float, const char*> cases[] = {
        {62.5f, "FPS: 62"}, {63.5f, "FPS: 64"}, {62.49f, "FPS: 62"},    {62.51f, "FPS: 63"},
        {30.0f, "FPS: 30"}, {0.4f, "FPS: 0"},   {1000.5f, "FPS: 1000"},
    };
    for (const auto& [rate, text] : cases)
        EXPECT_EQ(FPSCounter::FormatRate(rate), text) << rate;
}

TEST(FPSCounterText, TheRateIsOneOverTheFrameTimeInSinglePrecision) {
    EXPECT_EQ(FPSCounter::FormatRate(*FPSCounter::RateOf(0.02f)), "FPS: 50");
    // Just under 62.5 in single precision, so 62 (in double precision it would be 62.5, then 62 too,
    // but 1 / 0.016f in double is 62.4999997...: the single-precision quotient is what counts).
    EXPECT_LT(*FPSCounter::RateOf(0.016f), 62.5f);
    EXPECT_EQ(FPSCounter::FormatRate(*FPSCounter::RateOf(0.016f)), "FPS: 62");
    EXPECT_FALSE(FPSCounter::RateOf(0.0f)); // a frame of no length has no rate
    EXPECT_FALSE(FPSCounter::RateOf(-0.1f));
}

TEST_F(Counter, ShowsTheRateOfTheFrameBeforeItsFirstFrame) {
    driver.Step(0.02f);
    EXPECT_EQ(label->GetText(), "FPS: 50");
}

TEST_F(Counter, ShowsTheFrameOfEachRefreshNotAnAverage) {
    driver.Step(0.02f); // at 0.02 s: shows 50, then waits until 0.27 s
    driver.StepFrames(9, 0.02f);
    driver.Step(0.016f); // 0.216 s
    EXPECT_EQ(label->GetText(), "FPS: 50");
    driver.StepFrames(2, 0.02f); // 0.256 s
    EXPECT_EQ(label->GetText(), "FPS: 50");
    driver.Step(0.016f); // 0.272 s: this frame's rate is shown
    EXPECT_EQ(label->GetText(), "FPS: 62");
}

TEST_F(Counter, RefreshesFourTimesASecondOfRealTimeWhateverTheTimeScale) {
    driver.GetWorld().GetTime().timeScale = 0.1f;
    // Each frame a little longer than the one before, so that every refresh shows a new number.
    std::vector<double> changes; // real time of each change
    std::string shown;
    float frameTime = 0.01f;
    while (driver.GetWorld().GetTime().realtimeSinceStartup < 3.0) {
        driver.Step(frameTime);
        frameTime += 0.00002f;
        if (label->GetText() != shown) {
            shown = label->GetText();
            changes.push_back(driver.GetWorld().GetTime().realtimeSinceStartup);
        }
    }
    ASSERT_EQ(changes.size(), 12u); // at 0, 0.25, ..., 2.75 s
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_GE(changes[i] - changes[i - 1], 0.25 - 1e-9) << i;
        EXPECT_LT(changes[i] - changes[i - 1], 0.25 + 0.012) << i; // no later than the frame after the wait
    }
}

TEST_F(Counter, AFrameOfNoLengthLeavesTheLabelAsItWas) {
    label->SetText("FPS: --");
    driver.Step(0.0f);
    EXPECT_EQ(label->GetText(), "FPS: --");
}

TEST(FPSCounterWithoutLabel, WarnsAndShowsNothing) {
    engine::LogCapture log;
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("Hud");
    scene->CreateEntity("Fps")->AddComponent<FPSCounter>();
    driver.StepFrames(20);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FPSCounter on Fps has no text label"));
}

} // namespace
