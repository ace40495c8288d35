// The row-centred grid: a partial last line aligned on its own (offset and, from a right or lower
// start corner, mirrored within its own length), everything else exactly as the standard grid.
#include "src/quiz/layout/CentredGridLayout.h"
#include "engine/ui/UiFixture.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Corner = engine::GridLayoutGroup::Corner;
using Axis = engine::GridLayoutGroup::Axis;
using Constraint = engine::GridLayoutGroup::Constraint;
using engine::Alignment;
using Cells = std::vector<glm::vec2>;

// Checks the row-centred grid in two ways: against a table of worked positions, and against the
// standard grid for many combinations of corner, axis, alignment and child count. The helpers
// build a container with equal cells, set its options and, after the driver has stepped once to
// run the layout, read the cells back relative to the container. Both kinds of grid are handled
// through the standard grid's type, so the same helpers serve them. Positions are compared with a
// small tolerance.
struct GridCase {
    const char* name;
    // The corner where the first child goes. From a right corner children run leftwards: in a
    // centred row of two in 400 the first stands at 205 and the second at 95.
    Corner corner;
    Axis axis;
    Alignment alignment;
    Constraint constraint;
    // Cells per line under a fixed constraint. The flexible case passes 1 and still gets three
    // columns: three cells take 320 of the 400, and a fourth would need 430.
    int count;
    int children;
    Cells expected; // each child's upper-left corner from the container's, y downwards
    // Seven columns take 760, so the letter panel case widens its container to 800 and starts at
    // 20.
    glm::vec2 container{400, 300};
    // Left, right, top and bottom. With 10, 30, 20, 40 the width left is 360: a row of three
    // starts at 10 + 40 / 2 = 30 and a lone cell at 10 + 260 / 2 = 140. Aligned to the bottom, two
    // rows start at 300 - 40 - 110 = 150.
    engine::Padding padding{};
};
// GoogleTest finds this function by the parameter's type and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

struct Grids : uitest::UiTest {
    engine::Canvas* canvas = MakeCanvas("Canvas");

    // Plain pointers into the scene, which owns the objects; they must not be used after the
    // container has been destroyed.
    struct Built {
        engine::RectTransform* container;
        engine::GridLayoutGroup* grid;
        std::vector<engine::RectTransform*> children;
    };

    // Cells of 100 x 50, 10 apart, in a container whose lower-left corner is at `at`.
    template <class G> Built Make(const std::string& name, glm::vec2 at, glm::vec2 size, int children) {
        // The grid pointer starts as null and is filled in by the next line, because the component
        // can only be added once its container exists.
        Built b{MakeBox(name, canvas, {at.x, at.y, size.x, size.y}), nullptr, {}};
        b.grid = b.container->GetEntity().AddComponent<G>();
        b.grid->SetCellSize({100.0f, 50.0f});
        b.grid->SetSpacing({10.0f, 10.0f});
        // The children start as 1 x 1 boxes at the container's corner. The layout gives them their
        // size and place, so these numbers do not reach the results.
        for (int i = 0; i < children; ++i)
            b.children.push_back(MakeBox(name + "Cell" + std::to_string(i), b.container, {0, 0, 1, 1}));
        return b;
    }

    // Sets every option that the cases vary, so nothing depends on a grid's defaults. The change
    // shows in the children's rectangles after the next driver step.
    static void Configure(engine::GridLayoutGroup& g, Corner corner, Axis axis, Alignment alignment,
                          Constraint constraint, int count, engine::Padding padding = {}) {
        g.SetStartCorner(corner);
        g.SetStartAxis(axis);
        g.SetChildAlignment(alignment);
        g.SetConstraint(constraint);
        g.SetConstraintCount(count);
        g.SetPadding(padding);
    }

    // Turns screen rectangles, whose y runs upwards, into offsets from the container's upper-left
    // corner with y downwards. A container at y 100 and 300 high has its top at 400; a cell at y
    // 255 and 50 high has its top at 305, which gives 95.
    static Cells Placed(const Built& b) {
        const engine::Rect box = b.container->GetScreenRect();
        Cells out;
        for (const auto* c : b.children) {
            const engine::Rect r = c->GetScreenRect();
            out.push_back({r.x - box.x, (box.y + box.height) - (r.y + r.height)});
        }
        return out;
    }
};

class CentredGridPlacement : public Grids, public ::testing::WithParamInterface<GridCase> {};

// Runs once per row of the table. In the vertical case with seven children, a column of three is
// 50 * 3 + 10 * 2 = 170 high and starts at (300 - 170) / 2 = 65, while the last column holds one
// cell and starts at (300 - 50) / 2 = 125.
TEST_P(CentredGridPlacement, PutsEveryChildInItsCell) {
    const GridCase& c = GetParam();
    // The container stands away from the screen's origin, so a mix-up of screen and container
    // coordinates would shift the results by 100.
    Built b = Make<Quillon::CentredGridLayout>("Grid", {100, 100}, c.container, c.children);
    Configure(*b.grid, c.corner, c.axis, c.alignment, c.constraint, c.count, c.padding);
    driver.Step();
    const Cells placed = Placed(b);
    // Stops here on a different count, as the loop below reads both lists with the same index.
    ASSERT_EQ(placed.size(), c.expected.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_NEAR(placed[i].x, c.expected[i].x, 1e-3f) << "child " << i;
        EXPECT_NEAR(placed[i].y, c.expected[i].y, 1e-3f) << "child " << i;
    }
}

// Container 400 x 300 unless said; with three columns a full row is 320 wide (40 free on each side
// when centred), two rows are 110 high (95 above when middle-aligned), a row of two 210 wide.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, CentredGridPlacement,
    ::testing::Values(
        GridCase{"Columns3_5_Centred_RowOfTwoCentredUnderThree", Corner::UpperLeft, Axis::Horizontal,
                 Alignment::MiddleCenter, Constraint::FixedColumnCount, 3, 5,
                 {{40, 95}, {150, 95}, {260, 95}, {95, 155}, {205, 155}}},
        GridCase{"Columns3_5_UpperLeft_AsTheStandardGrid", Corner::UpperLeft, Axis::Horizontal, Alignment::UpperLeft,
                 Constraint::FixedColumnCount, 3, 5, {{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}}},
        GridCase{"Columns3_6_FullRows", Corner::UpperLeft, Axis::Horizontal, Alignment::MiddleCenter,
                 Constraint::FixedColumnCount, 3, 6,
                 {{40, 95}, {150, 95}, {260, 95}, {40, 155}, {150, 155}, {260, 155}}},
        GridCase{"Columns3_2_SingleShortRow", Corner::UpperLeft, Axis::Horizontal, Alignment::MiddleCenter,
                 Constraint::FixedColumnCount, 3, 2, {{95, 125}, {205, 125}}},
        GridCase{"Columns3_5_UpperRightStart_LastRowMirroredWithinItself", Corner::UpperRight, Axis::Horizontal,
                 Alignment::MiddleCenter, Constraint::FixedColumnCount, 3, 5,
                 {{260, 95}, {150, 95}, {40, 95}, {205, 155}, {95, 155}}},
        GridCase{"Columns3_5_LowerLeftStart_LastRowOnTop", Corner::LowerLeft, Axis::Horizontal,
                 Alignment::MiddleCenter, Constraint::FixedColumnCount, 3, 5,
                 {{40, 155}, {150, 155}, {260, 155}, {95, 95}, {205, 95}}},
        GridCase{"Columns3_5_LowerRightStart_LowerRightAligned", Corner::LowerRight, Axis::Horizontal,
                 Alignment::LowerRight, Constraint::FixedColumnCount, 3, 5,
                 {{300, 250}, {190, 250}, {80, 250}, {300, 190}, {190, 190}}},
        GridCase{"Rows3_7_Vertical_LastColumnCentredVertically", Corner::UpperLeft, Axis::Vertical,
                 Alignment::MiddleCenter, Constraint::FixedRowCount, 3, 7,
                 {{40, 65}, {40, 125}, {40, 185}, {150, 65}, {150, 125}, {150, 185}, {260, 125}}},
        GridCase{"Rows3_5_Vertical_LowerLeftStart_LastColumnMirroredWithinItself", Corner::LowerLeft,
                 Axis::Vertical, Alignment::MiddleCenter, Constraint::FixedRowCount, 3, 5,
                 {{95, 185}, {95, 125}, {95, 65}, {205, 155}, {205, 95}}},
        GridCase{"Rows3_5_Vertical_UpperRightStart_ColumnsMirrored", Corner::UpperRight, Axis::Vertical,
                 Alignment::MiddleCenter, Constraint::FixedRowCount, 3, 5,
                 {{205, 65}, {205, 125}, {205, 185}, {95, 95}, {95, 155}}},
        GridCase{"Columns3_4_Padding_LowerCenter", Corner::UpperLeft, Axis::Horizontal, Alignment::LowerCenter,
                 Constraint::FixedColumnCount, 3, 4, {{30, 150}, {140, 150}, {250, 150}, {140, 210}},
                 {400, 300}, engine::Padding{10, 30, 20, 40}},
        GridCase{"Flexible_5_ThreeFitAcross", Corner::UpperLeft, Axis::Horizontal, Alignment::MiddleCenter,
                 Constraint::Flexible, 1, 5, {{40, 95}, {150, 95}, {260, 95}, {95, 155}, {205, 155}}},
        GridCase{"Columns7_10_LetterPanelRows", Corner::UpperLeft, Axis::Horizontal, Alignment::MiddleCenter,
                 Constraint::FixedColumnCount, 7, 10,
                 {{20, 95}, {130, 95}, {240, 95}, {350, 95}, {460, 95}, {570, 95}, {680, 95},
                  {240, 155}, {350, 155}, {460, 155}},
                 {800, 300}},
        GridCase{"NoChildren", Corner::UpperRight, Axis::Horizontal, Alignment::MiddleCenter,
                 Constraint::FixedColumnCount, 3, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Every start corner, axis and alignment, with one to ten children in lines of four: the cells
// stay inside the container without overlapping, every line but a partial last one is where the
// standard grid puts it, and with no partial last line the whole grid is.
TEST_F(Grids, AgreesWithTheStandardGridExceptOnAPartialLastLineWhichStaysInside) {
    // Four cells and their gaps take 430 across or 230 down, and ten children make at most three
    // lines of four, so the check that cells stay inside holds for either axis.
    const glm::vec2 size{500, 500}; // four cells of either size fit on both axes
    for (int corner = 0; corner < 4; ++corner)
        for (int axis = 0; axis < 2; ++axis)
            for (int alignment = 0; alignment < 9; ++alignment)
                for (int n = 1; n <= 10; ++n) {
                    // For example c1a0al4n6 for corner 1, axis 0, alignment 4 and six children.
                    // The trace adds it to each failure inside the loops, where the line alone
                    // would not tell the combination.
                    const std::string name = "c" + std::to_string(corner) + "a" + std::to_string(axis) +
                                             "al" + std::to_string(alignment) + "n" + std::to_string(n);
                    SCOPED_TRACE(name);
                    Built centred = Make<Quillon::CentredGridLayout>(name + "C", {0, 0}, size, n);
                    // Placed beside the first container; since positions are read relative to
                    // their own container, the two lists can be compared directly.
                    Built standard = Make<engine::GridLayoutGroup>(name + "S", {540, 0}, size, n);
                    // The fixed count has to follow the start axis: rows are filled with four
                    // columns, columns with four rows. In both cases a line is four children long.
                    const Constraint constraint =
                        axis == 0 ? Constraint::FixedColumnCount : Constraint::FixedRowCount;
                    for (Built* b : {&centred, &standard})
                        Configure(*b->grid, static_cast<Corner>(corner), static_cast<Axis>(axis),
                                  static_cast<Alignment>(alignment), constraint, 4);
                    driver.Step();
                    const Cells a = Placed(centred);
                    const Cells s = Placed(standard);
                    // Six children leave 2 in the last line, eight leave a full 4.
                    const int lastLine = n % 4 == 0 ? 4 : n % 4;
                    // A short line counts as partial only when a full one comes before it. With
                    // three children the single short line is the whole grid, and both grids must
                    // agree on it.
                    const bool partial = n > 4 && n % 4 != 0;
                    for (int i = 0; i < n; ++i) {
                        const glm::vec2 cell = a[static_cast<std::size_t>(i)];
                        EXPECT_GE(cell.x, -1e-3f) << i;
                        EXPECT_GE(cell.y, -1e-3f) << i;
                        EXPECT_LE(cell.x + 100.0f, size.x + 1e-3f) << i;
                        EXPECT_LE(cell.y + 50.0f, size.y + 1e-3f) << i;
                        // Compares with the earlier children only, so each pair is looked at once.
                        // Two cells are apart if their corners differ by a full cell width or a
                        // full cell height; one of the two is enough.
                        for (int j = 0; j < i; ++j) {
                            const glm::vec2 other = a[static_cast<std::size_t>(j)];
                            EXPECT_TRUE(std::abs(cell.x - other.x) >= 100.0f ||
                                        std::abs(cell.y - other.y) >= 50.0f)
                                << i << " overlaps " << j;
                        }
                        // With ten children the first eight are compared and the last two left
                        // out; with eight, all are.
                        if (!partial || i < n - lastLine) {
                            EXPECT_NEAR(cell.x, s[static_cast<std::size_t>(i)].x, 1e-3f) << i;
                            EXPECT_NEAR(cell.y, s[static_cast<std::size_t>(i)].y, 1e-3f) << i;
                        }
                    }
                    // The loops run through 720 combinations with two containers each; removing
                    // them here keeps the canvas from filling up and each driver step from laying
                    // out all the earlier ones.
                    for (Built* b : {&centred, &standard})
                        scene->Destroy(&b->container->GetEntity());
                }
}

// Along the start axis the partial last line is the standard placement of a grid of its own
// length: same alignment, same start corner, at the last line's place across.
TEST_F(Grids, PartialLastLineIsPlacedAsAGridOfItsOwn) {
    for (int corner = 0; corner < 4; ++corner)
        for (int alignment = 0; alignment < 9; ++alignment) {
            SCOPED_TRACE("corner " + std::to_string(corner) + " alignment " + std::to_string(alignment));
            Built centred = Make<Quillon::CentredGridLayout>("C", {0, 0}, {500, 300}, 6); // rows of 4 and 2
            // Two children under the same limit of four columns: the standard grid then aligns a
            // row of two on its own length, which is what the other grid's last row must match.
            Built alone = Make<engine::GridLayoutGroup>("S", {540, 0}, {500, 300}, 2);
            Configure(*centred.grid, static_cast<Corner>(corner), Axis::Horizontal,
                      static_cast<Alignment>(alignment), Constraint::FixedColumnCount, 4);
            Configure(*alone.grid, static_cast<Corner>(corner), Axis::Horizontal,
                      static_cast<Alignment>(alignment), Constraint::FixedColumnCount, 4);
            driver.Step();
            const Cells a = Placed(centred);
            const Cells s = Placed(alone);
            // Only x is compared, because this row is the second line in one grid and the first in
            // the other, so their heights differ. When centred, two cells take 210 of the 500 and
            // stand at 145 and 255.
            EXPECT_NEAR(a[4].x, s[0].x, 1e-3f);
            EXPECT_NEAR(a[5].x, s[1].x, 1e-3f);
            scene->Destroy(&centred.container->GetEntity());
            scene->Destroy(&alone.container->GetEntity());
        }
}

TEST_F(Grids, HiddenChildrenTakeNoPartAndTheRestIsPlacedAgain) {
    Built b = Make<Quillon::CentredGridLayout>("Grid", {100, 100}, {800, 300}, 10);
    Configure(*b.grid, Corner::UpperLeft, Axis::Horizontal, Alignment::MiddleCenter,
              Constraint::FixedColumnCount, 7);
    driver.Step();
    // Hides the last two of the first row and the whole second row, so the five left form a single
    // short row.
    for (int i = 5; i < 10; ++i)
        b.children[static_cast<std::size_t>(i)]->GetEntity().SetActive(false);
    // The positions are read after another step, which lays out the remaining children afresh.
    driver.Step();
    const Cells placed = Placed(b);
    // One row of five, centred in 800: 540 wide, from 130; one row high, 50, from 125.
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(placed[static_cast<std::size_t>(i)].x, 130.0f + 110.0f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(placed[static_cast<std::size_t>(i)].y, 125.0f, 1e-3f);
    }
}

// Centring the last line moves cells but must not change the size that the grid asks of a parent
// layout. Both grids are measured with the same ten children in rows of seven.
TEST_F(Grids, SizesAreThoseOfTheStandardGrid) {
    Built centred = Make<Quillon::CentredGridLayout>("C", {0, 0}, {800, 300}, 10);
    Built standard = Make<engine::GridLayoutGroup>("S", {0, 400}, {800, 300}, 10);
    for (Built* b : {&centred, &standard})
        Configure(*b->grid, Corner::UpperLeft, Axis::Horizontal, Alignment::MiddleCenter,
                  Constraint::FixedColumnCount, 7);
    driver.Step();
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_FLOAT_EQ(centred.grid->GetMinSize(axis), standard.grid->GetMinSize(axis));
        EXPECT_FLOAT_EQ(centred.grid->GetPreferredSize(axis), standard.grid->GetPreferredSize(axis));
    }
    // Seven cells and six gaps: 700 + 60 = 760. The short second row does not count towards the
    // width.
    EXPECT_FLOAT_EQ(centred.grid->GetPreferredSize(0), 760.0f);
    // Two rows and one gap: 100 + 10 = 110.
    EXPECT_FLOAT_EQ(centred.grid->GetPreferredSize(1), 110.0f);
}

} // namespace
