// Where rects land on the screen: anchors, pivot, size delta, anchored position, transform scale
// and the canvas scaler.
#include "UiFixture.h"

#include <ostream>

namespace {

using uitest::UiTest;

// One placement: the values written to the RectTransform and the screen rect they should give.
// Screen y grows upwards, so an anchor y of 1 is the top edge.
struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    engine::Rect expected; // on a 1080 x 1920 screen at scale 1
};
// GoogleTest finds this overload by argument type and prints the case's name in a failure, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds parameters to the shared fixture. UiTest is already a test class, so the parameter
// interface is mixed in beside it instead of deriving from TestWithParam.
class RectPlacement : public UiTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectPlacement, LandsWhereTheAnchorsAndPivotPutIt) {
    const RectCase& c = GetParam();
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* rt = scene->CreateEntity("Box", &canvas->GetEntity())->AddComponent<engine::RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->anchoredPosition = c.anchoredPosition;
    // No frame is stepped: the rect follows from the fields at the time of the call.
    EXPECT_EQ(rt->GetScreenRect(), c.expected);
    // Sizes in canvas units and in pixels agree here because the canvas scale is 1.
    EXPECT_EQ(rt->GetSize(), c.expected.Size());
}

// Size is the anchor span plus sizeDelta. The pivot lands at its share of the anchor span plus
// anchoredPosition, and the lower-left corner is the pivot point minus pivot times size.
// CentredMoved: 540 - 40 - 100 = 400 and 960 + 60 - 50 = 970. StretchedWithInsets: 1080 - 20 =
// 1060 wide, starting at 540 - 530 = 10. UpperLeftCorner: 1920 - 20 - 50 = 1850. The names become
// part of the test names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectPlacement,
    ::testing::Values(
        RectCase{
            "Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
        RectCase{"CentredMoved",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {200, 100},
                 {-40, 60},
                 {400, 970, 200, 100}},
        RectCase{
            "StretchedWithInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 1060, 1880}},
        RectCase{
            "StretchedOffCentre", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {5, 0}, {15, 20, 1060, 1880}},
        RectCase{"UpperLeftCorner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {10, 1850, 100, 50}},
        RectCase{"LowerRightCorner", {1, 0}, {1, 0}, {1, 0}, {100, 100}, {-5, 5}, {975, 5, 100, 100}},
        RectCase{"TopStripe", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, 0}, {0, 1720, 1080, 200}},
        RectCase{"PivotAtRightEdge",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {1, 0.5f},
                 {200, 100},
                 {0, 0},
                 {340, 910, 200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

// The local rect has its origin at the pivot, so the corner is minus pivot times size: -0.25 * 200
// = -50 and -1 * 100 = -100. Where the box sits on the canvas plays no part.
TEST_F(UiTest, LocalRectIsMeasuredFromThePivot) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* rt = scene->CreateEntity("Box", &canvas->GetEntity())->AddComponent<engine::RectTransform>();
    rt->pivot = {0.25f, 1.0f};
    rt->sizeDelta = {200, 100};
    EXPECT_EQ(rt->GetRect(), (engine::Rect{-50, -100, 200, 100}));
}

TEST_F(UiTest, TransformScaleScalesAboutThePivotAndCarriesToChildren) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* parent = scene->CreateEntity("Parent", &canvas->GetEntity())->AddComponent<engine::RectTransform>();
    // Anchors and pivot keep their defaults, which the expected numbers take to be centred. The
    // pivot is therefore at (540, 960), and at scale 2 the box reaches 200 pixels to each side of
    // it, from 340 to 740 across.
    parent->sizeDelta = {200, 200};
    parent->GetTransform().localScale = glm::vec3(2.0f);
    auto* child = scene->CreateEntity("Child", &parent->GetEntity())->AddComponent<engine::RectTransform>();
    // Anchors the child to the parent's upper-right corner, which the scale has moved to (740,
    // 1160). The child is doubled as well, to 100 x 100, and centred on that corner: 740 - 50 =
    // 690 and 1160 - 50 = 1110.
    child->anchorMin = child->anchorMax = {1, 1};
    child->sizeDelta = {50, 50};
    EXPECT_EQ(parent->GetScreenRect(), (engine::Rect{340, 760, 400, 400}));
    // The child's pivot sits on the parent's upper-right corner, 100 units from its centre.
    EXPECT_EQ(child->GetScreenRect(), (engine::Rect{690, 1110, 100, 100}));
}

TEST_F(UiTest, LocalPositionOffsetsTheRect) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::RectTransform* box = MakeBox("Box", canvas, {100, 100, 50, 50});
    // The local position is added on top of the anchored one, so an effect can move a box and put
    // it back by returning to zero, with the layout values untouched.
    box->GetTransform().localPosition = {7.0f, -3.0f, 0.0f}; // a shake in progress
    EXPECT_EQ(box->GetScreenRect(), (engine::Rect{107, 97, 50, 50}));
}

// The anchors span half of the 1080 wide canvas, 540 units. To be 300 wide the box needs a
// negative sizeDelta of 300 - 540 = -240, since sizeDelta counts from the span. The first argument
// is the axis, 0 for horizontal.
TEST_F(UiTest, SizeWithCurrentAnchorsKeepsTheAnchors) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* rt = scene->CreateEntity("Box", &canvas->GetEntity())->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {0.5f, 1.0f};
    rt->SetSizeWithCurrentAnchors(0, 300.0f);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 300.0f - 540.0f);
    EXPECT_FLOAT_EQ(rt->GetSize().x, 300.0f);
}

// Plain has no rect of its own, so the search for a parent rect goes on upwards to the canvas. Box
// is then anchored to the canvas corner as if Plain were not there.
TEST_F(UiTest, EntitiesWithoutRectTransformAreSteppedOver) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Entity* group = scene->CreateEntity("Plain", &canvas->GetEntity());
    auto* rt = scene->CreateEntity("Box", group)->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = {10, 10};
    EXPECT_EQ(rt->GetParentRect(), canvas->GetEntity().GetComponent<engine::RectTransform>());
    EXPECT_EQ(rt->GetScreenRect(), (engine::Rect{0, 0, 10, 10}));
}

// A screen size and the scale factor it should give against a 1080 x 1920 design. A match of 0
// follows the width, 1 follows the height, and values between blend the two.
struct ScalerCase {
    const char* name;
    glm::vec2 screen;
    float match;
    float factor;
};
void PrintTo(const ScalerCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasScaler : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScaler, FitsThePortraitReferenceOntoTheScreen) {
    const ScalerCase& c = GetParam();
    world.GetService<engine::CanvasSystem>().SetScreenSize(c.screen);
    engine::Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1080, 1920});
    canvas->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->GetScaleFactor(), c.factor, 1e-4f);
    // The canvas is measured in its own units, so its width times the factor has to give back the
    // screen's width in pixels, whichever axis is matched.
    EXPECT_NEAR(canvas->GetSize().x * c.factor, c.screen.x, 1e-2f);
    // A full-width bar of the design covers the screen's width when matching the width.
    engine::RectTransform* bar = MakeBox("Bar", canvas, {0, 0, 1080, 100});
    EXPECT_NEAR(bar->GetScreenRect().width, 1080.0f * c.factor, 1e-2f);
}

// LandscapeHalfway pins down how the two ratios are blended. They are 1920 / 1080 = 1.778 and 1080
// / 1920 = 0.5625, whose product is 1, so the geometric mean is exactly 1. A plain average would
// give about 1.17.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaler,
    ::testing::Values(ScalerCase{"HalfSizeMatchWidth", {540, 960}, 0.0f, 0.5f},
                      ScalerCase{"TallPhoneMatchWidth", {1170, 2532}, 0.0f, 1170.0f / 1080.0f},
                      ScalerCase{"TallPhoneMatchHeight", {1170, 2532}, 1.0f, 2532.0f / 1920.0f},
                      ScalerCase{"LandscapeMatchWidth", {1920, 1080}, 0.0f, 1920.0f / 1080.0f},
                      ScalerCase{"LandscapeMatchHeight", {1920, 1080}, 1.0f, 1080.0f / 1920.0f},
                      ScalerCase{"LandscapeHalfway", {1920, 1080}, 0.5f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A screen, the factor it should give in Expand mode, and the canvas size that results from
// dividing the screen by that factor.
struct ExpandCase {
    const char* name;
    glm::vec2 screen;
    float factor;      // screen pixels per canvas unit
    glm::vec2 canvas;  // the canvas's size in units: the reference, grown on one axis
};
void PrintTo(const ExpandCase& c, std::ostream* os) {
    *os << c.name;
}

class ExpandingCanvas : public UiTest, public ::testing::WithParamInterface<ExpandCase> {};

// From a 9:21 phone to a 21:9 window, the reference frame is whole, centred and of its own shape,
// and a background stretched over the canvas covers the screen.
TEST_P(ExpandingCanvas, KeepsTheReferenceFrameWholeAndCentredOnEveryShape) {
    const ExpandCase& c = GetParam();
    world.GetService<engine::CanvasSystem>().SetScreenSize(c.screen);
    engine::Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    canvas->SetScreenMatchMode(engine::Canvas::ScreenMatchMode::Expand);
    canvas->SetReferenceResolution({1080, 1920});
    // Set to a value that would change the result if it were read: the 540 x 1260 screen would
    // then get 1260 / 1920 = 0.656 instead of 0.5.
    canvas->SetMatchWidthOrHeight(1.0f); // not used when expanding
    EXPECT_NEAR(canvas->GetScaleFactor(), c.factor, 1e-4f);
    EXPECT_NEAR(canvas->GetSize().x, c.canvas.x, 0.05f);
    EXPECT_NEAR(canvas->GetSize().y, c.canvas.y, 0.05f);

    engine::RectTransform* frame = MakeBox("Frame", canvas, {0, 0, 1080, 1920});
    // MakeBox places by a corner, so the frame is anchored again at the centre and its offset
    // cleared. The size of 1080 x 1920 stays as it was.
    frame->anchorMin = frame->anchorMax = frame->pivot = {0.5f, 0.5f};
    frame->anchoredPosition = {0, 0};
    const engine::Rect f = frame->GetScreenRect();
    EXPECT_NEAR(f.width / f.height, 1080.0f / 1920.0f, 1e-4f);
    // The four bounds say that no part of the frame leaves the screen. The small tolerance absorbs
    // rounding from factors that are not exact.
    EXPECT_GE(f.x, -0.01f);
    EXPECT_GE(f.y, -0.01f);
    EXPECT_LE(f.x + f.width, c.screen.x + 0.01f);
    EXPECT_LE(f.y + f.height, c.screen.y + 0.01f);
    EXPECT_NEAR(f.x + f.width * 0.5f, c.screen.x * 0.5f, 0.01f);
    EXPECT_NEAR(f.y + f.height * 0.5f, c.screen.y * 0.5f, 0.01f);
    // One axis is filled edge to edge.
    EXPECT_TRUE(std::fabs(f.width - c.screen.x) < 0.01f || std::fabs(f.height - c.screen.y) < 0.01f);

    // Made with zero size. Once the anchors span the whole canvas, that zero means no inset on any
    // side, so the background fills the canvas.
    engine::RectTransform* background = MakeBox("Background", canvas, {0, 0, 0, 0});
    background->anchorMin = {0, 0};
    background->anchorMax = {1, 1};
    EXPECT_EQ(background->GetScreenRect(), (engine::Rect{0, 0, c.screen.x, c.screen.y}));
}

// Expand takes the smaller of the two ratios, so the other axis has room to spare. For 540 x 1260
// they are 0.5 and 0.656: the factor is 0.5 and the canvas grows to 1260 / 0.5 = 2520 units high.
// For 1920 x 1080 the height decides with 0.5625, and the width becomes 1920 / 0.5625 = 3413.33.
INSTANTIATE_TEST_SUITE_P(
    Screens, ExpandingCanvas,
    ::testing::Values(ExpandCase{"Reference", {1080, 1920}, 1.0f, {1080, 1920}},
                      ExpandCase{"HalfSize", {540, 960}, 0.5f, {1080, 1920}},
                      ExpandCase{"TallPhone9By21", {540, 1260}, 0.5f, {1080, 2520}},
                      ExpandCase{"Landscape16By9", {1920, 1080}, 0.5625f, {3413.33f, 1920}},
                      ExpandCase{"WideLandscape21By9", {2520, 1080}, 0.5625f, {4480, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same screen and reference in both modes: Shrink takes the larger ratio, 1.778, and Expand
// the smaller, 0.5625. With Shrink the canvas is 1080 x 607.5 units, so it lies within the
// reference. The match of 0.5 has no say, as it would have given 1.
TEST_F(UiTest, ShrinkingFitsTheCanvasInsideTheReference) {
    using Mode = engine::Canvas::ScaleMode;
    using Match = engine::Canvas::ScreenMatchMode;
    EXPECT_FLOAT_EQ(engine::Canvas::ComputeScaleFactor(Mode::ScaleWithScreenSize, {1920, 1080}, {1080, 1920},
                                                       0.5f, 1.0f, Match::Shrink),
                    1920.0f / 1080.0f);
    EXPECT_FLOAT_EQ(engine::Canvas::ComputeScaleFactor(Mode::ScaleWithScreenSize, {1920, 1080}, {1080, 1920},
                                                       0.5f, 1.0f, Match::Expand),
                    1080.0f / 1920.0f);
}

// A factor of zero would flatten each rect and make the canvas size a division by zero, so bad
// input falls back to 1.
TEST_F(UiTest, ConstantPixelSizeAndDegenerateScreensKeepAPositiveFactor) {
    using Mode = engine::Canvas::ScaleMode;
    // With a constant pixel size the given scale is the result, and neither the screen nor the
    // reference counts.
    EXPECT_FLOAT_EQ(
        engine::Canvas::ComputeScaleFactor(Mode::ConstantPixelSize, {100, 100}, {1080, 1920}, 0, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(
        engine::Canvas::ComputeScaleFactor(Mode::ConstantPixelSize, {100, 100}, {1080, 1920}, 0, 0.0f), 1.0f);
    // An empty screen would give a ratio of 0, and the empty reference in the next check would
    // mean dividing by 0.
    EXPECT_FLOAT_EQ(
        engine::Canvas::ComputeScaleFactor(Mode::ScaleWithScreenSize, {0, 0}, {1080, 1920}, 0, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(
        engine::Canvas::ComputeScaleFactor(Mode::ScaleWithScreenSize, {540, 960}, {0, 0}, 0, 1.0f), 1.0f);
}

// The root canvas fills the 1080 x 1920 screen and scales about its centre at (540, 960). At half
// size the left edge is at 540 - 270 = 270 and the lower edge at 960 - 480 = 480.
TEST_F(UiTest, ScaledRootCanvasShrinksAboutTheScreenCentre) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    canvas->GetTransform().localScale = glm::vec3(0.5f); // a screen popping in
    engine::RectTransform* box = MakeBox("Box", canvas, {0, 0, 1080, 1920});
    EXPECT_EQ(box->GetScreenRect(), (engine::Rect{270, 480, 540, 960}));
}

} // namespace
