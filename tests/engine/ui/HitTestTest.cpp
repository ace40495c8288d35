// Which graphic a pointer hits: the front-most one that pointer events may reach.
#include "UiFixture.h"

#include <ostream>

#include <functional>

namespace {

using uitest::UiTest;

// Two overlapping images, "Back" and "Front", in the middle of the screen; each case changes one
// thing and names which of them the point (540, 960) hits.
struct HitCase {
    const char* name;
    std::function<void(UiTest&)> arrange;
    const char* expected;
};
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class FrontMost : public UiTest, public ::testing::WithParamInterface<HitCase> {};

// An expected "Back" shows two things at once: the front image was passed over, and the hit went
// on to what lies behind it rather than being lost, for which HitAt would give "-".
TEST_P(FrontMost, TakesTheHit) {
    GetParam().arrange(*this);
    EXPECT_EQ(HitAt({540, 960}), GetParam().expected);
}

// Both images cover 440 to 640 by 860 to 1060, with (540, 960) in the middle. The names follow
// creation order, not the outcome: with orders 2 and 1 it is Back that is hit. The front image is
// returned so that a case can switch off one thing about it.
engine::Image* TwoCanvases(UiTest& t, int backOrder, int frontOrder) {
    engine::Canvas* back = t.MakeCanvas("BackCanvas", backOrder);
    engine::Canvas* front = t.MakeCanvas("FrontCanvas", frontOrder);
    t.MakeImage("Back", back, {440, 860, 200, 200});
    return t.MakeImage("Front", front, {440, 860, 200, 200});
}

// Left as it is, this scene hits Front, so a case that changes the returned image and expects Back
// shows the effect of that change alone.
engine::Image* Siblings(UiTest& t) {
    engine::Canvas* canvas = t.MakeCanvas("Canvas");
    t.MakeImage("Back", canvas, {440, 860, 200, 200});
    return t.MakeImage("Front", canvas, {440, 860, 200, 200});
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FrontMost,
    ::testing::Values(
        HitCase{"LaterSiblingIsInFront", [](UiTest& t) { Siblings(t); }, "Front"},
        HitCase{"ChildIsInFrontOfItsParent",
                [](UiTest& t) {
                    engine::Canvas* c = t.MakeCanvas("Canvas");
                    engine::Image* parent = t.MakeImage("Back", c, {440, 860, 200, 200});
                    // The rect is relative to the parent, so (0, 0) with the parent's size covers
                    // the same area.
                    t.MakeImage("Front", parent, {0, 0, 200, 200});
                },
                "Front"},
        HitCase{"ParentsLaterSiblingIsInFrontOfItsChild",
                [](UiTest& t) {
                    // All three images cover the same area. The order is depth first, so Back,
                    // though nested deeper, comes before its parent's later sibling.
                    engine::Canvas* c = t.MakeCanvas("Canvas");
                    engine::Image* first = t.MakeImage("First", c, {440, 860, 200, 200});
                    t.MakeImage("Back", first, {0, 0, 200, 200});
                    t.MakeImage("Front", c, {440, 860, 200, 200});
                },
                "Front"},
        HitCase{"HigherSortingOrderWinsOverCreationOrder",
                [](UiTest& t) {
                    // The front canvas is made first, so creation order alone would put it behind;
                    // order 5 against 0 has to outweigh that.
                    engine::Canvas* front = t.MakeCanvas("FrontCanvas", 5);
                    engine::Canvas* back = t.MakeCanvas("BackCanvas", 0);
                    t.MakeImage("Front", front, {440, 860, 200, 200});
                    t.MakeImage("Back", back, {440, 860, 200, 200});
                },
                "Front"},
        HitCase{"EqualOrdersLastEnabledInFront", [](UiTest& t) { TwoCanvases(t, 3, 3); }, "Front"},
        HitCase{"LowerOrderIsBehind", [](UiTest& t) { TwoCanvases(t, 2, 1); }, "Back"},
        HitCase{"DisabledCanvasIsNotHit",
                [](UiTest& t) { TwoCanvases(t, 0, 1)->GetCanvas()->SetEnabled(false); }, "Back"},
        HitCase{"HitTesterOffIsNotHit",
                [](UiTest& t) {
                    // The canvas itself stays enabled; turning off its hit-tester is enough to
                    // take its graphics out of the hit test.
                    TwoCanvases(t, 0, 1)
                        ->GetCanvas()
                        ->GetEntity()
                        .GetComponent<engine::UiHitTester>()
                        ->SetEnabled(false);
                },
                "Back"},
        HitCase{"CanvasWithoutHitTesterIsNotHit",
                [](UiTest& t) {
                    // Built by hand because MakeCanvas supplies a hit-tester. Sorting order 9
                    // would put this canvas in front, so the missing hit-tester is what lets Back
                    // be hit.
                    engine::Entity* plain = t.scene->CreateEntity("FrontCanvas");
                    plain->AddComponent<engine::Canvas>()->SetSortingOrder(9);
                    engine::Canvas* back = t.MakeCanvas("BackCanvas");
                    t.MakeImage("Front", plain->GetComponent<engine::Canvas>(), {440, 860, 200, 200});
                    t.MakeImage("Back", back, {440, 860, 200, 200});
                },
                "Back"},
        HitCase{"RaycastTargetOffIsNotHit", [](UiTest& t) { Siblings(t)->SetRaycastTarget(false); }, "Back"},
        HitCase{"DisabledImageIsNotHit", [](UiTest& t) { Siblings(t)->SetEnabled(false); }, "Back"},
        HitCase{"InactiveEntityIsNotHit", [](UiTest& t) { Siblings(t)->GetEntity().SetActive(false); },
                "Back"},
        HitCase{"InactiveParentHidesItsChildren",
                [](UiTest& t) {
                    engine::Canvas* c = t.MakeCanvas("Canvas");
                    t.MakeImage("Back", c, {440, 860, 200, 200});
                    // Starts at (0, 0), so the rect of the image inside it means the same place as
                    // it would directly on the canvas.
                    engine::RectTransform* holder = t.MakeBox("Holder", c, {0, 0, 1080, 1920});
                    t.MakeImage("Front", holder, {440, 860, 200, 200});
                    holder->GetEntity().SetActive(false);
                },
                "Back"},
        HitCase{"GroupThatBlocksNothingLetsThrough",
                [](UiTest& t) {
                    Siblings(t)->GetEntity().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
                },
                "Back"},
        HitCase{"ParentGroupThatBlocksNothingLetsThrough",
                [](UiTest& t) {
                    engine::Canvas* c = t.MakeCanvas("Canvas");
                    t.MakeImage("Back", c, {440, 860, 200, 200});
                    engine::RectTransform* panel = t.MakeBox("Panel", c, {0, 0, 1080, 1920});
                    panel->GetEntity().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
                    t.MakeImage("Front", panel, {440, 860, 200, 200});
                },
                "Back"},
        HitCase{"GroupIgnoringParentsBlocksAgain",
                [](UiTest& t) {
                    engine::Canvas* c = t.MakeCanvas("Canvas");
                    t.MakeImage("Back", c, {440, 860, 200, 200});
                    engine::RectTransform* panel = t.MakeBox("Panel", c, {0, 0, 1080, 1920});
                    panel->GetEntity().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
                    engine::Image* front = t.MakeImage("Front", panel, {440, 860, 200, 200});
                    // The inner group is left at its default of blocking, and ignoring parents
                    // keeps the panel's group from counting. The setting on the panel alone would
                    // give Back, as in the case above.
                    front->GetEntity().AddComponent<engine::CanvasGroup>()->SetIgnoreParentGroups(true);
                },
                "Front"},
        HitCase{"DisabledGroupCountsForNothing",
                [](UiTest& t) {
                    auto* g = Siblings(t)->GetEntity().AddComponent<engine::CanvasGroup>();
                    g->SetBlocksRaycasts(false);
                    // Disabling undoes the group's effect: with the same group enabled the hit
                    // goes to Back.
                    g->SetEnabled(false);
                },
                "Front"},
        HitCase{
            "TransparentGroupStillBlocks",
            [](UiTest& t) { Siblings(t)->GetEntity().AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f); },
            "Front"},
        HitCase{"DisabledNestedCanvasHidesItsGraphics",
                [](UiTest& t) {
                    engine::Canvas* c = t.MakeCanvas("Canvas");
                    t.MakeImage("Back", c, {440, 860, 200, 200});
                    engine::RectTransform* inner = t.MakeBox("Inner", c, {0, 0, 1080, 1920});
                    // The outer canvas and its hit-tester stay on, so Back can still be hit; the
                    // disabled inner canvas takes just its own graphics out.
                    inner->GetEntity().AddComponent<engine::Canvas>()->SetEnabled(false);
                    t.MakeImage("Front", inner, {440, 860, 200, 200});
                },
                "Back"},
        HitCase{"NestedCanvasWithItsOwnHitTesterOffIsNotHit",
                [](UiTest& t) {
                    engine::Canvas* c = t.MakeCanvas("Canvas");
                    t.MakeImage("Back", c, {440, 860, 200, 200});
                    engine::RectTransform* inner = t.MakeBox("Inner", c, {0, 0, 1080, 1920});
                    inner->GetEntity().AddComponent<engine::Canvas>();
                    // The inner canvas answers to its own hit-tester: while that is off, the
                    // enabled one on the outer canvas does not stand in for it.
                    inner->GetEntity().AddComponent<engine::UiHitTester>()->SetEnabled(false);
                    t.MakeImage("Front", inner, {440, 860, 200, 200});
                },
                "Back"},
        HitCase{"NestedCanvasWithItsOwnHitTesterIsHitInsideOneWithout",
                [](UiTest& t) {
                    engine::Entity* root = t.scene->CreateEntity("Canvas");
                    auto* c = root->AddComponent<engine::Canvas>(); // no hit-tester of its own
                    t.MakeImage("Back", c, {440, 860, 200, 200});
                    engine::RectTransform* inner = t.MakeBox("Inner", c, {0, 0, 1080, 1920});
                    inner->GetEntity().AddComponent<engine::Canvas>();
                    // The inner hit-tester has to work without one on the root canvas above it.
                    inner->GetEntity().AddComponent<engine::UiHitTester>();
                    t.MakeImage("Front", inner, {440, 860, 200, 200});
                },
                "Front"},
        HitCase{"NestedCanvasOverridingSortingStacksOnItsOwn",
                [](UiTest& t) {
                    engine::Canvas* low = t.MakeCanvas("Low", 0);
                    engine::Canvas* high = t.MakeCanvas("High", 5);
                    t.MakeImage("Back", high, {440, 860, 200, 200});
                    engine::RectTransform* popup = t.MakeBox("Popup", low, {0, 0, 1080, 1920});
                    auto* own = popup->GetEntity().AddComponent<engine::Canvas>();
                    // Popup lies under Low, whose order 0 is below High's 5. With its own sorting
                    // switched on, its order 7 is compared with 5 directly and wins.
                    own->SetOverrideSorting(true);
                    own->SetSortingOrder(7);
                    t.MakeImage("Front", popup, {440, 860, 200, 200});
                },
                "Front"},
        HitCase{"ScaledDownControlLosesItsHitArea",
                [](UiTest& t) {
                    engine::Image* front = Siblings(t);
                    // Scaling by 0.4 about this corner leaves 440 to 520 by 860 to 940, which
                    // misses (540, 960). About the centre the area would be 500 to 580 by 920 to
                    // 1000 and still be hit.
                    front->GetRectTransform()->pivot = {0, 0}; // scales towards its lower-left corner
                    front->GetTransform().localScale = glm::vec3(0.4f);
                },
                "Back"}),
    [](const auto& info) { return std::string(info.param.name); });

// The box runs from 100 to 200 on both axes with both ends included, so x = 99 and x = 201 are the
// nearest whole misses.
TEST_F(UiTest, NothingIsHitOutsideEveryGraphic) {
    engine::Canvas* c = MakeCanvas("Canvas");
    MakeImage("Box", c, {100, 100, 100, 100});
    EXPECT_EQ(HitAt({99, 150}), "-");
    EXPECT_EQ(HitAt({100, 150}), "Box"); // edges belong to the rect
    EXPECT_EQ(HitAt({200, 200}), "Box");
    EXPECT_EQ(HitAt({201, 150}), "-");
}

TEST_F(UiTest, HitAreaFollowsTheCanvasScale) {
    // Half of 1080 x 1920 each way, so the canvas scale comes out at 0.5.
    world.GetService<engine::CanvasSystem>().SetScreenSize({540, 960});
    engine::Canvas* c = MakeCanvas("Canvas");
    c->SetScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    MakeImage("Box", c, {100, 100, 100, 100}); // design pixels: 50..100 on this screen
    EXPECT_EQ(HitAt({75, 75}), "Box");
    // Inside the rect in design pixels but outside the scaled one, so a hit test that forgot the
    // scale would fail here.
    EXPECT_EQ(HitAt({150, 150}), "-");
}

TEST_F(UiTest, PointerOverUiIsAnsweredPerPointer) {
    engine::Canvas* c = MakeCanvas("Canvas");
    MakeImage("Box", c, {0, 0, 100, 100});
    MakeImage("Decor", c, {500, 500, 100, 100})->SetRaycastTarget(false);
    auto& events = world.GetService<engine::UiEventSystem>();
    // One pointer for each situation: 0 on Box, 1 on empty screen, 2 on an image that is no
    // raycast target.
    pointer.Press(0, {50, 50});
    pointer.Press(1, {800, 800});
    pointer.Press(2, {550, 550});
    driver.Step();
    EXPECT_TRUE(events.IsPointerOverUi(0));
    EXPECT_FALSE(events.IsPointerOverUi(1));
    EXPECT_FALSE(events.IsPointerOverUi(2)); // only decoration there
    EXPECT_FALSE(events.IsPointerOverUi(3)); // no such pointer
    // Without an id the question covers the pointers together: 0 over Box is enough for true. Once
    // it has moved off, 1 and 2 are still down but over nothing that counts, so the answer turns
    // false.
    EXPECT_TRUE(events.IsPointerOverUi());
    pointer.Move(0, {300, 300});
    driver.Step();
    EXPECT_FALSE(events.IsPointerOverUi(0));
    EXPECT_FALSE(events.IsPointerOverUi());
    pointer.Release(0);
    pointer.Release(1);
    pointer.Release(2);
    driver.StepFrames(2);
    EXPECT_FALSE(events.IsPointerOverUi(0));
}

// Sorting order comes first, so B at -1 leads; A and C tie at 2 and keep the order in which they
// were enabled. The disabled canvas is left out altogether.
TEST_F(UiTest, DrawOrderListsVisibleCanvasesBackToFront) {
    engine::Canvas* a = MakeCanvas("A", 2);
    engine::Canvas* b = MakeCanvas("B", -1);
    engine::Canvas* c = MakeCanvas("C", 2);
    engine::Canvas* hidden = MakeCanvas("Hidden", 0);
    hidden->SetEnabled(false);
    auto& canvases = world.GetService<engine::CanvasSystem>();
    EXPECT_EQ(canvases.GetCanvasesInDrawOrder(), (std::vector<engine::Canvas*>{b, a, c}));
    a->SetEnabled(false);
    a->SetEnabled(true); // shown again: in front of its equals
    EXPECT_EQ(canvases.GetCanvasesInDrawOrder(), (std::vector<engine::Canvas*>{b, c, a}));
    // The list drops the canvas as soon as its entity is destroyed, with no step between; c must
    // not be used afterwards.
    world.Destroy(&c->GetEntity());
    EXPECT_EQ(canvases.GetCanvasesInDrawOrder(), (std::vector<engine::Canvas*>{b, a}));
}

} // namespace
