// The standard grid: placement for start corners, start axes, alignments and constraints, the
// sizes it reports, and the hook a grid with its own last-line rule overrides.
#include "UiFixture.h"

#include <ostream>

namespace {

using uitest::UiTest;
using Corner = engine::GridLayoutGroup::Corner;
using Axis = engine::GridLayoutGroup::Axis;
using Constraint = engine::GridLayoutGroup::Constraint;
using engine::Alignment;
using Cells = std::vector<glm::vec2>;

// One row of the placement table. Cases fill it by position, so the field order matters; cell and
// spacing stand last with defaults so that a case with 100 x 50 cells and gaps of 10 can leave
// them out. The name becomes part of the test's name, so it must be unique in the table.
struct GridCase {
    const char* name;
    glm::vec2 container;
    Corner corner;
    Axis axis;
    Alignment alignment;
    Constraint constraint;
    int count;
    engine::Padding padding;
    int children;
    Cells expected; // each child's cell: its upper-left corner from the container's, y downwards
    glm::vec2 cell{100, 50};
    glm::vec2 spacing{10, 10};
};
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

// GoogleTest builds a fresh fixture for each test. CellOf measures against container, which is
// null until MakeGrid has run.
struct Grid : UiTest {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::RectTransform* container = nullptr;
    std::vector<engine::RectTransform*> children;

    // G lets a test build a subclass of the grid with the same set-up. A second call in one test
    // would replace container but append to children, and CellOf would then measure the old
    // children from the new box.
    template <class G = engine::GridLayoutGroup> G* MakeGrid(glm::vec2 size, int childCount) {
        container = MakeBox("Grid", canvas, {100, 100, size.x, size.y});
        G* grid = container->GetEntity().AddComponent<G>();
        for (int i = 0; i < childCount; ++i)
            children.push_back(MakeBox("Child" + std::to_string(i), container, {0, 0, 1, 1}));
        return grid;
    }

    // Screen rects have y upwards, so the distance down from the top is the difference between the
    // two upper edges. In a container at y 100 with height 200 the top is 300; a child at y 190
    // with height 50 has its top at 240 and gets y 60.
    glm::vec2 CellOf(const engine::RectTransform* child) const {
        const engine::Rect box = container->GetScreenRect();
        const engine::Rect r = child->GetScreenRect();
        return {r.x - box.x, (box.y + box.height) - (r.y + r.height)};
    }

    // Keeps the order in which the children were made and skips inactive ones. An index into the
    // result therefore matches the same index in children as long as none of them is inactive.
    Cells Placed() const {
        Cells out;
        for (const auto* c : children)
            if (c->GetEntity().IsActiveInHierarchy())
                out.push_back(CellOf(c));
        return out;
    }
};

class GridPlacement : public Grid, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridPlacement, PutsEveryChildInItsCell) {
    const GridCase& c = GetParam();
    auto* grid = MakeGrid(c.container, c.children);
    // The corner mirrors positions within the lines in use. From UpperRight with three columns in
    // use, child 0 goes to column 2 at x = 2 * 110 = 220.
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    // Alignment moves the used block as a whole. Five children in two rows use three columns, 320
    // wide; centred in 400 they start at (400 - 320) / 2 = 40, and the short second row starts
    // there too.
    grid->SetChildAlignment(c.alignment);
    grid->SetConstraint(c.constraint);
    // The count is set for flexible grids as well, where it does not limit the columns: with a
    // count of 1 they still get three.
    grid->SetConstraintCount(c.count);
    // Padding shrinks the area the block is aligned in. With 5 left and 15 right, 320 leaves 300,
    // so the 210 wide block pushed right starts at 5 + (300 - 210) = 95.
    grid->SetPadding(c.padding);
    grid->SetCellSize(c.cell);
    grid->SetSpacing(c.spacing);
    driver.Step();
    const Cells placed = Placed();
    // Stops the test on a mismatch, because the loop indexes expected by the size of placed and
    // could run past its end.
    ASSERT_EQ(placed.size(), c.expected.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_NEAR(placed[i].x, c.expected[i].x, 1e-3f) << "child " << i;
        EXPECT_NEAR(placed[i].y, c.expected[i].y, 1e-3f) << "child " << i;
        EXPECT_EQ(children[i]->GetSize(), c.cell) << "child " << i;
    }
}

const engine::Padding kNoPadding{};

// The lambda at the end names each test after its case instead of by a running number. A flexible
// grid fits (320 + 10) / (100 + 10) = 3 columns; the spacing is added to the width because the
// last cell needs no gap after it. Rows work the same way: (200 + 10) / 60 = 3.5, so 3.
INSTANTIATE_TEST_SUITE_P(
    Standard, GridPlacement,
    ::testing::Values(
        // 320 wide holds 3 cells of 100 with 10 between; 200 high holds 3 rows of 50.
        GridCase{"FlexibleFromUpperLeftAlongRows",
                 {320, 200},
                 Corner::UpperLeft,
                 Axis::Horizontal,
                 Alignment::UpperLeft,
                 Constraint::Flexible,
                 1,
                 kNoPadding,
                 5,
                 {{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}}},
        GridCase{"FlexibleFromUpperRight",
                 {320, 200},
                 Corner::UpperRight,
                 Axis::Horizontal,
                 Alignment::UpperLeft,
                 Constraint::Flexible,
                 1,
                 kNoPadding,
                 5,
                 {{220, 0}, {110, 0}, {0, 0}, {220, 60}, {110, 60}}},
        GridCase{"FlexibleFromLowerLeft",
                 {320, 200},
                 Corner::LowerLeft,
                 Axis::Horizontal,
                 Alignment::UpperLeft,
                 Constraint::Flexible,
                 1,
                 kNoPadding,
                 5,
                 {{0, 60}, {110, 60}, {220, 60}, {0, 0}, {110, 0}}},
        GridCase{"FlexibleFromLowerRight",
                 {320, 200},
                 Corner::LowerRight,
                 Axis::Horizontal,
                 Alignment::UpperLeft,
                 Constraint::Flexible,
                 1,
                 kNoPadding,
                 5,
                 {{220, 60}, {110, 60}, {0, 60}, {220, 0}, {110, 0}}},
        // Fewer children than columns: mirrored within the columns in use, not all the grid could hold.
        GridCase{"UpperRightWithFewerChildrenThanColumns",
                 {440, 200},
                 Corner::UpperRight,
                 Axis::Horizontal,
                 Alignment::UpperLeft,
                 Constraint::FixedColumnCount,
                 4,
                 kNoPadding,
                 2,
                 {{110, 0}, {0, 0}}},
        GridCase{"LowerLeftWithOneRowInUse",
                 {320, 200},
                 Corner::LowerLeft,
                 Axis::Horizontal,
                 Alignment::UpperLeft,
                 Constraint::Flexible,
                 1,
                 kNoPadding,
                 2,
                 {{0, 0}, {110, 0}}},
        GridCase{"FlexibleAlongColumns",
                 {320, 200},
                 Corner::UpperLeft,
                 Axis::Vertical,
                 Alignment::UpperLeft,
                 Constraint::Flexible,
                 1,
                 kNoPadding,
                 5,
                 {{0, 0}, {0, 60}, {0, 120}, {110, 0}, {110, 60}}},
        // The used block is 2 x 3 cells (210 x 170): centred in 320 x 200.
        GridCase{"AlongColumnsMiddleCentre",
                 {320, 200},
                 Corner::UpperLeft,
                 Axis::Vertical,
                 Alignment::MiddleCenter,
                 Constraint::Flexible,
                 1,
                 kNoPadding,
                 5,
                 {{55, 15}, {55, 75}, {55, 135}, {165, 15}, {165, 75}}},
        // Padding 5/15 left/right, 10/20 top/bottom; the 210 x 170 block pushed right and down.
        GridCase{"TwoColumnsLowerRightWithPadding",
                 {320, 200},
                 Corner::UpperLeft,
                 Axis::Horizontal,
                 Alignment::LowerRight,
                 Constraint::FixedColumnCount,
                 2,
                 engine::Padding{5, 15, 10, 20},
                 5,
                 {{95, 10}, {205, 10}, {95, 70}, {205, 70}, {95, 130}}},
        GridCase{"TwoRowsUpperCentre",
                 {400, 200},
                 Corner::UpperLeft,
                 Axis::Horizontal,
                 Alignment::UpperCenter,
                 Constraint::FixedRowCount,
                 2,
                 kNoPadding,
                 5,
                 {{40, 0}, {150, 0}, {260, 0}, {40, 60}, {150, 60}}},
        GridCase{"TwoRowsAlongColumnsFromLowerLeftMiddleRight",
                 {400, 200},
                 Corner::LowerLeft,
                 Axis::Vertical,
                 Alignment::MiddleRight,
                 Constraint::FixedRowCount,
                 2,
                 kNoPadding,
                 3,
                 {{190, 105}, {190, 45}, {300, 105}}},
        GridCase{"SingleChildLowerCentre",
                 {320, 200},
                 Corner::UpperLeft,
                 Axis::Horizontal,
                 Alignment::LowerCenter,
                 Constraint::FixedColumnCount,
                 3,
                 kNoPadding,
                 1,
                 {{110, 150}}},
        // Seven columns, ten children: the second row starts under the first, as a standard grid does.
        GridCase{"SevenColumnsTenChildrenMiddleCentre",
                 {1000, 400},
                 Corner::UpperLeft,
                 Axis::Horizontal,
                 Alignment::MiddleCenter,
                 Constraint::FixedColumnCount,
                 7,
                 kNoPadding,
                 10,
                 {{120, 95},
                  {230, 95},
                  {340, 95},
                  {450, 95},
                  {560, 95},
                  {670, 95},
                  {780, 95},
                  {120, 205},
                  {230, 205},
                  {340, 205}},
                 {100, 100}},
        // More children than rows fit: the grid runs on below its rect.
        GridCase{"FlexibleOverflowsDownwards",
                 {320, 200},
                 Corner::UpperLeft,
                 Axis::Horizontal,
                 Alignment::UpperLeft,
                 Constraint::Flexible,
                 1,
                 kNoPadding,
                 10,
                 {{0, 0},
                  {110, 0},
                  {220, 0},
                  {0, 60},
                  {110, 60},
                  {220, 60},
                  {0, 120},
                  {110, 120},
                  {220, 120},
                  {0, 180}}},
        // Cells without width: unbounded columns, no division by zero.
        GridCase{"ZeroWidthCellsFormOneRow",
                 {320, 200},
                 Corner::UpperLeft,
                 Axis::Horizontal,
                 Alignment::UpperLeft,
                 Constraint::Flexible,
                 1,
                 kNoPadding,
                 3,
                 {{0, 0}, {0, 0}, {0, 0}},
                 {0, 50},
                 {0, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Grid, WithoutChildrenNothingIsPlaced) {
    auto* grid = MakeGrid({320, 200}, 0);
    grid->SetConstraint(Constraint::FixedColumnCount);
    driver.Step();
    EXPECT_TRUE(grid->GetRectChildren().empty());
}

struct SizeCase {
    const char* name;
    Constraint constraint;
    int count;
    int children;
    glm::vec2 min, preferred;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class GridSizes : public Grid, public ::testing::WithParamInterface<SizeCase> {};

// Three columns take 3 * 100 + 2 * 10 = 320, plus 20 of padding = 340. Seven children then need
// three rows: 3 * 50 + 2 * 10 = 170, plus 30 of padding = 200.
TEST_P(GridSizes, ReportsWhatItsChildrenNeed) {
    const SizeCase& c = GetParam();
    // The flexible case takes its height from this width: (340 - 20 + 10) / 110 = 3 columns, so
    // nine children need three rows. A box with room for two columns would need five.
    auto* grid = MakeGrid({340, 500}, c.children);
    grid->SetConstraint(c.constraint);
    grid->SetConstraintCount(c.count);
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 10});
    grid->SetPadding({5, 15, 10, 20});
    driver.Step();
    EXPECT_FLOAT_EQ(grid->GetMinSize(0), c.min.x);
    EXPECT_FLOAT_EQ(grid->GetMinSize(1), c.min.y);
    EXPECT_FLOAT_EQ(grid->GetPreferredSize(0), c.preferred.x);
    EXPECT_FLOAT_EQ(grid->GetPreferredSize(1), c.preferred.y);
    EXPECT_FLOAT_EQ(grid->GetFlexibleSize(0), -1.0f);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(*container, 1), c.preferred.y);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GridSizes,
    ::testing::Values(
        SizeCase{"ThreeColumnsSevenChildren", Constraint::FixedColumnCount, 3, 7, {340, 200}, {340, 200}},
        SizeCase{
            "ThreeColumnsSixChildrenNeedTwoRows", Constraint::FixedColumnCount, 3, 6, {340, 140}, {340, 140}},
        SizeCase{"TwoRowsFiveChildren", Constraint::FixedRowCount, 2, 5, {340, 140}, {340, 140}},
        // Flexible: one column at least, a square preferred; rows from the current width.
        SizeCase{"FlexibleNineChildren", Constraint::Flexible, 1, 9, {120, 200}, {340, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

// The box starts far too small, and one step has to both resize it and place the cells in it.
// Seven children in three columns need three rows: 3 * 100 + 2 * 10 = 320 by 3 * 50 + 2 * 10 =
// 170.
TEST_F(Grid, ContentSizeFitterSizesTheContainerToTheGrid) {
    auto* grid = MakeGrid({10, 10}, 7);
    grid->SetConstraint(Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 10});
    auto* fit = container->GetEntity().AddComponent<engine::ContentSizeFitter>();
    fit->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fit->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    driver.Step();
    EXPECT_EQ(container->GetSize(), glm::vec2(320, 170));
    EXPECT_EQ(CellOf(children[6]), glm::vec2(0, 120)); // placed within the fitted size
}

// A grid that aligns a partial last line on its own, the way a row-centring grid does.
class LastLineAligned : public engine::GridLayoutGroup {
protected:
    // Cells before the last line keep the grid's startOffset; those in the last line get an offset
    // worked out for that line alone. With ten children and seven per line, indices 0 to 6 keep it
    // and 7 to 9 do not. cellsPerMainAxis must not be zero, since the child count is divided by
    // it.
    glm::vec2 GetBlockOffset(int index, const GridCounts& c) const override {
        const int m = c.cellsPerMainAxis;
        const int rest = c.childCount % m;
        // A remainder of 0 means the last line is full: 14 children at seven per line give last =
        // 7, not 0.
        const int last = rest > 0 ? rest : m;
        if (index < c.childCount - last)
            return c.startOffset;
        // Start from the common offset so that the cross axis stays as it was and the line keeps
        // its distance to the one before it.
        glm::vec2 offset = c.startOffset;
        const auto n = static_cast<float>(last);
        // Along the main axis n cells have n - 1 gaps between them, and GetStartOffset aligns that
        // length: three cells of 100 take 320. In a vertical grid the last line is a column, so y
        // moves instead.
        if (GetStartAxis() == Axis::Horizontal)
            offset.x = GetStartOffset(0, n * GetCellSize().x + (n - 1) * GetSpacing().x);
        else
            offset.y = GetStartOffset(1, n * GetCellSize().y + (n - 1) * GetSpacing().y);
        return offset;
    }
};

// Same settings as the SevenColumnsTenChildrenMiddleCentre case, where child 7 stands at x 120
// under child 0; here the override moves it to 340 and leaves the first row alone.
TEST_F(Grid, SubclassCanPlaceThePartialLastLineOnItsOwn) {
    auto* grid = MakeGrid<LastLineAligned>({1000, 400}, 10);
    grid->SetConstraint(Constraint::FixedColumnCount);
    grid->SetConstraintCount(7);
    grid->SetChildAlignment(Alignment::MiddleCenter);
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    driver.Step();
    const Cells placed = Placed();
    EXPECT_EQ(placed[0], glm::vec2(120, 95));
    EXPECT_EQ(placed[6], glm::vec2(780, 95));
    // Three cells take 320: centred in 1000 they start at 340.
    EXPECT_EQ(placed[7], glm::vec2(340, 205));
    EXPECT_EQ(placed[8], glm::vec2(450, 205));
    EXPECT_EQ(placed[9], glm::vec2(560, 205));
}

// With y upwards, (0, 1) for both anchors is the parent's upper-left corner; equal anchors keep
// the child's size independent of the parent's.
TEST_F(Grid, PlacedChildrenAreMarkedDrivenAndAnchoredUpperLeft) {
    auto* grid = MakeGrid({320, 200}, 1);
    (void)grid;
    driver.Step();
    EXPECT_EQ(children[0]->anchorMin, glm::vec2(0, 1));
    EXPECT_EQ(children[0]->anchorMax, glm::vec2(0, 1));
    // Masked before comparing, so all the anchor bits must be set but the grid may drive other
    // properties too.
    EXPECT_EQ(children[0]->GetDriven() & engine::RectTransform::DrivenAnchors,
              engine::RectTransform::DrivenAnchors);
}

TEST_F(Grid, ChildPivotDoesNotMoveItsCell) {
    auto* grid = MakeGrid({320, 200}, 2);
    children[1]->pivot = {1.0f, 0.0f};
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 10});
    driver.Step();
    EXPECT_EQ(CellOf(children[1]), glm::vec2(110, 0));
    // The pivot's place from the upper-left anchor: 110 + 100 = 210 across, and 50 below the top,
    // negative because y points up.
    EXPECT_EQ(children[1]->anchoredPosition, glm::vec2(210, -50));
}

} // namespace
