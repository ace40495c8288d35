// Moving between screens: the old screen hides before a full screen shows, overlays lock what is
// below, the back operation reverses both, going back drops the screens between, and the stack is
// never left with a screen twice or with more than its top taking input.
#include "MenuFixture.h"

#include "engine/core/Errors.h"

namespace {

using namespace menustest;

// Drives the transition manager on top of the menu stack: a test adds its screens, Start wakes
// both managers, and a request is normally followed by Settle before the next, because one made
// while another is running is refused. The stack, canvases, scales and interactable flags are then
// compared. A is created with the fixture, before the test body adds other screens, and its order
// of 3 makes a derived order visible: the next screen lands on 4.
struct Transitioning : MenuStage {
    SimpleTweensitioningMenu* a = AddScreen("A", true, 3);
    MenuManager* stack = nullptr;
    MenuTransitionManager* screens = nullptr;

    void Start() {
        stack = Wake(true);
        screens = root->GetComponent<MenuTransitionManager>();
        ASSERT_EQ(screens->menuManager.Get(), stack);
    }
    // A switch between full screens plays a hide and then a show, each 7.5 frames long and so 8
    // whole frames; 0.6 s steps 18 frames, which covers both.
    void Settle() { Seconds(0.6f); } // every transition of the stage takes 0.25 s
    // Bottom of the stack first, so the top is the last element.
    std::vector<Menu*> Stack() const {
        std::vector<Menu*> v;
        for (int i = 0; i < stack->Count(); ++i)
            v.push_back(stack->At(i));
        return v;
    }
};

TEST_F(Transitioning, OnAnEmptyStackTheFirstScreenShowsAndKeepsItsOrder) {
    Start();
    screens->TransitionTo(a);
    EXPECT_EQ(Stack(), (std::vector<Menu*>{a}));
    EXPECT_EQ(Order(a), 3);
    Settle();
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(a->IsInteractable());
    ExpectNoLog();
}

TEST_F(Transitioning, AFullScreenShowsOnlyOnceTheOldOneHasHiddenAndBackReversesIt) {
    SimpleTweensitioningMenu* b = AddScreen("B", true);
    Start();
    screens->TransitionTo(a);
    Settle();

    screens->TransitionTo(b);
    EXPECT_EQ(Stack(), (std::vector<Menu*>{a, b})) << "on the stack from the call";
    EXPECT_EQ(Order(b), 4);
    float seenA = 0.0f;
    int framesBothShown = 0;
    // Eighteen frames are enough for A's hide and B's show in turn. seenA keeps the last scale A
    // had while still visible: a linear hide leaves it near 0, while a sudden switch-off would
    // leave it at 1.
    for (int frame = 0; frame < 18; ++frame) {
        Frames(1);
        if (Shown(a) && Shown(b))
            ++framesBothShown;
        if (Shown(a))
            seenA = Scale(a);
        if (Shown(b) && Shown(a))
            ADD_FAILURE() << "frame " << frame << ": B shows while A is still there";
    }
    EXPECT_EQ(framesBothShown, 0);
    EXPECT_LT(seenA, 0.5f) << "A shrank away before it hid";
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(Shown(b));
    EXPECT_TRUE(b->IsInteractable());
    EXPECT_FALSE(a->IsInteractable());

    screens->CloseTopMenu();
    // The stack changes at the call, while the canvases follow as the animations play.
    EXPECT_EQ(Stack(), (std::vector<Menu*>{a}));
    // Four frames are about half of B's hide (4 of 7.5), so A must still be waiting.
    Frames(4);
    EXPECT_TRUE(Shown(b)) << "B plays its hide first";
    EXPECT_FALSE(Shown(a));
    Settle();
    EXPECT_FALSE(Shown(b));
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(a->IsInteractable());
    ExpectNoLog();
}

TEST_F(Transitioning, AnOverlayShowsOverTheScreenWhichStopsTakingInputUntilTheOverlayCloses) {
    SimpleTweensitioningMenu* p = AddScreen("P", false);
    Start();
    screens->TransitionTo(a);
    Settle();
    screens->TransitionTo(p);
    // Input is locked at the call, before a frame has run, so A takes none while P grows.
    EXPECT_FALSE(a->IsInteractable());
    Frames(1);
    EXPECT_TRUE(Shown(p)) << "at once";
    Settle();
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(a->IsInteractable());
    EXPECT_TRUE(p->IsInteractable());
    EXPECT_EQ(Order(p), 4);

    screens->CloseTopMenu();
    // Two frames of 7.5 leave P still shrinking.
    Frames(2);
    EXPECT_FALSE(a->IsInteractable()) << "not before the overlay has gone";
    Settle();
    EXPECT_FALSE(Shown(p));
    EXPECT_TRUE(a->IsInteractable());
    ExpectNoLog();
}

// Mended: closing an overlay made every menu down to the first full screen take input again.
TEST_F(Transitioning, ClosingAnOverlayOverAnotherOverlayLeavesOnlyTheNewTopTakingInput) {
    SimpleTweensitioningMenu* b = AddScreen("B", false);
    SimpleTweensitioningMenu* c = AddScreen("C", false);
    Start();
    for (SimpleTweensitioningMenu* m : {a, b, c}) {
        screens->TransitionTo(m);
        Settle();
    }
    EXPECT_FALSE(a->IsInteractable());
    EXPECT_FALSE(b->IsInteractable());
    // C lies over B, itself an overlay over A, so the close must unlock the new top and stop
    // there, although both menus remain visible.
    screens->CloseTopMenu();
    Settle();
    EXPECT_TRUE(b->IsInteractable());
    EXPECT_FALSE(a->IsInteractable()) << "B still covers A";
    EXPECT_TRUE(Shown(a) && Shown(b));
    ExpectNoLog();
}

// Mended likewise: closing a full screen brought back an overlay and the screen under it, both
// taking input.
TEST_F(Transitioning, ClosingAFullScreenBringsBackWhatItCoveredWithOnlyTheTopTakingInput) {
    SimpleTweensitioningMenu* b = AddScreen("B", false);
    SimpleTweensitioningMenu* c = AddScreen("C", true);
    Start();
    for (SimpleTweensitioningMenu* m : {a, b, c}) {
        screens->TransitionTo(m);
        Settle();
    }
    EXPECT_FALSE(Shown(b));
    EXPECT_TRUE(Shown(a)) << "only the top was hidden by C";
    screens->CloseTopMenu();
    Settle();
    EXPECT_FALSE(Shown(c));
    EXPECT_TRUE(Shown(b) && Shown(a));
    // B was shrunk away when C opened, so it has to return to full size; A never hid and must keep
    // its own.
    EXPECT_FLOAT_EQ(Scale(b), 1.0f);
    EXPECT_FLOAT_EQ(Scale(a), 1.0f);
    EXPECT_TRUE(b->IsInteractable());
    EXPECT_FALSE(a->IsInteractable());
    ExpectNoLog();
}

// Mended: a menu asked for again went onto the stack a second time, and closing the top copy of
// an overlay left the open top hidden.
TEST_F(Transitioning, AskingForTheTopAgainDoesNothingAndAskingDuringATransitionIsRefused) {
    SimpleTweensitioningMenu* p = AddScreen("P", false);
    SimpleTweensitioningMenu* b = AddScreen("B", true);
    Start();
    screens->TransitionTo(a);
    Settle();
    screens->TransitionTo(p);
    // Both requests come while P is still growing, so each gives one warning and leaves the stack
    // as it is, whether it names the screen being shown or another one.
    screens->TransitionTo(p); // during its own show
    screens->TransitionTo(b);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "MenuTransitionManager.TransitionTo(P) ignored: a transition between screens is still running"));
    log.Clear();
    Settle();
    // Asking for the settled top is not a refusal and logs no warning: the single one counted
    // further down belongs to the second CloseTopMenu.
    screens->TransitionTo(p); // the top already
    EXPECT_EQ(Stack(), (std::vector<Menu*>{a, p}));
    Settle();
    EXPECT_TRUE(Shown(p));
    EXPECT_TRUE(p->IsInteractable());

    screens->CloseTopMenu();
    // Were this second close let through, A would be popped as well, but the stack must still hold
    // A.
    screens->CloseTopMenu(); // refused while the first runs
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    log.Clear();
    Settle();
    EXPECT_EQ(Stack(), (std::vector<Menu*>{a}));
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(a->IsInteractable());
    EXPECT_FALSE(Shown(p));

    // A screen further down is gone back to rather than pushed again.
    screens->TransitionTo(b);
    Settle();
    // A lies under B, so B is taken off and A comes back, which gives one entry and not A, B, A.
    screens->TransitionTo(a);
    Settle();
    EXPECT_EQ(Stack(), (std::vector<Menu*>{a}));
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(Shown(b));
    ExpectNoLog();
}

TEST_F(Transitioning, OpenMenuReplaysTheTopOrShowsADeeperMenuDroppingWhatIsAbove) {
    SimpleTweensitioningMenu* b = AddScreen("B", true);
    SimpleTweensitioningMenu* c = AddScreen("C", false);
    Start();
    screens->OpenMenu(a);
    Settle();
    // A is already the top. Unlike TransitionTo, OpenMenu plays its show again, still without
    // pushing it twice.
    screens->OpenMenu(a);
    EXPECT_FLOAT_EQ(Scale(a), 0.0f) << "its show again, from the start";
    Settle();
    EXPECT_EQ(Stack(), (std::vector<Menu*>{a}));
    screens->TransitionTo(b);
    Settle();
    screens->TransitionTo(c);
    Settle();
    // B and C are dropped within the call and play no hide, whereas ReturnBackTo animates the top
    // out first.
    screens->OpenMenu(a);
    EXPECT_EQ(Stack(), (std::vector<Menu*>{a}));
    EXPECT_FALSE(Shown(b) || Shown(c)) << "hidden at once";
    Settle();
    EXPECT_TRUE(Shown(a));
    EXPECT_FLOAT_EQ(Scale(a), 1.0f);
    ExpectNoLog();
}

TEST_F(Transitioning, ReturnBackToAnimatesTheTopOutDropsTheScreensBetweenAndShowsTheTarget) {
    SimpleTweensitioningMenu* b = AddScreen("B", true);
    SimpleTweensitioningMenu* c = AddScreen("C", true);
    SimpleTweensitioningMenu* absent = AddScreen("Absent", true);
    Start();
    for (SimpleTweensitioningMenu* m : {a, b, c}) {
        screens->TransitionTo(m);
        Settle();
    }
    // A target that is not in the stack is ignored: no transition starts, nothing is popped and
    // nothing is logged. The two frames give a wrongly started hide time to appear.
    screens->ReturnBackTo(absent);
    Frames(2);
    EXPECT_EQ(Stack(), (std::vector<Menu*>{a, b, c}));
    EXPECT_FALSE(screens->IsTransitioning());

    screens->ReturnBackTo(a);
    // Three frames of 7.5 bring C to about 0.6. The stack is cut back to A later, so a caller
    // reading it meanwhile sees all three screens.
    Frames(3);
    EXPECT_EQ(Stack(), (std::vector<Menu*>{a, b, c})) << "unchanged while the top hides";
    EXPECT_LT(Scale(c), 1.0f);
    Settle();
    EXPECT_EQ(Stack(), (std::vector<Menu*>{a}));
    EXPECT_FALSE(Shown(b) || Shown(c));
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(a->IsInteractable());
    ExpectNoLog();
}

TEST_F(Transitioning, GoingBackToAnOverlayBringsBackTheScreenItCovers) {
    SimpleTweensitioningMenu* p = AddScreen("P", false);
    SimpleTweensitioningMenu* b = AddScreen("B", true);
    Start();
    for (SimpleTweensitioningMenu* m : {a, p, b}) {
        screens->TransitionTo(m);
        Settle();
    }
    // The target is itself an overlay, so showing P is not enough: A must be visible under it at
    // full size, yet stay locked.
    screens->ReturnBackTo(p);
    Settle();
    EXPECT_EQ(Stack(), (std::vector<Menu*>{a, p}));
    EXPECT_TRUE(Shown(p) && Shown(a));
    EXPECT_FLOAT_EQ(Scale(a), 1.0f);
    EXPECT_TRUE(p->IsInteractable());
    EXPECT_FALSE(a->IsInteractable());
    ExpectNoLog();
}

TEST_F(Transitioning, AppearAndDisappearLeaveTheStackAlone) {
    SimpleTweensitioningMenu* b = AddScreen("B", false);
    Start();
    screens->TransitionTo(a);
    Settle();
    // B is shown and hidden without being pushed, so A stays the top throughout.
    screens->AppearMenu(b);
    Settle();
    EXPECT_TRUE(Shown(b));
    EXPECT_EQ(Stack(), (std::vector<Menu*>{a}));
    screens->DisappearMenu(b);
    Settle();
    EXPECT_FALSE(Shown(b));
    EXPECT_EQ(Stack(), (std::vector<Menu*>{a}));
    ExpectNoLog();
}

TEST_F(Transitioning, ClosingWithAnEmptyStackRaisesAsTheStackDoes) {
    Start();
    EXPECT_THROW(screens->CloseTopMenu(), engine::InvalidOperationError);
    ExpectNoLog();
}

} // namespace
