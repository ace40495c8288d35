// Selectable tints, toggles and sliders.
#include "UiFixture.h"

namespace {

using uitest::UiTest;

// Drives buttons, toggles and sliders through their setters and a simulated pointer, and checks
// the states, colours, rectangles and notifications that follow. Each fixture builds one control
// on a canvas; those for toggles and sliders also record the reported values in order. Pointer
// changes are set first and handled by a driver step, so a step comes between them and the checks.
// Colours are compared component by component within 1e-5, because a final colour is a product of
// floats.
void ExpectColor(glm::vec4 actual, glm::vec4 expected) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

struct Tint : UiTest {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Image* face = MakeImage("Face", canvas, {0, 0, 100, 100});
    engine::Button* button = face->GetEntity().AddComponent<engine::Button>();
    Tint() {
        // The channels differ, so a multiplied tint shows in the result: half of this colour is
        // (0.5, 0.25, 0), not an even grey.
        face->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
        engine::ColorBlock colors;
        colors.normalColor = {1, 1, 1, 1};
        colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
        colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
        // Differs from the pressed colour only in alpha, so the alpha of the final colour tells
        // the two states apart.
        colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
        button->SetColors(colors);
    }
};

TEST_F(Tint, TargetsTheGraphicOnItsOwnEntity) {
    // No target was set in the fixture; the button uses the image it shares an entity with.
    EXPECT_EQ(button->GetTargetGraphic(), face);
}

TEST_F(Tint, DisabledTintMultipliesTheImageColourWithoutChangingIt) {
    button->SetInteractable(false);
    EXPECT_EQ(button->GetCurrentState(), engine::Selectable::State::Disabled);
    ExpectColor(face->GetFinalColor(), {0.5f, 0.25f, 0.0f, 0.5f});
    ExpectColor(face->GetColor(), {1.0f, 0.5f, 0.0f, 1.0f});
    face->SetColor({0, 1, 0, 1}); // the game recolours the box: the tint still applies on top
    ExpectColor(face->GetFinalColor(), {0.0f, 0.5f, 0.0f, 0.5f});
    button->SetInteractable(true);
    ExpectColor(face->GetFinalColor(), {0, 1, 0, 1});
}

TEST_F(Tint, PressedWhileDownAndInsideThenBackToNormal) {
    pointer.Press(0, {50, 50});
    driver.Step();
    EXPECT_EQ(button->GetCurrentState(), engine::Selectable::State::Pressed);
    ExpectColor(face->GetFinalColor(), {0.5f, 0.25f, 0.0f, 1.0f});
    pointer.Move(0, {500, 500});
    driver.Step();
    EXPECT_EQ(button->GetCurrentState(), engine::Selectable::State::Normal); // down, but outside
    // Coming back without a new press is enough to look pressed again, because the pointer was
    // never released.
    pointer.Move(0, {50, 50});
    driver.Step();
    EXPECT_EQ(button->GetCurrentState(), engine::Selectable::State::Pressed);
    pointer.Release(0);
    driver.Step();
    EXPECT_EQ(button->GetCurrentState(), engine::Selectable::State::Normal);
    ExpectColor(face->GetFinalColor(), {1.0f, 0.5f, 0.0f, 1.0f});
}

TEST_F(Tint, CanvasGroupAboveSwitchesTheLook) {
    auto* group = canvas->GetEntity().AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_TRUE(button->GetInteractable()); // its own flag is untouched
    // No frame is stepped in this test: a change of the group reaches the button's colours at
    // once.
    ExpectColor(face->GetFinalColor(), {0.5f, 0.25f, 0.0f, 0.5f});
    group->SetInteractable(true);
    ExpectColor(face->GetFinalColor(), {1.0f, 0.5f, 0.0f, 1.0f});
}

TEST_F(Tint, NoTransitionLeavesTheGraphicUntinted) {
    button->SetInteractable(false);
    // The disabled tint is already on the graphic at this point, so switching the transition off
    // has to remove it as well as prevent new ones.
    button->SetTransition(engine::Selectable::Transition::None);
    ExpectColor(face->GetFinalColor(), {1.0f, 0.5f, 0.0f, 1.0f});
}

TEST_F(Tint, ChangingTheTargetReleasesTheOldGraphic) {
    button->SetInteractable(false);
    engine::Image* other = MakeImage("Other", canvas, {0, 0, 10, 10});
    button->SetTargetGraphic(other);
    // White is the neutral factor. If the old graphic kept its tint, it would stay dimmed with no
    // control left to restore it; the new one takes on the current state immediately.
    ExpectColor(face->GetTint(), {1, 1, 1, 1});
    ExpectColor(other->GetTint(), {0.5f, 0.5f, 0.5f, 0.5f});
}

// The box carries the toggle and the checkmark is its child, lying in front of it. The listener
// fills the list of changes, so a test can check the number and order of notifications as well as
// the values.
struct Toggles : UiTest {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Image* box = MakeImage("Box", canvas, {0, 0, 100, 100});
    engine::Image* check = MakeImage("Check", box, {10, 10, 80, 80});
    engine::Toggle* toggle = box->GetEntity().AddComponent<engine::Toggle>();
    std::vector<bool> changes;
    Toggles() {
        toggle->SetGraphic(check);
        toggle->onValueChanged.AddListener(
            engine::Callback<bool>::FromFunction([this](bool v) { changes.push_back(v); }));
    }
};

TEST_F(Toggles, NotifiesOnlyOnARealChange) {
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    toggle->SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(Toggles, WithoutNotifyChangesSilently) {
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->GetIsOn());
    EXPECT_TRUE(changes.empty());
    // The silent change counts as the current value, so setting the same value again reports
    // nothing.
    toggle->SetIsOn(true); // no change from there
    EXPECT_TRUE(changes.empty());
}

TEST_F(Toggles, TapFlipsAndShowsTheCheckmark) {
    // A toggle that is off hides its checkmark through alpha 0.
    EXPECT_FLOAT_EQ(check->GetFinalColor().a, 0.0f);
    Tap({50, 50}); // the checkmark is in front and passes the tap to the toggle
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    EXPECT_FLOAT_EQ(check->GetFinalColor().a, 1.0f);
    Tap({50, 50});
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // From here a tap must neither flip the toggle nor notify, so the list keeps its two entries.
    toggle->SetInteractable(false);
    Tap({50, 50});
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

// The track runs from x = 100 to x = 500, so a press at x stands for the value (x - 100) / 400 in
// the default range from 0 to 1.
struct Sliders : UiTest {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::Image* background = MakeImage("Slider", canvas, {100, 100, 400, 40});
    engine::RectTransform* fillArea = MakeBox("FillArea", background, {0, 0, 400, 40});
    engine::RectTransform* fill = MakeBox("Fill", fillArea, {0, 0, 0, 0});
    engine::RectTransform* handleArea = MakeBox("HandleArea", background, {0, 0, 400, 40});
    engine::RectTransform* handle = MakeBox("Handle", handleArea, {0, 0, 0, 0});
    engine::Slider* slider = background->GetEntity().AddComponent<engine::Slider>();
    std::vector<float> values;
    Sliders() {
        // With the pivot in the middle, the handle's centre lies at the point that stands for the
        // value, which is what the tests measure.
        handle->pivot = {0.5f, 0.5f};
        handle->sizeDelta = {20.0f, 0.0f};
        handle->anchoredPosition = {0.0f, 0.0f};
        fill->sizeDelta = {0.0f, 0.0f};
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        handle->GetEntity().AddComponent<engine::Image>();
        slider->onValueChanged.AddListener(
            engine::Callback<float>::FromFunction([this](float v) { values.push_back(v); }));
    }
};

TEST_F(Sliders, PressSetsTheValueAndDragFollows) {
    pointer.Press(0, {200, 120}); // a quarter along the track
    driver.Step();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f);
    pointer.Move(0, {400, 130});
    driver.Step();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);
    // (900 - 100) / 400 would be 2; the value stops at 1. The release that follows adds no fourth
    // notification.
    pointer.Move(0, {900, 130}); // beyond the end
    driver.Step();
    pointer.Release(0);
    driver.Step();
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_EQ(fill->GetScreenRect(), (engine::Rect{100, 100, 400, 40}));
    EXPECT_FLOAT_EQ(handle->GetScreenRect().Center().x, 500.0f);
}

TEST_F(Sliders, GrabbingTheHandleDoesNotMakeItJump) {
    slider->SetValue(0.5f); // handle centred at x = 300
    values.clear();
    // The handle is 20 wide and covers 290 to 310, so this press lands on it, 5 to the right of
    // its centre. That distance is kept during the drag: the value stays 0.5 instead of becoming
    // 0.5125, and at 405 the centre is at 400, which is 0.75.
    pointer.Press(0, {305, 120});
    driver.Step();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    pointer.Move(0, {405, 120});
    driver.Step();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);
}

TEST_F(Sliders, ValueStaysInRangeAndReportsOnlyChanges) {
    slider->SetMaxValue(20.0f);
    // The maximum is raised first, so the range is in order when the minimum goes to 10.
    slider->SetMinValue(10.0f); // pulls the value up to 10
    slider->SetValue(25.0f);
    // The 25 before was cut to 20 and reported, so this call changes nothing and stays silent.
    slider->SetValue(20.0f);
    slider->SetValueWithoutNotify(12.0f);
    slider->SetWholeNumbers(true);
    // Rounded to 14, which is (14 - 10) / (20 - 10) = 0.4 of the range.
    slider->SetValue(14.4f);
    EXPECT_EQ(values, (std::vector<float>{10.0f, 20.0f, 14.0f}));
    EXPECT_FLOAT_EQ(slider->GetNormalizedValue(), 0.4f);
}

TEST_F(Sliders, BoundsGivenTheWrongWayRoundStillClamp) {
    // The bounds are now 5 and 1, and the value is kept between the smaller and the larger: 3
    // passes, 9 becomes 5.
    slider->SetMinValue(5.0f); // above the maximum of 1
    slider->SetValue(3.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 3.0f);
    slider->SetValue(9.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 5.0f);
}

TEST_F(Sliders, RightToLeftMeasuresFromTheRight) {
    slider->SetDirection(engine::Slider::Direction::RightToLeft);
    pointer.Press(0, {200, 120});
    driver.Step();
    // Measured from the right end: (500 - 200) / 400 = 0.75. The fill covers the same stretch,
    // from 200 to 500.
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);
    EXPECT_EQ(fill->GetScreenRect(), (engine::Rect{200, 100, 300, 40}));
}

TEST_F(Sliders, NonInteractableSliderIgnoresThePointer) {
    slider->SetInteractable(false);
    pointer.Press(0, {200, 120});
    driver.Step();
    // A drag after the refused press must not move the value either, so it stays at its initial 0
    // and nothing is reported.
    pointer.Move(0, {400, 120});
    driver.Step();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    EXPECT_TRUE(values.empty());
}

} // namespace
