// Taps, presses and drags as the UI event system delivers them.
#include "UiFixture.h"

#include "engine/core/LogCapture.h"

#include <stdexcept>

namespace {

using uitest::Journal;
using uitest::UiTest;

// Two recorded controls side by side with a gap between them: A covers x from 0 to 100 and B from
// 200 to 300. The tests use x = 50 for A, 250 for B and 150 for nothing.
struct Taps : UiTest {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Image* a = MakeImage("A", canvas, {0, 0, 100, 100});
    engine::Image* b = MakeImage("B", canvas, {200, 0, 100, 100});
    Taps() {
        Record(a);
        Record(b);
    }
};

// The order matters as well as the events: the control hears of the release before the click.
TEST_F(Taps, PressAndReleaseOnTheSameControlIsATap) {
    Tap({50, 50});
    EXPECT_EQ(Take(), (Journal{"A.down", "A.up", "A.click"}));
}

// The release goes to the control that took the press, not to the one under the pointer. B
// therefore records nothing, and A is told to let go without a click.
TEST_F(Taps, ReleasedOverAnotherControlIsNoTap) {
    pointer.Press(0, {50, 50});
    driver.Step();
    pointer.Release(0, {250, 50});
    driver.Step();
    EXPECT_EQ(Take(), (Journal{"A.down", "A.up"}));
}

TEST_F(Taps, ReleasedOverNothingIsNoTap) {
    pointer.Press(0, {50, 50});
    driver.Step();
    pointer.Release(0, {150, 50});
    driver.Step();
    EXPECT_EQ(Take(), (Journal{"A.down", "A.up"}));
}

// The step after the move matters, since it lets the event system see the pointer over B. A tap is
// judged by where the press and the release land, not by the path between. Taps adds no drag
// handler here, so even a move of 200 pixels does not call the tap off.
TEST_F(Taps, WanderingOffAndBackBeforeReleaseIsStillATap) {
    pointer.Press(0, {50, 50});
    driver.Step();
    pointer.Move(0, {250, 50});
    driver.Step();
    pointer.Release(0, {60, 60});
    driver.Step();
    EXPECT_EQ(Take(), (Journal{"A.down", "A.up", "A.click"}));
}

// A press that found no control leaves nothing to tie the release to, so A does not even get an
// up.
TEST_F(Taps, PressedOnNothingAndReleasedOnAControlIsNoTap) {
    pointer.Press(0, {150, 50});
    driver.Step();
    pointer.Release(0, {50, 50});
    driver.Step();
    EXPECT_EQ(Take(), Journal{});
}

// Each pointer id keeps its own press, so neither finger disturbs the other. Both downs arrive in
// the first frame and both releases in the second, where each control gets its up and click
// together before the next one's turn.
TEST_F(Taps, TwoFingersTapTwoControls) {
    pointer.Tap(0, {50, 50});
    pointer.Tap(1, {250, 50});
    driver.StepFrames(2);
    EXPECT_EQ(Take(), (Journal{"A.down", "B.down", "A.up", "A.click", "B.up", "B.click"}));
}

// The up still arrives, so a control can leave its pressed state after a cancel, but no click
// follows.
TEST_F(Taps, CancelledTouchIsNoTap) {
    pointer.Press(0, {50, 50});
    driver.Step();
    pointer.Cancel(0);
    driver.Step();
    EXPECT_EQ(Take(), (Journal{"A.down", "A.up"}));
}

TEST_F(Taps, LabelOverAControlPassesTheTapToIt) {
    engine::Image* label = MakeImage("Label", a, {10, 10, 80, 80}); // in front, without handlers
    (void)label;
    // The point lies inside both images. Label has nothing to handle the tap, so the events reach
    // A, its parent.
    Tap({50, 50});
    EXPECT_EQ(Take(), (Journal{"A.down", "A.up", "A.click"}));
}

TEST_F(Taps, ControlDestroyedWhilePressedTakesNoTap) {
    pointer.Press(0, {50, 50});
    driver.Step();
    // The entity goes away between press and release. The event system still remembers the press,
    // and it must send neither up nor click to a control that no longer exists.
    world.Destroy(&a->GetEntity());
    pointer.Release(0);
    driver.StepFrames(2);
    EXPECT_EQ(Take(), (Journal{"A.down"}));
}

TEST_F(Taps, NoPointerInputMeansNoEvents) {
    // Null is a valid setting and detaches the input. The tap below is still made on the pointer,
    // but the event system has no source to read it from.
    world.GetService<engine::UiEventSystem>().SetPointerInput(nullptr);
    pointer.Tap(0, {50, 50});
    driver.StepFrames(2);
    EXPECT_EQ(Take(), Journal{});
}

// Handles clicks alone, so down and up pass through the recorders undisturbed and the exception
// comes in the click step.
class Throwing : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(const engine::PointerEventData&) override { throw std::runtime_error("boom"); }
};

TEST_F(Taps, HandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    engine::LogCapture log;
    a->GetEntity().AddComponent<Throwing>();
    // A now carries a recorder, the throwing handler and another recorder, in that order. Both
    // recorders write the name "A", so each event shows up twice. The second "A.click" proves that
    // delivery went on past the exception.
    Record(a); // a second recorder after the throwing one
    Tap({50, 50});
    EXPECT_EQ(Take(), (Journal{"A.down", "A.down", "A.up", "A.up", "A.click", "A.click"}));
    // The log has to name the handler that failed as well as the message of the exception.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnPointerClick"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(UiTest, ButtonClicksOnlyWhileInteractable) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Image* face = MakeImage("Ok", canvas, {0, 0, 100, 100});
    auto* button = face->GetEntity().AddComponent<engine::Button>();
    int clicks = 0;
    // The listener holds a reference to the local counter, so no click may reach this button once
    // the test body has ended.
    button->onClick.AddListener(engine::Callback<>::FromFunction([&] { ++clicks; }));
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    // Each block is lifted before the next is tried, so each tap meets a single obstacle: first
    // the button's own flag, then the canvas group on the same entity, then the disabled
    // component. The count staying at 1 shows that each one is enough by itself.
    button->SetInteractable(true);
    auto* group = face->GetEntity().AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);
    button->SetEnabled(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

// A game control built on Selectable that handles taps itself, like an answer box.
class TapBox : public engine::Selectable, public engine::IPointerClickHandler {
public:
    int taps = 0;
    // Counts without looking at the interactable state, so a tap that is held back must have been
    // stopped by the event system before it got here.
    void OnPointerClick(const engine::PointerEventData&) override { ++taps; }
};

// Box lies over its parent Back, which has a recorder. While Box is not interactable it still
// takes the hit and swallows it, unlike a label without handlers, which lets the tap through to
// its parent.
TEST_F(UiTest, NonInteractableSelectablesTakeNoTapsAndDoNotPassThemOn) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Image* back = MakeImage("Back", canvas, {0, 0, 100, 100});
    Record(back);
    engine::Image* face = MakeImage("Box", back, {0, 0, 100, 100});
    auto* box = face->GetEntity().AddComponent<TapBox>();
    Tap({50, 50});
    EXPECT_EQ(box->taps, 1);
    box->SetInteractable(false);
    Tap({50, 50});
    EXPECT_EQ(box->taps, 1);
    EXPECT_EQ(Take(), Journal{}); // the control behind never heard of either tap
}

TEST_F(UiTest, TapHandlersSeeWhereAndWhichPointer) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Image* face = MakeImage("Box", canvas, {0, 0, 100, 100});
    struct Probe : engine::Component, engine::IPointerClickHandler {
        engine::PointerEventData seen;
        // Copies the event data, so that the checks can read it after the call has returned.
        void OnPointerClick(const engine::PointerEventData& e) override { seen = e; }
    };
    auto* probe = face->GetEntity().AddComponent<Probe>();
    // The id is not zero and the two points differ, so a default value or a mix-up of press and
    // release positions would show. Both points stay inside the box, otherwise there would be no
    // click to look at.
    pointer.Press(3, {10, 20});
    driver.Step();
    pointer.Release(3, {30, 40});
    driver.Step();
    EXPECT_EQ(probe->seen.pointerId, 3);
    EXPECT_EQ(probe->seen.position, glm::vec2(30, 40));
    EXPECT_EQ(probe->seen.pressPosition, glm::vec2(10, 20));
    EXPECT_EQ(probe->seen.hit.Get(), &face->GetEntity());
}

// Notes the phases of a drag with the x position of each step. The flag given to the constructor
// decides whether the pointer has to travel some way before the drag begins.
class DragRecorder : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    DragRecorder(Journal& j, bool threshold) : journal_(&j), threshold_(threshold) {}
    void OnBeginDrag(const engine::PointerEventData&) override { journal_->push_back("begin"); }
    void OnDrag(const engine::PointerEventData& e) override {
        journal_->push_back("drag " + std::to_string(static_cast<int>(e.position.x)));
    }
    void OnEndDrag(const engine::PointerEventData&) override { journal_->push_back("end"); }
    bool UsesDragThreshold() const override { return threshold_; }

private:
    Journal* journal_;
    bool threshold_;
};

// Item has no drag handler, so a drag that starts on it goes to its parent List, much as in a
// scrolling list with buttons.
TEST_F(UiTest, DragStartsPastTheThresholdAndCancelsATapOnTheControlBelow) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Image* list = MakeImage("List", canvas, {0, 0, 500, 500});
    list->GetEntity().AddComponent<DragRecorder>(journal, true);
    engine::Image* item = MakeImage("Item", list, {0, 0, 100, 100});
    Record(item);
    pointer.Press(0, {50, 50});
    driver.Step();
    pointer.Move(0, {55, 50}); // within 10 pixels
    driver.Step();
    // Now 20 pixels from the press, so the drag begins. Item first gets its up, which ends the
    // press without a click, and List then gets "begin" and "drag 70" in the same frame. The
    // release at 80 has moved again, so "drag 80" comes before "end".
    pointer.Move(0, {70, 50});
    driver.Step();
    pointer.Release(0, {80, 50});
    driver.Step();
    EXPECT_EQ(Take(), (Journal{"Item.down", "Item.up", "begin", "drag 70", "drag 80", "end"}));
}

TEST_F(UiTest, DragWithoutThresholdFollowsTheFirstMovement) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Image* track = MakeImage("Track", canvas, {0, 0, 500, 100});
    track->GetEntity().AddComponent<DragRecorder>(journal, false);
    pointer.Press(0, {50, 50});
    driver.Step();
    // Two pixels would be too little for a handler with a threshold. Here the drag begins at once,
    // and its first step already reports the new position. The release gives no new point, so
    // "end" follows without another drag entry.
    pointer.Move(0, {52, 50});
    driver.Step();
    pointer.Release(0);
    driver.Step();
    EXPECT_EQ(Take(), (Journal{"begin", "drag 52", "end"}));
}

} // namespace
