// The quiz screen on the real quiz logic: placing letters, the verdict, taking letters back, the
// info area and the AR controls.
#include "QuizScreenFixture.h"

#include <algorithm>
#include <cmath>

namespace quizscreen {
namespace {

// Plays the quiz screen by typing letters, tapping boxes and writing the shared variables, then
// reads back letters, colours, scales and the recorded verdicts. A typical test asks its
// instruments, places letters until the last box completes the answer, and looks at what the
// verdict set off: colours, a closed letter panel, a shake or a stored solved flag. Animations
// move on as the driver steps, so a check made before a step sees what happens at once and one
// made after settling sees the end state. Boxes are tapped and coloured by numbers from 1, while
// the boxes vector counts from 0. White is the colour of a box under no verdict.
const glm::vec4 kWhite{1.0f};

// Each step compares both the boxes and the typed answer with the same prefix of the word: at
// placed = 3 the letter typed is U and both must read FLU.
TEST_F(QuizScreenTest, FiveLettersFillTheBoxesInOrderAndOnlyTheFifthIsJudged) {
    Ask({"Flute"});
    for (int placed = 1; placed <= 4; ++placed) {
        Type(std::u16string(1, u"FLUTE"[placed - 1]));
        EXPECT_EQ(Letters(placed), std::u16string(u"FLUTE").substr(0, static_cast<std::size_t>(placed)));
        EXPECT_EQ(answer.Value(), std::string("FLUTE").substr(0, static_cast<std::size_t>(placed)));
    }
    // Checked with four of five boxes filled; after the fifth letter an early verdict could not be
    // told from the proper one.
    EXPECT_TRUE(verdicts.empty());
    Type(u"E");
    EXPECT_EQ(verdicts, (std::vector<bool>{true}));
    for (int box = 1; box <= 5; ++box)
        EXPECT_EQ(ColourOf(box), QuizScreen::RightColor) << box;
    EXPECT_FALSE(LetterPanelOpen());
    EXPECT_FALSE(Tweens().IsTweening(answerPanel->GetTransform())) << "a right answer does not shake";
    // The solved flag is stored under the instrument's name. The default 0 stands for a missing
    // entry, so reading 1 proves that it was written.
    EXPECT_EQ(prefs.GetInt("Flute", 0), 1);
}

TEST_F(QuizScreenTest, AWrongAnswerTurnsRedLocksTheLettersAndShakesHorizontallyForHalfASecond) {
    Ask({"Flute"});
    // A decoy in the second box: the answer completed by the E is wrong.
    Type(u"F");
    // Looks for a button on show whose letter does not occur in FLUTE. There is no break, so the
    // last match is taken, and which one it is does not matter to the test.
    ChoicesButton* decoy = nullptr;
    for (ChoicesButton* b : pool)
        if (b->GetEntity().IsActiveInHierarchy() &&
            std::u16string_view(u"FLUTE").find(b->CurrentLetter()) == std::u16string_view::npos)
            decoy = b;
    ASSERT_NE(decoy, nullptr);
    // With F in box 1 the decoy lands in box 2, so U and T go to boxes 3 and 4 and E completes the
    // answer in box 5.
    decoy->OnPointerClick({});
    Settle();
    Type(u"UT");
    ASSERT_TRUE(verdicts.empty());
    ASSERT_NE(ButtonFor(u'E'), nullptr);
    // No frame is stepped between this click and the reading of the panel's position below, so
    // home is the place from which the shake starts.
    ButtonFor(u'E')->OnPointerClick({});
    EXPECT_EQ(verdicts, (std::vector<bool>{false}));
    for (int box = 1; box <= 5; ++box)
        EXPECT_EQ(ColourOf(box), QuizScreen::WrongColor) << box;
    EXPECT_FALSE(LetterPanelOpen());

    engine::Transform& panel = answerPanel->GetTransform();
    const glm::vec3 home = panel.localPosition;
    float furthest = 0.0f;
    // Twelve frames for 0.4 s make a frame 1/30 s. The furthest offset is gathered over all of
    // them because a shake swings back through its start, where a single sample could read zero.
    for (int frame = 0; frame < 12; ++frame) { // 0.4 s
        driver.Step();
        furthest = std::max(furthest, std::fabs(panel.localPosition.x - home.x));
        EXPECT_EQ(panel.localPosition.y, home.y);
        EXPECT_EQ(panel.localPosition.x, std::round(panel.localPosition.x)) << "snaps to whole units";
    }
    EXPECT_GT(furthest, 0.0f);
    EXPECT_LE(furthest, 10.0f);
    EXPECT_TRUE(Tweens().IsTweening(panel));
    // Four more frames make 16 in all, about 0.53 s, just beyond the half second.
    driver.StepFrames(4); // past 0.5 s
    EXPECT_FALSE(Tweens().IsTweening(panel));
    // Exact equality: a remainder left by one shake would add up over several wrong answers and
    // move the panel away.
    EXPECT_EQ(panel.localPosition, home);
}

TEST_F(QuizScreenTest, TakingBackTheThirdLetterAfterAVerdictReopensTheAnswerAndTheNextLetterFillsThatGap) {
    Ask({"Flute"});
    // Boxes 4 and 5 hold E and T, the reverse of FLUTE, so the answer is complete but wrong.
    Type(u"FLUET"); // wrong
    ASSERT_EQ(verdicts, (std::vector<bool>{false}));
    Settle(0.6f); // the shake is over
    ChoicesButton* uButton = nullptr;
    for (ChoicesButton* b : pool)
        if (b->CurrentLetter() == u'U' && b->GetEntity().IsActiveInHierarchy())
            uButton = b;
    ASSERT_NE(uButton, nullptr);
    // A used button is shrunk to nothing. Checking it here gives the later check for scale 1 its
    // meaning.
    ASSERT_EQ(uButton->buttonImage->GetTransform().localScale, glm::vec3(0.0f));

    TapBox(3);
    for (int box = 1; box <= 5; ++box)
        EXPECT_EQ(ColourOf(box), kWhite) << box;
    EXPECT_TRUE(LetterPanelOpen());
    // An empty box reads as a space: only the third letter has gone, and the two behind it have
    // not moved up.
    EXPECT_EQ(Letters(5), u"FL ET");
    EXPECT_EQ(uButton->buttonImage->GetTransform().localScale, glm::vec3(1.0f)) << "its button grew back";
    EXPECT_TRUE(uButton->IsInteractable());
    EXPECT_EQ(boxes[2]->onClicked.GetListenerCount(), 0) << "the take-back went with the letter";

    // The letter goes into the gap at box 3, not behind the last filled box. That completes the
    // answer again, which is why a second verdict follows at once.
    Type(u"U");
    EXPECT_EQ(Letters(5), u"FLUET");
    EXPECT_EQ(verdicts, (std::vector<bool>{false, false})) << "complete again, judged again";
    // Emptying boxes 4 and 5 and typing T then E refills them in order, turning FLUET into FLUTE.
    TapBox(4);
    TapBox(5);
    Type(u"TE");
    EXPECT_EQ(Letters(5), u"FLUTE");
    EXPECT_EQ(verdicts, (std::vector<bool>{false, false, true}));
}

// After a right answer its letters stay: a box tapped brings the results back (the way on once
// they were closed) and takes nothing back.
TEST_F(QuizScreenTest, ABoxOfARightAnswerShowsTheResultsAgainAndKeepsItsLetter) {
    // Counts how often the results are asked for; the listener holds this local by reference.
    int shown = 0;
    screen->onShowResults.AddListener(engine::Callback<>::FromFunction([&shown] { ++shown; }));
    Ask({"Flute"});
    Type(u"FLUT");
    TapBox(2); // an open answer: taken back
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Letters(5), u"F UT ");
    // L fills the gap at box 2 first, then E takes box 5 and completes FLUTE.
    Type(u"LE");
    ASSERT_EQ(verdicts, (std::vector<bool>{true}));
    // The same tap that took a letter back from an open answer now asks for the results, since the
    // verdict was right.
    TapBox(3);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Letters(5), u"FLUTE");
    EXPECT_EQ(ColourOf(3), QuizScreen::RightColor);
    EXPECT_EQ(verdicts.size(), 1u);
}

// The title's back closes the info area first, through the close button's own wiring; only with
// the area closed does it leave.
TEST_F(QuizScreenTest, BackClosesTheInfoAreaFirstThenLeaves) {
    engine::Entity* closeEntity = Make("CloseInfo", &infoHeader->GetEntity());
    closeEntity->AddComponent<engine::RectTransform>();
    auto* close = closeEntity->AddComponent<engine::Button>();
    int closes = 0;
    // The area is closed by this listener, as a scene's own wiring would do it. The count shows
    // that Back went through the button's click and did not just close the area itself.
    close->onClick.AddListener(engine::Callback<>::FromFunction([&] {
        ++closes;
        screen->ToggleInfoArea(false);
    }));
    screen->closeInfoButton = close;
    int leaves = 0;
    screen->onBack.AddListener(engine::Callback<>::FromFunction([&leaves] { ++leaves; }));
    Ask({"Flute"});
    screen->ToggleInfoArea(true);
    EXPECT_TRUE(screen->IsInfoAreaShown());
    screen->Back();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(leaves, 0);
    // The state changes at once, before a frame has run; the scale reaches zero only after the
    // settling below.
    EXPECT_FALSE(screen->IsInfoAreaShown());
    Settle();
    EXPECT_EQ(infoHeader->GetTransform().localScale, glm::vec3(0.0f));
    // With the area closed the same call leaves, and the close button is not clicked a second
    // time.
    screen->Back();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(leaves, 1);
}

// No verdict has been given here, so nothing has to be repainted or reopened. Box 1 gets a colour
// that the screen does not use for verdicts, which a repaint of all boxes would overwrite.
TEST_F(QuizScreenTest, TakingBackALetterOfAnOpenAnswerChangesOnlyThatBoxAndItsButton) {
    Ask({"Flute"});
    Type(u"FLU");
    boxes[0]->ChangeImageColor(
        {0.2f, 0.4f, 0.6f, 1.0f}); // a colour of its own, to see that nothing repaints it
    TapBox(2);
    EXPECT_EQ(Letters(3), u"F U");
    EXPECT_EQ(ColourOf(1), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_TRUE(LetterPanelOpen());
    EXPECT_EQ(answer.Value(), "FLU") << "a take-back does not write the typed answer";
    Type(u"L");
    EXPECT_EQ(answer.Value(), "FLU");
    EXPECT_EQ(Letters(3), u"FLU");
}

TEST_F(QuizScreenTest, ASecondWrongVerdictCompletesTheFirstShakeAtOnceAndStartsANewOne) {
    Ask({"Oboe"});
    Type(u"OBE");
    // The boxes now read O, B, E, O instead of OBOE.
    ButtonFor(u'O')->OnPointerClick({}); // the right letters in a wrong order
    ASSERT_EQ(verdicts, (std::vector<bool>{false}));
    engine::Transform& panel = answerPanel->GetTransform();
    const glm::vec3 home = panel.localPosition;
    bool away = false; // the shake has the panel off its place
    // Steps until the panel is really off its place, for at most 0.2 s. Stopping on a frame where
    // the shake passes through home would make the check for its completion empty.
    for (int frame = 0; frame < 6 && !away; ++frame) {
        driver.Step();
        away = panel.localPosition != home;
    }
    ASSERT_TRUE(away);
    // The last verdict was false too, so this relies on a repeated value still being reported; the
    // screen must act on a report, not on a change.
    isCorrect.SetValue(false); // the quiz logic's next verdict, while the first shake runs
    EXPECT_EQ(panel.localPosition, home) << "the first shake was completed";
    // One tween, not two: a first shake left running would write the same position as the new one.
    EXPECT_EQ(Tweens().CountTweens(panel.GetEntity().GetId()), 1);
    driver.StepFrames(3);
    EXPECT_TRUE(Tweens().IsTweening(panel));
    // Together with the three frames before, 17 frames or about 0.57 s have passed since the
    // second verdict, so the new shake has had its full half second.
    driver.StepFrames(14);
    EXPECT_FALSE(Tweens().IsTweening(panel));
    EXPECT_EQ(panel.localPosition, home);
}

TEST_F(QuizScreenTest, ClearAnswerEmptiesEveryBoxAndBringsEveryButtonBack) {
    Ask({"Bass Drum"});
    // Five of the eight letters, so the answer is still open and no verdict takes part.
    Type(u"BASSD");
    answerPanel->ClearAnswer();
    Settle();
    EXPECT_EQ(Letters(5), u"     ");
    // The index must go back along with the letters; the D typed below then lands in the first
    // box.
    EXPECT_EQ(answerPanel->currentIndex, 0);
    for (ChoicesButton* b : pool) {
        if (b->GetEntity().IsActiveInHierarchy()) {
            EXPECT_EQ(b->buttonImage->GetTransform().localScale, glm::vec3(1.0f));
        }
    }
    Type(u"D");
    EXPECT_EQ(Letters(1), u"D");
}

TEST_F(QuizScreenTest, ATwoWordNameUsesBothRowsAndIsJudgedWithoutItsSpace) {
    Ask({"Bass Drum"});
    EXPECT_TRUE(answerPanel->secondAnswerDisplayRow->GetEntity().IsActiveSelf());
    // Four boxes for BASS and four for DRUM: the space gets no box and is not typed.
    ASSERT_EQ(answerPanel->answerBoxUnitsAvailable.size(), 8u);
    // The list holds just the boxes in use. Its fifth entry is the box at index 10, so the unused
    // ones at 4 to 9 are left out and typing runs straight on from S to D.
    EXPECT_EQ(answerPanel->answerBoxUnitsAvailable[4].Get(), boxes[10])
        << "the second word starts the second row";
    Type(u"BASSDRUM");
    EXPECT_EQ(answer.Value(), "BASSDRUM");
    EXPECT_EQ(verdicts, (std::vector<bool>{true}));
}

TEST_F(QuizScreenTest, LettersAreUpperCasedByTheInvariantMappingThatTheJudgingUses) {
    Ask({"cuíca"}); // a lower-case accented letter: a locale's mapping may leave or mangle it
    // Collects the letters on offer, decoys included, in the order of the pool. That order is not
    // the word's, so each letter is searched for.
    std::u16string shown;
    for (ChoicesButton* b : pool)
        if (b->GetEntity().IsActiveInHierarchy())
            shown.push_back(b->CurrentLetter());
    for (char16_t c : std::u16string_view(u"CUÍCA"))
        EXPECT_NE(shown.find(c), std::u16string::npos);
    Type(u"CUÍCA");
    EXPECT_EQ(answer.Value(), "CUÍCA");
    EXPECT_EQ(verdicts, (std::vector<bool>{true}));
}

TEST_F(QuizScreenTest, InitializeWithoutASelectedInstrumentChangesNothing) {
    // Marks both objects with values that a real initialization would replace, so that an early
    // return can be seen.
    infoDetails->SetText("kept");
    clearAnswer->SetActive(false);
    screen->Initialize();
    EXPECT_EQ(infoDetails->GetText(), "kept");
    EXPECT_FALSE(clearAnswer->IsActiveSelf());
    EXPECT_FALSE(screen->instrument);
}

TEST_F(QuizScreenTest, InitializeHidesTheInfoAreaAndWritesTheDescriptionWithTheNameBlanked) {
    Ask({"Flute", "Oboe"});
    // The five letters of Flute become five underscores.
    EXPECT_EQ(infoDetails->GetText(), "About _____");
    EXPECT_EQ(infoHeader->GetTransform().localScale, glm::vec3(0.0f));
    EXPECT_EQ(infoDetails->GetTransform().localScale, glm::vec3(0.0f));
    EXPECT_EQ(answerPanel->GetTransform().localScale, glm::vec3(1.0f));
    EXPECT_EQ(letters->GetTransform().localScale, glm::vec3(1.0f));
    EXPECT_TRUE(clearAnswer->IsActiveSelf());
    EXPECT_EQ(screen->instrument.Get(), instruments[0].get());
}

// The info area tells the answer only once it is given: at the right answer, and from then on
// whenever the solved instrument is asked again.
TEST_F(QuizScreenTest, TheInfoAreaShowsTheFullDescriptionOnceTheInstrumentIsSolved) {
    Ask({"Flute", "Oboe"});
    Type(u"FLUT");
    EXPECT_EQ(infoDetails->GetText(), "About _____");
    Type(u"E");
    ASSERT_EQ(verdicts, (std::vector<bool>{true}));
    EXPECT_EQ(infoDetails->GetText(), "About Flute");
    // Nothing is typed this time: the name is shown because the instrument counts as solved, not
    // because a verdict has just come in.
    screen->Initialize(); // the solved flute asked again
    EXPECT_EQ(infoDetails->GetText(), "About Flute");
}

TEST_F(QuizScreenTest, TheInfoAreaSwitchedBackMidwayReturnsSmoothlyToItsStartScales) {
    Ask({"Flute"});
    engine::Transform* info = &infoHeader->GetTransform();
    engine::Transform* panel = &answerPanel->GetTransform();
    screen->ToggleInfoArea(true);
    EXPECT_FALSE(clearAnswer->IsActiveSelf());
    driver.StepFrames(3); // 0.1 s
    const float midway = info->localScale.x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    // While opening, the two sides are complementary: with the info at 0.4 the panel stands at
    // 0.6.
    EXPECT_NEAR(panel->localScale.x, 1.0f - midway, 1e-5f);
    screen->ToggleInfoArea(false);
    EXPECT_TRUE(clearAnswer->IsActiveSelf());
    // Each frame is compared with the one before, starting from the midway scale, so the closing
    // has to go on from where the opening had got to.
    float previous = midway;
    for (int frame = 0; frame < 8; ++frame) {
        driver.Step();
        EXPECT_LT(std::fabs(info->localScale.x - previous), 0.25f) << "no jump at frame " << frame;
        previous = info->localScale.x;
    }
    for (engine::Transform* t : {info, &infoDetails->GetTransform()})
        EXPECT_NEAR(t->localScale.x, 0.0f, 1e-5f);
    for (engine::Transform* t : {panel, &letters->GetTransform()})
        EXPECT_NEAR(t->localScale.x, 1.0f, 1e-5f);
}

// Closed, the info gives the letters back at once and, shrinking away over them, takes no taps.
TEST_F(QuizScreenTest, ClosingTheInfoAreaBringsThePanelsBackAtOnceAndItsPanelTakesNoTaps) {
    // Gives the info header an image whose raycast flag shows whether the area takes taps.
    auto* panel = infoHeader->GetEntity().AddComponent<engine::Image>();
    Ask({"Flute"});
    screen->ToggleInfoArea(true);
    EXPECT_TRUE(panel->GetRaycastTarget());
    Settle();
    screen->ToggleInfoArea(false);
    // No frame has run since the closing, so the flag and the two panels' scales change in the
    // call itself, while the info still has its full size.
    EXPECT_FALSE(panel->GetRaycastTarget());
    EXPECT_EQ(letters->GetTransform().localScale, glm::vec3(1.0f));
    EXPECT_EQ(answerPanel->GetTransform().localScale, glm::vec3(1.0f));
    driver.Step();
    EXPECT_GT(infoHeader->GetTransform().localScale.x, 0.0f) << "the info shrinks away";
    EXPECT_EQ(letters->GetTransform().localScale, glm::vec3(1.0f));
    screen->ToggleInfoArea(true);
    EXPECT_TRUE(panel->GetRaycastTarget());
}

TEST_F(QuizScreenTest, TheInfoAreaShownFullyScalesTheInfoInAndThePanelsOut) {
    Ask({"Flute"});
    screen->ToggleInfoArea(true);
    Settle();
    // Each object is read on another axis, y, z and x, so a scale that changes along one axis only
    // would show up.
    EXPECT_NEAR(infoHeader->GetTransform().localScale.y, 1.0f, 1e-5f);
    EXPECT_NEAR(infoDetails->GetTransform().localScale.z, 1.0f, 1e-5f);
    EXPECT_NEAR(letters->GetTransform().localScale.x, 0.0f, 1e-5f);
    // A new question while the info area is still moving starts from the plain answer view.
    screen->ToggleInfoArea(false);
    driver.Step();
    screen->Initialize();
    Settle();
    EXPECT_EQ(letters->GetTransform().localScale, glm::vec3(1.0f));
    EXPECT_EQ(infoHeader->GetTransform().localScale, glm::vec3(0.0f));
}

TEST_F(QuizScreenTest, InArModeTheInstructionAndThePlacementButtonFollowTheSurfaceReports) {
    isArAvailable.SetValue(true);
    isInArMode.SetValue(true);
    Ask({"Flute"});
    EXPECT_FALSE(arInstruction->IsActiveSelf());
    EXPECT_TRUE(placement->isInteractable());

    // A lost surface does two things in AR mode: it shows the instruction and blocks the placement
    // button. A found one undoes both.
    isPlaneDetected.SetValue(false);
    EXPECT_TRUE(arInstruction->IsActiveSelf());
    EXPECT_FALSE(placement->isInteractable());
    isPlaneDetected.SetValue(true);
    EXPECT_FALSE(arInstruction->IsActiveSelf());
    EXPECT_TRUE(placement->isInteractable());

    isPlaneDetected.SetValue(false);
    isInArMode.SetValue(false);
    EXPECT_FALSE(arInstruction->IsActiveSelf()) << "leaving AR mode hides it";
    // The variable still holds false, but returning to AR mode is not a surface report, so the
    // instruction stays hidden.
    isInArMode.SetValue(true);
    EXPECT_FALSE(arInstruction->IsActiveSelf()) << "shown again only by the next report";
}

TEST_F(QuizScreenTest, OutsideArModeNoSurfaceReportShowsTheInstruction) {
    isArAvailable.SetValue(true);
    Ask({"Flute"});
    // The two reactions differ outside AR mode: the report is ignored for the instruction but
    // still blocks the placement button.
    isPlaneDetected.SetValue(false);
    EXPECT_FALSE(arInstruction->IsActiveSelf());
    EXPECT_FALSE(placement->isInteractable());
}

TEST_F(QuizScreenTest, TheArSwitchIsShownExactlyWhileArIsAvailable) {
    Ask({"Flute"});
    EXPECT_FALSE(arSwitch->IsActiveSelf());
    isArAvailable.SetValue(true);
    EXPECT_TRUE(arSwitch->IsActiveSelf());
    isArAvailable.SetValue(false);
    EXPECT_FALSE(arSwitch->IsActiveSelf());
}

TEST_F(QuizScreenTest, ThePlacementButtonIsShownOnlyInArModeAndThenTakesItsInitialState) {
    placement->isOnAtInitialize = true;
    placement->textWhenOn = "Done";
    // Outside AR mode the call hides the button and does not apply the authored state, so the
    // toggle stays off.
    screen->ToggleARPlacementToggleButton();
    EXPECT_FALSE(placement->GetEntity().IsActiveSelf());
    EXPECT_FALSE(placement->toggle->GetIsOn());
    isInArMode.SetValue(true);
    // The label is written by this listener when the toggle changes. It has to be wired before the
    // next call, which turns the toggle on.
    placement->toggle->onValueChanged.AddListener(
        engine::Callback<bool>(placement, &ToggleButton::OnValueChanged));
    screen->ToggleARPlacementToggleButton();
    EXPECT_TRUE(placement->GetEntity().IsActiveSelf());
    EXPECT_TRUE(placement->toggle->GetIsOn());
    EXPECT_EQ(placement->btnLabel->GetText(), "Done");
}

TEST_F(QuizScreenTest, ADestroyedScreenNoLongerFollowsTheLettersOrTheVariables) {
    Ask({"Flute"});
    EXPECT_EQ(letters->onSelected.GetListenerCount(), 1);
    // Others may follow the verdict as well, so the test compares with the count before the
    // destruction and expects exactly one fewer.
    const int following = isCorrect.Actions().Count();
    world.Destroy(&screen->GetEntity());
    EXPECT_EQ(letters->onSelected.GetListenerCount(), 0);
    EXPECT_EQ(isCorrect.Actions().Count(), following - 1);
    // Both variables outlive the screen; a callback left behind would now run on a destroyed
    // object.
    isArAvailable.SetValue(true);
    isPlaneDetected.SetValue(false); // nothing to call any more
}

} // namespace
} // namespace quizscreen
