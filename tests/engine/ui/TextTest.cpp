// Text labels: measuring with the stand-in font, alignment in the rect, sizing to the text.
#include "UiFixture.h"

namespace {

using uitest::UiTest;

TEST(FixedAdvanceTextMeasurer, MeasuresCharactersAndLines) {
    const engine::FixedAdvanceTextMeasurer m(0.5f, 1.2f);
    EXPECT_EQ(m.Measure("", 20.0f), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(m.Measure("ABCD", 20.0f), glm::vec2(40.0f, 24.0f));
    EXPECT_EQ(m.Measure("AB\nCDEF\r\nG", 10.0f), glm::vec2(20.0f, 36.0f));
}

TEST(FixedAdvanceTextMeasurer, CountsCodePointsNotBytes) {
    EXPECT_EQ(engine::FixedAdvanceTextMeasurer::CountCodePoints("Fl\xC3\xBCgelhorn"), 10); // ü: two bytes
    EXPECT_EQ(engine::FixedAdvanceTextMeasurer::CountCodePoints("\xE2\x99\xAA"), 1);       // a note: three
    EXPECT_EQ(engine::FixedAdvanceTextMeasurer::CountCodePoints("\xF0\x9F\x8E\xBB"), 1);   // four
    // Broken sequences count byte by byte instead of swallowing what follows.
    EXPECT_EQ(engine::FixedAdvanceTextMeasurer::CountCodePoints("\xC3"), 1);
    EXPECT_EQ(engine::FixedAdvanceTextMeasurer::CountCodePoints("\xE2\x99Z"), 3);
    EXPECT_EQ(engine::FixedAdvanceTextMeasurer::CountCodePoints("\x80\x80"), 2);
}

struct TextAlignCase {
    engine::Alignment alignment;
    engine::Rect expected;
};

class TextAlignment : public UiTest, public ::testing::WithParamInterface<TextAlignCase> {};

TEST_P(TextAlignment, PlacesTheBlockInItsRect) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* label = MakeBox("Label", canvas, {100, 100, 200, 100})->GetEntity().AddComponent<engine::Text>();
    label->SetFontSize(20.0f);
    label->SetText("ABCD"); // 40 x 24 with the stand-in font
    label->SetAlignment(GetParam().alignment);
    EXPECT_EQ(label->GetTextScreenRect(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Nine, TextAlignment,
                         ::testing::Values(TextAlignCase{engine::Alignment::UpperLeft, {100, 176, 40, 24}},
                                           TextAlignCase{engine::Alignment::UpperCenter, {180, 176, 40, 24}},
                                           TextAlignCase{engine::Alignment::UpperRight, {260, 176, 40, 24}},
                                           TextAlignCase{engine::Alignment::MiddleLeft, {100, 138, 40, 24}},
                                           TextAlignCase{engine::Alignment::MiddleCenter, {180, 138, 40, 24}},
                                           TextAlignCase{engine::Alignment::MiddleRight, {260, 138, 40, 24}},
                                           TextAlignCase{engine::Alignment::LowerLeft, {100, 100, 40, 24}},
                                           TextAlignCase{engine::Alignment::LowerCenter, {180, 100, 40, 24}},
                                           TextAlignCase{engine::Alignment::LowerRight, {260, 100, 40, 24}}));

TEST_F(UiTest, LabelMeasuresWithTheWorldsMeasurer) {
    struct Wide final : engine::TextMeasurer {
        glm::vec2 Measure(std::string_view text, float size) const override {
            return {static_cast<float>(text.size()) * size, size};
        }
    } wide;
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* label = MakeBox("Label", canvas, {0, 0, 10, 10})->GetEntity().AddComponent<engine::Text>();
    label->SetFontSize(10.0f);
    label->SetText("AB");
    world.GetService<engine::CanvasSystem>().SetTextMeasurer(&wide);
    EXPECT_EQ(label->Measure(), glm::vec2(20.0f, 10.0f));
    world.GetService<engine::CanvasSystem>().SetTextMeasurer(nullptr);
    EXPECT_EQ(label->Measure(), glm::vec2(10.0f, 12.0f));
}

TEST_F(UiTest, FittedLabelFollowsItsText) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::RectTransform* rt = MakeBox("Label", canvas, {0, 0, 1, 1});
    auto* label = rt->GetEntity().AddComponent<engine::Text>();
    label->SetFontSize(10.0f);
    auto* fit = rt->GetEntity().AddComponent<engine::ContentSizeFitter>();
    fit->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fit->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    label->SetText("OBOE");
    driver.Step();
    EXPECT_EQ(rt->GetSize(), glm::vec2(20.0f, 12.0f));
    label->SetText("BASSOON");
    EXPECT_TRUE(world.GetService<engine::LayoutSystem>().IsQueued(*rt));
    driver.Step();
    EXPECT_EQ(rt->GetSize(), glm::vec2(35.0f, 12.0f));
}

} // namespace
