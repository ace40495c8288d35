// Answer boxes (letter pop-ins, taps, colours, reset) and answer rows (how many boxes they show).
#include "QuizUiFixture.h"

#include <cmath>

namespace {

using quizui::QuizUiTest;

// Tests single boxes through AnswerBox and whole rows through AnswerRow, stepping the headless
// driver so that tweens and taps take effect. A box's logical letter changes at once, whereas its
// label's scale and its interactable flag follow the tween over later frames, so tests settle the
// box first or sample it frame by frame. A row hands out its leading boxes through SetDisplayRow
// after resetting the whole set.
struct AnswerBox : QuizUiTest {
    AnswerDisplayRow* row = MakeRow("Row", {40, 900}, 3, 7);
    AnswerBoxUnit* box = row->answerBoxUnits[0].Get();
    engine::Text* label = box->letterTM.Get();
    int clicked = 0;

    AnswerBox() { Settle(); }
    // Adds a run-time listener, the kind ResetState removes; it captures this, so clicked counts
    // the calls for the current test.
    void ListenAtRunTime() {
        box->onClicked.AddListener(engine::Callback<>::FromFunction([this] { ++clicked; }));
    }
};

TEST_F(AnswerBox, StartsEmptyWhiteWithItsLabelHiddenAndTakesTaps) {
    EXPECT_EQ(box->currentLetter(), u' ');
    EXPECT_FALSE(box->isOccupied());
    EXPECT_FLOAT_EQ(ScaleOf(*label), 0.0f);
    EXPECT_EQ(box->GetImage()->GetColor(), glm::vec4(1.0f));
    EXPECT_TRUE(box->IsInteractable());
}

TEST_F(AnswerBox, SetLetterPopsTheLetterInPastFullSizeAndRefusesTapsMeanwhile) {
    box->SetLetter(u'H');
    EXPECT_TRUE(box->isOccupied());
    EXPECT_EQ(label->GetText(), "H");
    float largest = 0.0f;
    driver.Step();
    EXPECT_FALSE(box->GetInteractable()); // the tween has started
    // Samples the scale before each step. Twelve frames have to cover the rest of the pop-in,
    // since afterwards the scale must be exactly full and taps allowed again.
    for (int i = 0; i < 12; ++i) {
        largest = std::max(largest, ScaleOf(*label));
        driver.Step();
    }
    EXPECT_GT(largest, 1.05f); // OutBack with a large overshoot
    EXPECT_FLOAT_EQ(ScaleOf(*label), 1.0f);
    EXPECT_TRUE(box->GetInteractable());
}

TEST_F(AnswerBox, SetLetterWithTheLetterAlreadyThereChangesNothing) {
    box->SetLetter(u'H');
    Settle();
    // Changed behind the box's back: a SetLetter that did its work again would write H over it.
    label->SetText("kept");
    box->SetLetter(u'H');
    EXPECT_FALSE(Tweens().IsTweening(label->GetTransform()));
    EXPECT_EQ(label->GetText(), "kept");
}

TEST_F(AnswerBox, ClearDuringThePopInShrinksLinearlyAndEndsEmptyAndInteractable) {
    box->SetLetter(u'H');
    driver.StepFrames(2); // part-way in
    box->Clear();
    // The letter is gone at once, while the label is still shrinking.
    EXPECT_EQ(box->currentLetter(), u' ');
    EXPECT_EQ(label->GetText(), "H"); // kept while it shrinks
    std::vector<float> scales;
    driver.Step(); // the hide tween starts from where the pop-in was killed
    // The limit of 30 frames ends the loop if the scale never reaches zero; the check after it
    // then fails instead of the test hanging.
    for (int i = 0; i < 30 && ScaleOf(*label) > 0.0f; ++i) {
        scales.push_back(ScaleOf(*label));
        driver.Step();
    }
    ASSERT_GE(scales.size(), 3u);
    // Each drop between neighbouring frames is compared with the first, as in 0.9, 0.7, 0.5 with
    // drops of 0.2. The final step to zero is not in the list, because it may be cut short by the
    // end of the tween.
    for (std::size_t i = 2; i < scales.size(); ++i)
        EXPECT_NEAR(scales[i - 1] - scales[i], scales[0] - scales[1], 1e-4f) << "a linear shrink";
    EXPECT_FLOAT_EQ(ScaleOf(*label), 0.0f);
    EXPECT_EQ(label->GetText(), " ");
    EXPECT_TRUE(box->GetInteractable());
}

TEST_F(AnswerBox, TapOnAnOccupiedBoxPlaysOnceAndInvokesOnce) {
    box->SetLetter(u'H');
    Settle();
    ListenAtRunTime();
    TapOn(*box);
    EXPECT_EQ(tapsHeard, 1);
    EXPECT_EQ(clicked, 1);
}

TEST_F(AnswerBox, TapOnAnEmptyBoxInvokesWithoutASound) {
    ListenAtRunTime();
    TapOn(*box);
    EXPECT_EQ(tapsHeard, 0);
    EXPECT_EQ(clicked, 1);
}

TEST_F(AnswerBox, TapsWhileAnimatingOrUnderALockedGroupOrHiddenAreIgnored) {
    ListenAtRunTime();
    box->SetLetter(u'H');
    TapOn(*box); // the pop-in lasts longer than the tap's two frames
    EXPECT_EQ(clicked, 0);
    Settle();
    auto* group = row->GetEntity().AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    TapOn(*box);
    EXPECT_EQ(clicked, 0);
    group->SetInteractable(true);
    // The centre is read while the box is visible, so the later tap lands on the same screen
    // point.
    const glm::vec2 where = CentreOf(*box);
    box->ToggleVisibility(false);
    Tap(where);
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(tapsHeard, 0);
    box->ToggleVisibility(true);
    Settle();
    TapOn(*box);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(tapsHeard, 1);
}

TEST_F(AnswerBox, ResetStateDropsRunTimeCallbacksButKeepsWiredOnes) {
    int wired = 0;
    // A persistent call stands for one wired in authored data; the reset has to leave it, so the
    // later tap raises wired to 1 while clicked stays 0.
    box->onClicked.AddPersistentCall({{}, "Count", [&wired] { ++wired; }});
    ListenAtRunTime();
    box->SetLetter(u'H');
    box->ChangeImageColor({1.0f, 0.5f, 0.5f, 1.0f});
    box->ResetState();
    EXPECT_FALSE(box->isOccupied());
    EXPECT_EQ(box->GetImage()->GetColor(), glm::vec4(1.0f));
    Settle();
    TapOn(*box);
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(wired, 1);
}

TEST_F(AnswerBox, ColourIsTheImagesOwnWithTheStateTintOnTop) {
    box->ChangeImageColor({0.5f, 1.0f, 0.5f, 1.0f});
    EXPECT_EQ(box->GetImage()->GetColor(), glm::vec4(0.5f, 1.0f, 0.5f, 1.0f));
    box->SetInteractable(false); // the disabled tint multiplies in; the colour stays
    EXPECT_EQ(box->GetImage()->GetColor(), glm::vec4(0.5f, 1.0f, 0.5f, 1.0f));
    EXPECT_NE(box->GetImage()->GetFinalColor(), box->GetImage()->GetColor());
}

// --- Rows -----------------------------------------------------------------------------------

struct AnswerRow : QuizUiTest {
    AnswerDisplayRow* row = MakeRow("Row", {40, 900}, 8, 7);

    // Leaves every box, shown or hidden, with a letter, a tint and a listener, so that each case
    // starts from something the reset has to undo.
    void DirtyEveryBox() {
        for (const auto& b : row->answerBoxUnits) {
            b->SetLetter(u'X');
            b->ChangeImageColor({1.0f, 0.5f, 0.5f, 1.0f});
            b->onClicked.AddListener(engine::Callback<>::FromFunction([] {}));
        }
    }
    int Shown() const {
        int n = 0;
        for (const auto& b : row->answerBoxUnits)
            n += b->GetEntity().IsActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(AnswerRow, ShowsTheFirstBoxesUpToItsColumnsAndResetsThemAll) {
    struct Case {
        int asked;
        int shown;
    };
    // The row has eight boxes but seven columns, so asking for 9 gives min(9, 7) = 7; -3 is
    // treated as 0.
    for (const Case c : {Case{5, 5}, Case{9, 7}, Case{7, 7}, Case{0, 0}, Case{-3, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.asked);
        DirtyEveryBox();
        const auto& active = row->SetDisplayRow(c.asked);
        ASSERT_EQ(static_cast<int>(active.size()), c.shown);
        for (int i = 0; i < c.shown; ++i)
            EXPECT_EQ(active[static_cast<std::size_t>(i)], row->answerBoxUnits[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Shown(), c.shown);
        for (const auto& b : row->answerBoxUnits) {
            EXPECT_FALSE(b->isOccupied());
            EXPECT_EQ(b->GetImage()->GetColor(), glm::vec4(1.0f));
            EXPECT_EQ(b->onClicked.GetListenerCount(), 0);
        }
    }
}

TEST_F(AnswerRow, ReturnsTheSameListRefilled) {
    // The address is kept because the call returns a reference to activeBoxUnits: a caller holding
    // the result for 3 sees it shrink to 2.
    const auto* first = &row->SetDisplayRow(3);
    const auto& second = row->SetDisplayRow(2);
    EXPECT_EQ(first, &second);
    EXPECT_EQ(second.size(), 2u);
    EXPECT_EQ(&second, &row->activeBoxUnits);
}

TEST_F(AnswerRow, ShownBoxesAreCentredInTheRow) {
    row->SetDisplayRow(3);
    driver.Step();
    // Three cells of 100, 10 apart (320), centred in 1000 from x = 40 on the screen: from 40 + 340.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(row->answerBoxUnits[static_cast<std::size_t>(i)]
                        ->GetEntity()
                        .GetComponent<engine::RectTransform>()
                        ->GetScreenRect()
                        .x,
                    380.0f + 110.0f * static_cast<float>(i), 1e-3f);
}

TEST_F(AnswerRow, ChangeAnchorUsesAnchorIfDualOnlyForTwoRows) {
    // LowerLeft differs from the MiddleCenter expected for a single row, so the two branches can
    // be told apart.
    row->anchorIfDual = engine::Alignment::LowerLeft;
    row->ChangeAnchor(true);
    EXPECT_EQ(row->gridLayout->GetChildAlignment(), engine::Alignment::LowerLeft);
    row->ChangeAnchor(false);
    EXPECT_EQ(row->gridLayout->GetChildAlignment(), engine::Alignment::MiddleCenter);
    EXPECT_EQ(row->maxLettersPerRow(), 7);
}

TEST_F(AnswerRow, ARowThatStartsHiddenShowsItsBoxesWhenSetUpBeforeItIsShown) {
    Quillon::CentredGridLayout* grid = MakeGrid("Second", {40, 700, 1000, 120}, 7);
    engine::Entity& e = grid->GetEntity();
    e.SetActive(false); // as authored: never active before the answer needs it
    auto* second = e.AddComponent<AnswerDisplayRow>();
    for (int i = 0; i < 4; ++i)
        second->answerBoxUnits.emplace_back(MakeAnswerBox("SecondBox" + std::to_string(i), e));
    // The boxes are set up under an inactive parent, so this must not depend on the row having
    // been active once.
    EXPECT_EQ(second->SetDisplayRow(4).size(), 4u);
    second->ToggleVisibility(true);
    EXPECT_TRUE(e.IsActiveInHierarchy());
}

} // namespace
