// Screens of two shapes: a canvas that scales by a second reference from a wide aspect on, and the
// WideRect and WideGrid that give elements and grids their second place there and back.
#include "UiFixture.h"
#include "engine/core/LogCapture.h"

#include <ostream>

namespace {

using uitest::UiTest;

// Checks how a canvas switches between a portrait and a landscape reference, and how elements and
// grids follow it. The fixture builds one canvas with both references, and Screen changes the size
// that the canvas system sees. The parameterised test reads the canvas straight after that change,
// while the tests of placed elements mostly step the driver first so that the new shape is
// applied. Several go from narrow to wide and back, because the narrow values must survive the
// visit to the wide ones.
struct ShapeCase {
    const char* name;
    glm::vec2 screen;
    bool wide;
    float factor; // screen pixels per canvas unit
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase; without it a failure would print the struct's raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

struct WideShape : UiTest {
    // The initialiser runs after the UiTest base is built and before the constructor body, which
    // is what lets the body configure the canvas.
    engine::Canvas* canvas = MakeCanvas("Canvas");

    WideShape() {
        canvas->SetScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
        // Expand takes the smaller of the two screen-to-reference ratios, so the whole reference
        // area fits. On 1000 x 1000 with the portrait reference that is min(1000 / 1080, 1000 /
        // 1920), about 0.521.
        canvas->SetScreenMatchMode(engine::Canvas::ScreenMatchMode::Expand);
        canvas->SetReferenceResolution({1080.0f, 1920.0f});
        canvas->SetWideReferenceResolution({1920.0f, 1080.0f});
        // The threshold is width divided by height, and it is inclusive: 1300 x 1000 gives 1.3 and
        // counts as wide, 1290 x 1000 gives 1.29 and does not.
        canvas->SetWideFromAspect(1.3f);
    }
    void Screen(glm::vec2 size) { world.GetService<engine::CanvasSystem>().SetScreenSize(size); }
};

// Joins the configured fixture with GoogleTest's parameter interface, which TEST_P needs; the
// TEST_F cases use WideShape directly and take no parameter.
struct CanvasShape : WideShape, ::testing::WithParamInterface<ShapeCase> {};

TEST_P(CanvasShape, PicksTheReferenceOfTheScreensShape) {
    const ShapeCase& c = GetParam();
    Screen(c.screen);
    EXPECT_EQ(canvas->IsWide(), c.wide);
    EXPECT_NEAR(canvas->GetScaleFactor(), c.factor, 1e-3f);
}

// Factors are written as the ratio that should win. For 844 x 390 the aspect is about 2.16, so the
// wide reference applies, and min(844 / 1920, 390 / 1080) picks the height, about 0.361. A 0 x 0
// screen has no aspect at all and must give narrow with factor 1. The names become part of the
// test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CanvasShape,
    ::testing::Values(ShapeCase{"Tall9x21", {390, 910}, false, 390.0f / 1080.0f},
                      ShapeCase{"Phone9x16", {1080, 1920}, false, 1.0f},
                      ShapeCase{"Square", {1000, 1000}, false, 1000.0f / 1920.0f},
                      ShapeCase{"JustUnderTheWideAspect", {1290, 1000}, false, 1000.0f / 1920.0f},
                      ShapeCase{"AtTheWideAspect", {1300, 1000}, true, 1300.0f / 1920.0f},
                      ShapeCase{"Landscape16x9", {1920, 1080}, true, 1.0f},
                      ShapeCase{"PhoneSideways", {844, 390}, true, 390.0f / 1080.0f},
                      ShapeCase{"NoScreenYet", {0, 0}, false, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WideShape, ACanvasWithoutAWideAspectHasOneShape) {
    // An aspect of 0 turns the wide shape off instead of making every screen wide, although 1920 /
    // 1080 is well past the fixture's 1.3.
    canvas->SetWideFromAspect(0.0f);
    Screen({1920.0f, 1080.0f});
    EXPECT_FALSE(canvas->IsWide());
    EXPECT_NEAR(canvas->GetScaleFactor(), 1080.0f / 1920.0f, 1e-4f); // the portrait reference, expanded
}

TEST_F(WideShape, AWideRectMovesItsElementWithTheShapeAndBack) {
    Screen({1080.0f, 1920.0f});
    engine::RectTransform* panel = MakeBox("Panel", canvas, {10, 20, 300, 400});
    auto* wide = panel->GetEntity().AddComponent<engine::WideRect>();
    wide->anchorMin = wide->anchorMax = wide->pivot = {1.0f, 0.5f};
    wide->sizeDelta = {800.0f, 900.0f};
    wide->anchoredPosition = {-40.0f, 0.0f};
    // This step runs with the WideRect present but the screen narrow, so the wide values must not
    // leak into the panel yet.
    driver.Step();
    EXPECT_EQ(panel->sizeDelta, glm::vec2(300.0f, 400.0f)); // narrow: as made

    Screen({1920.0f, 1080.0f}); // turned
    driver.Step();
    EXPECT_EQ(panel->sizeDelta, glm::vec2(800.0f, 900.0f));
    EXPECT_EQ(panel->anchorMin, glm::vec2(1.0f, 0.5f));
    const engine::Rect r = panel->GetScreenRect();
    // The canvas factor is 1 at 1920 x 1080, so units equal pixels: the right edge lies at 1880
    // and, with a width of 800, the left edge at 1080.
    EXPECT_NEAR(r.x + r.width, 1920.0f - 40.0f, 0.01f); // its right edge 40 units in from the screen's
    EXPECT_NEAR(r.y + r.height / 2.0f, 540.0f, 0.01f);

    Screen({1080.0f, 1920.0f}); // and back
    driver.Step();
    EXPECT_EQ(panel->sizeDelta, glm::vec2(300.0f, 400.0f));
    EXPECT_EQ(panel->anchoredPosition, glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(panel->anchorMin, glm::vec2(0.0f, 0.0f));
}

TEST_F(WideShape, AnElementShownOnAWideScreenTakesItsWidePlaceBeforeAnyFrame) {
    Screen({1920.0f, 1080.0f});
    engine::RectTransform* panel = MakeBox("Panel", canvas, {10, 20, 300, 400});
    panel->GetEntity().SetActive(false);
    auto* wide = panel->GetEntity().AddComponent<engine::WideRect>();
    wide->sizeDelta = {500.0f, 120.0f};
    panel->GetEntity().SetActive(true); // shown in the middle of a frame, as a menu is
    // No step comes between activation and this check, so activating the entity must itself apply
    // the wide size.
    EXPECT_EQ(panel->sizeDelta, glm::vec2(500.0f, 120.0f));
}

TEST_F(WideShape, AWideGridLaysItsChildrenOutInItsSecondCells) {
    Screen({1080.0f, 1920.0f});
    engine::RectTransform* bar = MakeBox("Bar", canvas, {0, 0, 1000, 1000});
    auto* grid = bar->GetEntity().AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({200.0f, 100.0f});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    std::vector<engine::RectTransform*> buttons;
    for (int i = 0; i < 4; ++i)
        buttons.push_back(MakeBox("B" + std::to_string(i), bar, {0, 0, 10, 10}));
    auto* wide = bar->GetEntity().AddComponent<engine::WideGrid>();
    wide->cellSize = {300.0f, 80.0f};
    wide->spacing = {0.0f, 20.0f};
    wide->constraintCount = 1;
    driver.Step();
    // Three cells of 200 units separate the first and last button, and the factor is 1 on this
    // screen.
    EXPECT_EQ(buttons[3]->GetScreenRect().x - buttons[0]->GetScreenRect().x, 600.0f); // one row of four
    EXPECT_EQ(buttons[3]->GetScreenRect().y, buttons[0]->GetScreenRect().y);

    Screen({1920.0f, 1080.0f});
    driver.Step();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect r = buttons[i]->GetScreenRect();
        EXPECT_EQ(r.x, buttons[0]->GetScreenRect().x) << i; // one column
        EXPECT_NEAR(r.width, 300.0f * canvas->GetScaleFactor(), 0.01f);
        // Rows lie 100 units apart, 80 of cell height plus 20 of spacing. Screen y grows upwards,
        // so button 3 sits 300 below button 0 and the difference is positive.
        EXPECT_NEAR(buttons[0]->GetScreenRect().y - r.y, 100.0f * static_cast<float>(i) * canvas->GetScaleFactor(), 0.01f);
    }

    Screen({1080.0f, 1920.0f});
    driver.Step();
    // The grid's own settings are read here, not the button positions, to show that they hold the
    // narrow values again after the wide layout.
    EXPECT_EQ(grid->GetCellSize(), glm::vec2(200.0f, 100.0f));
    EXPECT_EQ(grid->GetConstraintCount(), 4);
}

} // namespace

namespace {

TEST_F(WideShape, AWideGridWithoutAGridOrAWideRectWithoutARectSaysSoOnce) {
    // Capturing starts before the components are added, so an error logged on adding them would be
    // counted too. Three frames with two errors in total means one per component, not one per
    // frame.
    engine::LogCapture log;
    Screen({1920.0f, 1080.0f});
    engine::Entity* bare = scene->CreateEntity("Bare", &canvas->GetEntity());
    bare->AddComponent<engine::WideGrid>();
    bare->AddComponent<engine::WideRect>();
    driver.StepFrames(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WideGrid on 'Bare' has no grid layout"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WideRect on 'Bare' has no RectTransform"));
}

} // namespace
