// The two-state button: label texts per state, the authored initial state, dimming.
#include "src/quiz/ui/ToggleButton.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

namespace {

// Builds a button with a toggle, a background image and a label, and wires the toggle's change
// event to the button as a scene would. State flows one way: Initialize or a tap sets the toggle,
// the toggle reports a change, and OnValueChanged writes the text for the new state. Dimming is
// separate from this and touches the colours and the toggle's interactability. The toggle is added
// before the button, which fetches it on creation.
struct ToggleButtonTest : ::testing::Test {
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("Ui");
    engine::Entity* entity = scene->CreateEntity("Placement");
    engine::Image* background = entity->AddComponent<engine::Image>();
    engine::Toggle* toggle = entity->AddComponent<engine::Toggle>();
    engine::Text* label = scene->CreateEntity("Label", entity)->AddComponent<engine::Text>();
    ToggleButton* button = entity->AddComponent<ToggleButton>();

    ToggleButtonTest() {
        entity->AddComponent<engine::RectTransform>();
        button->btnLabel = label;
        button->textWhenOn = "Done";
        button->textWhenOff = "Move";
        // Without this listener the toggle could change but the label would keep its old text.
        toggle->onValueChanged.AddListener(engine::Callback<bool>(button, &ToggleButton::OnValueChanged));
    }
};

TEST_F(ToggleButtonTest, FetchesTheToggleOfItsOwnObjectOnCreation) {
    EXPECT_EQ(button->toggle.Get(), toggle);
}

TEST_F(ToggleButtonTest, DimmingScalesImageAndLabelToPointSevenAlphaIncludedAndUndimmingRestoresWhite) {
    // A colour other than white, to show that dimming does not build on it: 0.2 times 0.7 would
    // give 0.14, but 0.7 is expected in all four channels.
    label->SetColor({0.2f, 0.3f, 0.4f, 0.5f});
    button->SetIsInteractable(false);
    EXPECT_FALSE(button->isInteractable());
    EXPECT_FALSE(toggle->IsInteractable());
    EXPECT_EQ(background->GetColor(), glm::vec4(0.7f));
    EXPECT_EQ(label->GetColor(), glm::vec4(0.7f));

    // Undimming gives plain white, not the colour that the label had before it was dimmed.
    button->SetIsInteractable(true);
    EXPECT_TRUE(button->isInteractable());
    EXPECT_EQ(background->GetColor(), glm::vec4(1.0f));
    EXPECT_EQ(label->GetColor(), glm::vec4(1.0f));
}

TEST_F(ToggleButtonTest, InitializeRelabelsOnlyWhenTheStateReallyChanges) {
    label->SetText("untouched");
    // Setting a toggle to the state it already has reports no change, so OnValueChanged does not
    // run and the text stays.
    button->isOnAtInitialize = false; // the toggle is already off
    button->Initialize();
    EXPECT_EQ(label->GetText(), "untouched");

    // Now the state differs: the toggle goes from off to on, reports it, and the listener writes
    // Done.
    button->isOnAtInitialize = true;
    button->Initialize();
    EXPECT_TRUE(toggle->GetIsOn());
    EXPECT_EQ(label->GetText(), "Done");

    toggle->SetIsOn(false); // a tap, say
    EXPECT_EQ(label->GetText(), "Move");
}

TEST_F(ToggleButtonTest, AnEmptyTextClearsTheLabel) {
    label->SetText("Move");
    button->textWhenOn.clear();
    // Called directly, without the toggle, so that just the choice of text is tested. An empty
    // text is written like any other and does not mean keep the old one.
    button->OnValueChanged(true);
    EXPECT_EQ(label->GetText(), "");
}

TEST(ToggleButton, WithoutAToggleNothingHappensAndItCountsAsNotInteractable) {
    engine::HeadlessDriver driver;
    auto* button = driver.GetWorld().CreateScene("Ui")->CreateEntity("Bare")->AddComponent<ToggleButton>();
    // Both calls have to cope with the missing toggle, and asking for an interactable button does
    // not make it count as one.
    button->SetIsInteractable(true);
    button->Initialize();
    EXPECT_FALSE(button->isInteractable());
}

} // namespace

namespace {

TEST(ToggleButton, DimmedWhileStillHiddenSinceLoadingItStaysDimmedWhenFirstShown) {
    engine::HeadlessDriver driver;
    engine::Entity* e = driver.GetWorld().CreateScene("Ui")->CreateEntity("Placement");
    e->SetActive(false); // never active yet: its components are not created
    auto* toggle = e->AddComponent<engine::Toggle>();
    auto* background = e->AddComponent<engine::Image>();
    auto* button = e->AddComponent<ToggleButton>();
    // The request arrives before the components have been created. It must survive their creation
    // in the next line, or the button would first appear bright and tappable.
    button->SetIsInteractable(false);
    e->SetActive(true);
    EXPECT_FALSE(toggle->IsInteractable());
    EXPECT_FALSE(button->isInteractable());
    EXPECT_EQ(background->GetColor(), glm::vec4(0.7f));
}

} // namespace

namespace {

// A choice kept in a variable (AR's true size) shows again when its button's scene is loaded anew.
TEST_F(ToggleButtonTest, InitializeTakesItsStateVariablesValueOverTheAuthoredOne) {
    BoolVariable choice("IsTrueSize");
    choice.SetValue(false);
    button->state = &choice;
    button->isOnAtInitialize = true;
    // The authored state and the toggle both say on while the variable says off, so ending up off
    // can only come from the variable. This line also sets the label to Done, so Move below proves
    // a fresh relabelling.
    toggle->SetIsOn(true);
    button->Initialize();
    EXPECT_FALSE(toggle->GetIsOn());
    EXPECT_EQ(label->GetText(), "Move");

    // The opposite direction: writing the variable is not relied on to move the toggle; Initialize
    // is called again to read it.
    choice.SetValue(true);
    button->Initialize();
    EXPECT_TRUE(toggle->GetIsOn());
    EXPECT_EQ(label->GetText(), "Done");
}

} // namespace
