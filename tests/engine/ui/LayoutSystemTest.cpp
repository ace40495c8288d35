// When layout runs, in which order, and what makes a container dirty.
#include "UiFixture.h"

#include "engine/core/LogCapture.h"

#include <stdexcept>

namespace {

using uitest::Journal;
using uitest::UiTest;

// A layout group that notes its steps.
class Recording : public engine::LayoutGroup {
public:
    // The journal is borrowed by pointer, so it must outlive the component. Here it belongs to the
    // fixture.
    explicit Recording(Journal& j) : journal_(&j) {}
    // This override calls the base class before it notes its step. The other three overrides do
    // nothing but write to the journal, so a Recording reports the order of the passes without
    // placing its children.
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        Note("calcH");
    }
    void CalculateLayoutInputVertical() override { Note("calcV"); }
    void SetLayoutHorizontal() override { Note("setH"); }
    void SetLayoutVertical() override { Note("setV"); }

private:
    // Entries read like "Inner.calcH", so one journal shared by several containers still shows
    // whose step ran when.
    void Note(const char* step) { journal_->push_back(GetEntity().GetName() + "." + step); }
    Journal* journal_;
};

// A and B are siblings, and Inner is a layout group inside A. That gives both nesting and
// neighbours in one frame.
TEST_F(UiTest, EveryHorizontalStepOfTheFrameRunsBeforeAnyVerticalOne) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::RectTransform* a = MakeBox("A", canvas, {0, 0, 100, 100});
    a->GetEntity().AddComponent<Recording>(journal);
    engine::RectTransform* inner = MakeBox("Inner", a, {0, 0, 50, 50});
    inner->GetEntity().AddComponent<Recording>(journal);
    engine::RectTransform* b = MakeBox("B", canvas, {0, 0, 100, 100});
    b->GetEntity().AddComponent<Recording>(journal);
    EXPECT_TRUE(world.GetService<engine::LayoutSystem>().IsQueued(*a));
    EXPECT_FALSE(world.GetService<engine::LayoutSystem>().IsQueued(*inner)); // rebuilt with A
    driver.Step();
    // Within one axis the calc steps climb from child to parent, since a container's wanted size
    // can depend on its children, and the set steps go back down, since a child is placed inside a
    // size its parent already has. A finishes its horizontal steps before B starts, but no
    // vertical step begins until B is through too.
    EXPECT_EQ(Take(), (Journal{"Inner.calcH", "A.calcH", "A.setH", "Inner.setH", "B.calcH",
                               "B.setH", // sizes: children first
                               "Inner.calcV", "A.calcV", "A.setV", "Inner.setV", "B.calcV", "B.setV"}));
    // Take() empties the journal, so after this second frame it would hold new entries if a
    // container had been left queued.
    driver.Step();
    EXPECT_EQ(Take(), Journal{}); // nothing dirty, nothing runs
}

TEST_F(UiTest, LayoutRunsAfterUpdateAndBeforeRender) {
    // A service that marks the render phase in the same journal, which lets layout steps and
    // rendering be compared by position.
    struct RenderProbe final : engine::WorldService {
        explicit RenderProbe(engine::World& w) : WorldService(w) {
            w.Subscribe(engine::FramePhase::Render, this);
        }
        void RunPhase(engine::FramePhase) override {
            // The service is built by GetService with the world alone, so the journal pointer is
            // null until the test sets it.
            if (journal)
                journal->push_back("render");
        }
        Journal* journal = nullptr;
    };
    // Shows its target from OnUpdate. The IsActiveSelf check makes it act once and then stay
    // quiet, and the null check covers the time before a target is assigned.
    struct Shower : engine::Component {
        engine::Entity* target = nullptr;
        Journal* journal = nullptr;
        void OnUpdate() override {
            if (target && !target->IsActiveSelf()) {
                journal->push_back("update shows a child");
                target->SetActive(true);
            }
        }
    };
    world.GetService<RenderProbe>().journal = &journal;
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::RectTransform* box = MakeBox("Box", canvas, {0, 0, 100, 100});
    box->GetEntity().AddComponent<Recording>(journal);
    engine::RectTransform* child = MakeBox("Child", box, {0, 0, 10, 10});
    child->GetEntity().SetActive(false);
    // The first frame lays the box out with the child hidden. Its entries are thrown away so that
    // the next Take() holds just the frame in which the child appears.
    driver.Step();
    Take();
    auto* shower = canvas->GetEntity().AddComponent<Shower>();
    shower->target = &child->GetEntity();
    shower->journal = &journal;
    driver.Step(); // the shower starts
    // The child shown during update makes Box lay out in the same frame, ahead of "render", so it
    // is not drawn for a frame at an outdated place.
    EXPECT_EQ(Take(),
              (Journal{"update shows a child", "Box.calcH", "Box.setH", "Box.calcV", "Box.setV", "render"}));
}

// A one-row grid of three cells that exactly fills its container: 3 * 100 + 2 * 10 = 320. The
// member initialisers depend on each other, so canvas, container and grid must stay declared in
// this order.
struct Dirty : UiTest {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::RectTransform* container = MakeBox("Grid", canvas, {0, 0, 320, 100});
    engine::GridLayoutGroup* grid = container->GetEntity().AddComponent<engine::GridLayoutGroup>();
    std::vector<engine::RectTransform*> children;
    Dirty() {
        grid->SetCellSize({100, 100});
        grid->SetSpacing({10, 0});
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
        grid->SetConstraintCount(1);
        for (int i = 0; i < 3; ++i)
            children.push_back(MakeBox("C" + std::to_string(i), container, {0, 0, 1, 1}));
        // Lays the grid out once, so each test starts with settled positions and has to make the
        // grid dirty itself.
        driver.Step();
    }
    float X(int i) const { return children[static_cast<std::size_t>(i)]->GetScreenRect().x; }
};

// Hiding C0 closes the gap: C1 takes the first cell at 0 and C2 the second at 110. Showing it
// again restores the old order, because cells follow the order of siblings.
TEST_F(Dirty, InactiveChildrenTakeNoPart) {
    EXPECT_EQ((std::vector<float>{X(0), X(1), X(2)}), (std::vector<float>{0, 110, 220}));
    children[0]->GetEntity().SetActive(false);
    driver.Step();
    EXPECT_EQ(X(1), 0.0f);
    EXPECT_EQ(X(2), 110.0f);
    children[0]->GetEntity().SetActive(true);
    driver.Step();
    EXPECT_EQ((std::vector<float>{X(0), X(1), X(2)}), (std::vector<float>{0, 110, 220}));
}

TEST_F(Dirty, ASettingChangeRebuildsInTheNextLayoutPhase) {
    grid->SetChildAlignment(engine::Alignment::UpperRight);
    EXPECT_TRUE(world.GetService<engine::LayoutSystem>().IsQueued(*container));
    EXPECT_EQ(X(0), 0.0f); // not yet
    driver.Step();
    EXPECT_FALSE(world.GetService<engine::LayoutSystem>().IsQueued(*container));
    EXPECT_EQ(X(0), 0.0f); // 320 - 320 of cells: no surplus to move by
    // The size is written straight into the field, not through a setter of the grid. The new width
    // leaves 420 - 320 = 100 units over, and the UpperRight alignment puts them all before the
    // first cell.
    container->sizeDelta.x = 420.0f;
    driver.Step();
    EXPECT_EQ(X(0), 100.0f); // resized: found and laid out again
}

TEST_F(Dirty, ChildrenMovedInOrAroundRebuildTheGrid) {
    engine::RectTransform* stray = MakeBox("Stray", canvas, {500, 500, 1, 1});
    driver.Step();
    stray->GetEntity().SetParent(&container->GetEntity()); // no hook runs for a new parent
    driver.Step();
    // The stray becomes the fourth child, so its cell starts at 3 * (100 + 10) = 330. That lies
    // outside the 320 wide container, because a single fixed row goes on instead of wrapping.
    EXPECT_EQ(stray->GetScreenRect().x, 330.0f);
    stray->GetEntity().SetSiblingIndex(0);
    driver.Step();
    EXPECT_EQ(stray->GetScreenRect().x, 0.0f);
    EXPECT_EQ(X(0), 110.0f);
}

// While the grid is off, hiding C0 leaves C1 in its old cell at 110. Turning the grid on again is
// enough to make it lay out, and C1 then moves up to 0.
TEST_F(Dirty, DisabledGridLeavesItsChildrenWhereTheyAre) {
    grid->SetEnabled(false);
    children[0]->GetEntity().SetActive(false);
    driver.Step();
    EXPECT_EQ(X(1), 110.0f);
    grid->SetEnabled(true);
    driver.Step();
    EXPECT_EQ(X(1), 0.0f);
}

// Fails in the vertical set step, after the inherited grid steps before it have run.
class Faulty : public engine::GridLayoutGroup {
public:
    void SetLayoutVertical() override { throw std::runtime_error("bad cell"); }
};

TEST_F(UiTest, LayoutStepThatThrowsIsLoggedAndOtherContainersStillLayOut) {
    engine::LogCapture log;
    engine::Canvas* canvas = MakeCanvas("Canvas");
    MakeBox("Faulty", canvas, {0, 0, 100, 100})->GetEntity().AddComponent<Faulty>();
    // Good comes after Faulty under the canvas, so an exception that escaped the faulty
    // container's step could keep this one from being laid out.
    engine::RectTransform* good = MakeBox("Good", canvas, {0, 0, 300, 100});
    auto* grid = good->GetEntity().AddComponent<engine::GridLayoutGroup>();
    grid->SetChildAlignment(engine::Alignment::UpperRight);
    engine::RectTransform* child = MakeBox("Child", good, {0, 0, 1, 1});
    driver.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad cell"));
    // The cell size is left at its default, which this expects to be 100 x 100. Aligned to the
    // right of a 300 wide container, the cell starts at 300 - 100 = 200.
    EXPECT_EQ(child->GetScreenRect(), (engine::Rect{200, 0, 100, 100}));
}

} // namespace
