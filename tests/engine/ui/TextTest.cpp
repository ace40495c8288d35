// Text labels: measuring with the stand-in font, alignment in the rect, sizing to the text.
#include "UiFixture.h"
#include "engine/ui/FixedAdvanceTextMeasurer.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using uitest::UiTest;

TEST(FixedAdvanceTextMeasurer, MeasuresCharactersAndLines) {
    const engine::FixedAdvanceTextMeasurer m(0.5f, 1.2f);
    EXPECT_EQ(m.Measure("", 20.0f), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(m.Measure("ABCD", 20.0f), glm::vec2(40.0f, 24.0f));
    // The widest line counts: CDEF is 4 x 5 = 20 units, and three lines of 12 make 36. The
    // carriage return adds no width, or the result would be 25.
    EXPECT_EQ(m.Measure("AB\nCDEF\r\nG", 10.0f), glm::vec2(20.0f, 36.0f));
}

TEST(FixedAdvanceTextMeasurer, CountsCodePointsNotBytes) {
    // The hex escape ends at the g because that is no hex digit; a letter from a to f in its place
    // would be read as part of the escape.
    EXPECT_EQ(engine::FixedAdvanceTextMeasurer::CountCodePoints("Fl\xC3\xBCgelhorn"), 10); // ü: two bytes
    EXPECT_EQ(engine::FixedAdvanceTextMeasurer::CountCodePoints("\xE2\x99\xAA"), 1);       // a note: three
    EXPECT_EQ(engine::FixedAdvanceTextMeasurer::CountCodePoints("\xF0\x9F\x8E\xBB"), 1);   // four
    // Broken sequences count byte by byte instead of swallowing what follows.
    EXPECT_EQ(engine::FixedAdvanceTextMeasurer::CountCodePoints("\xC3"), 1);
    // The first byte announces three bytes but Z cannot continue the sequence, so all three count
    // singly and Z is not lost.
    EXPECT_EQ(engine::FixedAdvanceTextMeasurer::CountCodePoints("\xE2\x99Z"), 3);
    EXPECT_EQ(engine::FixedAdvanceTextMeasurer::CountCodePoints("\x80\x80"), 2);
}

struct TextAlignCase {
    engine::Alignment alignment;
    engine::Rect expected;
};

// UiTest is already a gtest fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class TextAlignment : public UiTest, public ::testing::WithParamInterface<TextAlignCase> {};

// The rect is 200 x 100 and the block 40 x 24, which leaves 160 x 76 free. Centring takes half of
// that, so x is 100, 180 or 260 and y is 100, 138 or 176; y grows upwards, so the upper row has
// the largest.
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
    // Starts at 1 x 1, so the sizes expected below can only come from the fitter.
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
    // Setting the text only queues the rect; its size follows in the next step, 7 x 5 = 35 wide.
    EXPECT_TRUE(world.GetService<engine::LayoutSystem>().IsQueued(*rt));
    driver.Step();
    EXPECT_EQ(rt->GetSize(), glm::vec2(35.0f, 12.0f));
}

} // namespace

// Line breaking, with one unit a character so that widths are counts.
struct BreakCase {
    // Becomes part of the gtest name, so it has to be unique and free of spaces and punctuation.
    const char* name;
    const char* text;
    // In characters; 0 means no limit, so that only new lines break.
    float width;
    std::vector<std::string> lines;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of BreakCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}
class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, BreaksBeforeTheWordThatWouldCrossTheWidth) {
    const BreakCase& c = GetParam();
    const std::string text = c.text;
    std::vector<std::string> lines;
    std::vector<float> widths;
    const int count = engine::TextLines::ForEach(
        text, c.width, [](char32_t, char32_t) { return 1.0f; },
        [&](const engine::TextLines::Line& l) {
            // begin and end are offsets into the whole text, with end one past the last character
            // kept; spaces dropped at a break lie between one line's end and the next one's begin.
            lines.push_back(text.substr(l.begin, l.end - l.begin));
            widths.push_back(l.width);
        });
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(count, static_cast<int>(c.lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Skips the check where no width is set, and for lines that are empty or hold only spaces.
        if (c.width > 0.0f && lines[i].find_first_not_of(' ') != std::string::npos) {
            EXPECT_LE(widths[i], c.width) << lines[i];
        }
    }
}

// In "one two three" at 9 the third word would reach 13, so the line goes back to the space after
// "two". A word longer than the width is cut at the width, and its rest, "ij", is not joined by
// "xy" because that would make 5. A leading tab counts as one character but is no place to break,
// or "\tabcdef" would leave a line with the tab alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaking,
    ::testing::Values(BreakCase{"NoWidthBreaksAtNewLinesOnly", "one two\nthree", 0.0f, {"one two", "three"}},
                      BreakCase{"FitsOnOneLine", "one two", 7.0f, {"one two"}},
                      BreakCase{"BreaksAtTheLastSpace", "one two three", 9.0f, {"one two", "three"}},
                      BreakCase{"DropsTheSpacesAtABreak", "one   two", 4.0f, {"one", "two"}},
                      BreakCase{"ALongWordIsCut", "abcdefghij xy", 4.0f, {"abcd", "efgh", "ij", "xy"}},
                      BreakCase{"ALeadingTabIndentsAndStays", "\tone two", 5.0f, {"\tone", "two"}},
                      BreakCase{"AnIndentBeforeALongWordIsNoBreak", "\tabcdef", 4.0f, {"\tabc", "def"}},
                      BreakCase{"NewLinesStillBreak", "a b\nc d", 10.0f, {"a b", "c d"}},
                      BreakCase{"EmptyText", "", 5.0f, {""}},
                      BreakCase{"TrailingNewLine", "ab\n", 5.0f, {"ab", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FixedAdvanceTextMeasurer, MeasuresTabsAsSpacesAndWrapsToAWidth) {
    const engine::FixedAdvanceTextMeasurer m(0.5f, 1.2f);
    EXPECT_EQ(m.Measure("\tAB", 20.0f), glm::vec2(30.0f, 24.0f));
    // 10 units a character at size 20: "ONE TWO THREE" in 75 units is "ONE TWO" and "THREE".
    EXPECT_EQ(m.MeasureWrapped("ONE TWO THREE", 20.0f, engine::FontStyle::Normal, 75.0f), glm::vec2(70.0f, 48.0f));
    // A width of 0 turns wrapping off: 13 characters of 10 units on one line.
    EXPECT_EQ(m.MeasureWrapped("ONE TWO THREE", 20.0f, engine::FontStyle::Normal, 0.0f), glm::vec2(130.0f, 24.0f));
}

TEST_F(UiTest, AWrappingLabelStaysInsideItsRectAndGrowsDownwards) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* label = MakeBox("Label", canvas, {100, 100, 75, 200})->GetEntity().AddComponent<engine::Text>();
    label->SetFontSize(20.0f);
    label->SetText("ONE TWO THREE");
    EXPECT_EQ(label->Measure(), glm::vec2(130.0f, 24.0f)); // one line, past the right edge
    label->SetWrap(true);
    EXPECT_FLOAT_EQ(label->GetWrapWidth(), 75.0f);
    EXPECT_EQ(label->Measure(), glm::vec2(70.0f, 48.0f));
    // The top edge of the rect is at 100 + 200 = 300, and two lines take 48, so the block's lower
    // edge is at 252. More lines would lower that edge and leave the top where it is.
    EXPECT_EQ(label->GetTextScreenRect(), (engine::Rect{100, 252, 70, 48})); // from the top
    // Axis 0 is the width and ignores wrapping; axis 1 is the height of the text as wrapped at the
    // present width.
    EXPECT_FLOAT_EQ(label->GetPreferredSize(0), 130.0f); // unbroken, for a fitter
    EXPECT_FLOAT_EQ(label->GetPreferredSize(1), 48.0f);
}

TEST_F(UiTest, BestFitShrinksTheTextUntilItFitsAndNoFurtherThanItsMinimum) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::RectTransform* rt = MakeBox("Label", canvas, {0, 0, 100, 30});
    auto* label = rt->GetEntity().AddComponent<engine::Text>();
    label->SetFontSize(40.0f);
    label->SetWrap(true);
    label->SetText("ONE TWO THREE");
    EXPECT_FLOAT_EQ(label->GetDrawnFontSize(), 40.0f); // no best fit: as set, spilling out
    label->SetBestFit(true, 8.0f);
    // Half an em a character: at 15 the 13 characters make one line 97.5 wide and 18 high; at 16
    // they wrap into two lines 38.4 high, taller than the rect. The largest whole size is 15.
    EXPECT_FLOAT_EQ(label->GetDrawnFontSize(), 15.0f);
    const glm::vec2 extent = label->Measure();
    EXPECT_LE(extent.x, 100.0f);
    EXPECT_LE(extent.y, 30.0f);
    // The anchors coincide, so sizeDelta is the size itself. The new rect counts at the next call,
    // without a step: at 40 the text is 260 x 48 and fits.
    rt->sizeDelta = {1000.0f, 100.0f}; // room enough: back to the font size
    EXPECT_FLOAT_EQ(label->GetDrawnFontSize(), 40.0f);
    rt->sizeDelta = {1.0f, 1.0f}; // nothing fits: the minimum
    EXPECT_FLOAT_EQ(label->GetDrawnFontSize(), 8.0f);
}

namespace {
// Counts the measures of wrapped text it is asked for.
class CountingMeasurer final : public engine::TextMeasurer {
public:
    glm::vec2 Measure(std::string_view utf8, float fontSize) const override { return inner_.Measure(utf8, fontSize); }
    glm::vec2 MeasureWrapped(std::string_view utf8, float fontSize, engine::FontStyle style,
                             float maxWidth) const override {
        ++count;
        return inner_.MeasureWrapped(utf8, fontSize, style, maxWidth);
    }
    // Mutable because the measuring methods are const.
    mutable int count = 0;

private:
    engine::FixedAdvanceTextMeasurer inner_;
};
} // namespace

TEST_F(UiTest, BestFitFromAHugeFontSizeIsABoundedSearchWithTheSameAnswer) {
    // A font size of a billion was walked down one size at a time: the game hung before its first frame.
    CountingMeasurer measurer;
    world.GetService<engine::CanvasSystem>().SetTextMeasurer(&measurer);
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::RectTransform* rt = MakeBox("Label", canvas, {0, 0, 100, 30});
    auto* label = rt->GetEntity().AddComponent<engine::Text>();
    label->SetWrap(true);
    label->SetText("ONE TWO THREE");
    label->SetBestFit(true, 8.0f);
    const struct {
        float fontSize;
        float drawn;
    } cases[] = {{1e9f, 15.0f}, {40.0f, 15.0f}, {16.0f, 15.0f}, {15.5f, 14.0f}, {15.0f, 15.0f}, {8.5f, 8.5f}};
    // From 16 the answer is 15, as 16 wraps into two lines too high for the rect. At 15 and 8.5
    // the font size itself already fits and is kept, even though 8.5 is no whole number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fontSize);
        label->SetFontSize(c.fontSize);
        // Reset after the font size is set, so that only the measures made for the drawn size are
        // counted.
        measurer.count = 0;
        EXPECT_FLOAT_EQ(label->GetDrawnFontSize(), c.drawn);
        // Halving a range of a billion sizes takes about 30 steps, since 2 to the power of 30 is
        // just over a billion; a walk down one by one would go far past 40.
        EXPECT_LE(measurer.count, 40); // log2 of the sizes between, and the font size itself
    }
    world.GetService<engine::CanvasSystem>().SetTextMeasurer(nullptr);
}
