// The answer panel: boxes laid out for one or two words, the next box to fill, the typed answer,
// colours, and the order in which taken-back boxes are filled again (taps on the boxes).
#include "QuizUiFixture.h"

#include "engine/core/LogCapture.h"

namespace {

using quizui::QuizUiTest;

// Builds a panel over two rows of eight boxes and seven columns and plays the part of the quiz
// screen that feeds it. Initialize splits a name into boxes numbered across both rows; after that
// Place asks for the next free box, fills it and attaches a callback that empties it and returns
// it to the panel. currentIndex is the zero-based point where the search for a free box begins,
// and it moves back when an earlier box is returned.
struct Answer : QuizUiTest {
    AnswerDisplayRow* first = MakeRow("FirstRow", {40, 1100}, 8, 7);
    AnswerDisplayRow* second = MakeRow("SecondRow", {40, 950}, 8, 7);
    AnswerPanel* panel = nullptr;

    Answer() {
        first->anchorIfDual = engine::Alignment::LowerCenter;
        second->anchorIfDual = engine::Alignment::UpperCenter;
        engine::Entity* e = scene->CreateEntity("AnswerPanel", &canvas->GetEntity());
        panel = e->AddComponent<AnswerPanel>();
        panel->firstAnswerDisplayRow = first;
        panel->secondAnswerDisplayRow = second;
    }

    // No range check: number must lie between 1 and the count of available boxes, so Initialize
    // has to run first.
    AnswerBoxUnit* Box(int number) const { // numbered from 1, as the panel numbers them
        return panel->answerBoxUnitsAvailable[static_cast<std::size_t>(number - 1)].Get();
    }

    // What the quiz screen does with a picked letter: fill the next box and give it the means to
    // take the letter back when tapped.
    AnswerBoxUnit* Place(char16_t letter) {
        AnswerBoxUnit* box = panel->GetNextBoxToFillWith(letter);
        if (!box)
            return nullptr;
        box->SetLetter(letter);
        const engine::Handle<AnswerBoxUnit> filled(box);
        // Resetting also removes this listener, so a refilled box gets one fresh callback from
        // Place instead of collecting them.
        box->onClicked.AddListener(engine::Callback<>::FromFunction([this, filled] {
            filled->ResetState();
            panel->ReturnToSelection(filled);
        }));
        return box;
    }
    void PlaceAll(std::u16string_view letters) {
        for (char16_t c : letters)
            Place(c);
    }
    // Zero stands for no box; real numbers begin at 1, so the two cannot be confused.
    int NumberOf(const AnswerBoxUnit* box) const { return box ? box->assignedNumber : 0; }
};

TEST_F(Answer, LaysOutOneBoxPerCharacterOverOneOrTwoRows) {
    struct Case {
        std::string name;
        int first;
        int second; // -1: second row hidden
    };
    // A third word gets no boxes: Steel Pan Drum gives 5 and 3. The double space in Ab  Cd makes
    // an empty second word, so the second row is shown with 0 boxes. Contrabassoons has 14 letters
    // but is cut to the 7 columns. The accented capital is two bytes and one box; its literal is
    // split because the following c would be read as a hex digit.
    for (const Case& c : {Case{"Flute", 5, -1}, Case{"Bass Drum", 4, 4}, Case{"Steel Pan Drum", 5, 3},
                          Case{"Ab  Cd", 2, 0}, Case{"Contrabassoons", 7, -1},
                          Case{"\xC3\x89"
                               "clair",
                               6, -1},
                          Case{"", 0, -1}}) {
        SCOPED_TRACE(c.name);
        panel->Initialize(c.name);
        const int total = c.first + std::max(0, c.second);
        ASSERT_EQ(static_cast<int>(panel->answerBoxUnitsAvailable.size()), total);
        EXPECT_EQ(first->activeBoxUnits.size(), static_cast<std::size_t>(c.first));
        for (int n = 1; n <= total; ++n)
            EXPECT_EQ(Box(n)->assignedNumber, n);
        for (int n = 1; n <= c.first; ++n)
            EXPECT_EQ(Box(n), first->answerBoxUnits[static_cast<std::size_t>(n - 1)].Get());
        EXPECT_EQ(second->GetEntity().IsActiveSelf(), c.second >= 0);
        EXPECT_EQ(first->gridLayout->GetChildAlignment(),
                  c.second >= 0 ? engine::Alignment::LowerCenter : engine::Alignment::MiddleCenter);
        if (c.second >= 0) {
            EXPECT_EQ(second->gridLayout->GetChildAlignment(), engine::Alignment::UpperCenter);
        }
        EXPECT_EQ(panel->currentIndex, 0);
    }
}

TEST_F(Answer, InitializeEmptiesAndWhitensEveryBoxOfTheNewAnswer) {
    panel->Initialize("Bass Drum");
    PlaceAll(u"BASSDRUM");
    panel->ColorAnswerBoxes({1.0f, 0.5f, 0.5f, 1.0f});
    panel->Initialize("Oboe");
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FALSE(Box(n)->isOccupied());
        EXPECT_EQ(Box(n)->GetImage()->GetColor(), glm::vec4(1.0f));
        EXPECT_EQ(Box(n)->onClicked.GetListenerCount(), 0);
    }
}

TEST_F(Answer, TakenBackBoxesAreFilledFirstEarliestFirstSkippingOccupiedOnes) {
    panel->Initialize("Clarinet");
    PlaceAll(u"CLA");
    Settle();
    // Box 2 goes back before box 1, so the order of refilling follows position and not the order
    // of the taps. The index runs 3, 1, 0.
    TapOn(*Box(2));
    Settle();
    TapOn(*Box(1));
    Settle();
    EXPECT_FALSE(Box(1)->isOccupied());
    EXPECT_FALSE(Box(2)->isOccupied());
    EXPECT_EQ(panel->currentIndex, 0);
    EXPECT_EQ(NumberOf(Place(u'X')), 1);
    EXPECT_EQ(NumberOf(Place(u'Y')), 2);
    EXPECT_EQ(NumberOf(Place(u'Z')), 4); // box 3 still holds its letter
    EXPECT_EQ(panel->GetConstructedAnswer(), "XYAZ");
}

TEST_F(Answer, TakingBackALaterBoxMovesTheSearchBackToIt) {
    panel->Initialize("Piccolo");
    PlaceAll(u"PICCO");
    Settle();
    EXPECT_EQ(panel->currentIndex, 5);
    TapOn(*Box(3));
    EXPECT_EQ(panel->currentIndex, 2);
    EXPECT_EQ(NumberOf(Place(u'K')), 3);
    // The search starts again after box 3 and passes the occupied 4 and 5, so the next letter goes
    // to 6.
    EXPECT_EQ(NumberOf(Place(u'L')), 6);
}

TEST_F(Answer, ConstructedAnswerJoinsTheFilledBoxesWithoutGaps) {
    panel->Initialize("Oboe Solo");
    PlaceAll(u"OBOE");
    // Takes the second O back without a tap, leaving O, B and E with a hole at box 3.
    Box(3)->Clear();
    panel->ReturnToSelection(Box(3));
    EXPECT_EQ(panel->GetConstructedAnswer(), "OBE");
    Box(3)->SetLetter(u'\u00D6'); // letters beyond ASCII come out as UTF-8
    EXPECT_EQ(panel->GetConstructedAnswer(), "OB\xC3\x96"
                                             "E");
}

TEST_F(Answer, AllBoxesOccupiedOnlyOnceTheLastIsFilled) {
    panel->Initialize("Gong Bell");
    for (char16_t c : std::u16string_view(u"GONGBELL")) {
        EXPECT_FALSE(panel->areAllBoxesOccupied());
        Place(c);
    }
    EXPECT_TRUE(panel->areAllBoxesOccupied());
    EXPECT_EQ(panel->GetConstructedAnswer(), "GONGBELL");
    EXPECT_EQ(Place(u'X'), nullptr); // nothing left to fill
}

TEST_F(Answer, ColoursEveryBoxOfTheAnswerOnly) {
    panel->Initialize("Harp");
    panel->ColorAnswerBoxes({0.5f, 1.0f, 0.5f, 1.0f});
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(Box(n)->GetImage()->GetColor(), glm::vec4(0.5f, 1.0f, 0.5f, 1.0f));
    EXPECT_EQ(first->answerBoxUnits[4]->GetImage()->GetColor(), glm::vec4(1.0f));
}

TEST_F(Answer, ClearAnswerTakesEveryLetterBackWithoutSoundsEvenWhenLocked) {
    panel->Initialize("Horn Pipe");
    PlaceAll(u"HORNP");
    Settle();
    // Locks the first row only; HORN lies in it and P in the second, so the clearing has to work
    // on both sides of the lock.
    first->GetEntity().AddComponent<engine::CanvasGroup>()->SetInteractable(false);
    panel->ClearAnswer();
    for (int n = 1; n <= 8; ++n)
        EXPECT_FALSE(Box(n)->isOccupied()) << n;
    EXPECT_EQ(panel->currentIndex, 0);
    EXPECT_EQ(tapsHeard, 0);
}

TEST_F(Answer, ClearAnswerWithNothingPlacedCallsNothing) {
    panel->Initialize("Lute");
    int called = 0;
    // A listener on an empty box shows that ClearAnswer skips boxes without a letter.
    Box(2)->onClicked.AddListener(engine::Callback<>::FromFunction([&called] { ++called; }));
    panel->ClearAnswer();
    EXPECT_EQ(called, 0);
}

TEST_F(Answer, ReturnToSelectionIgnoresBoxesOutsideTheAnswer) {
    panel->Initialize("Lute");
    PlaceAll(u"LUT");
    // Neither call may touch the index, which stays at 3 for the three letters placed.
    panel->ReturnToSelection(first->answerBoxUnits[6]); // shown by no word
    panel->ReturnToSelection(nullptr);
    EXPECT_EQ(panel->currentIndex, 3);
}

TEST_F(Answer, WithoutAFirstRowTheNameGetsNoBoxesAndTheErrorSaysSo) {
    engine::LogCapture log;
    panel->firstAnswerDisplayRow = nullptr;
    panel->Initialize("Lute");
    EXPECT_TRUE(panel->answerBoxUnitsAvailable.empty());
    // With no boxes the question holds trivially, so true here does not mean that letters were
    // placed.
    EXPECT_TRUE(panel->areAllBoxesOccupied());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "AnswerPanel 'AnswerPanel' has no first answer row: 'Lute'"));
}

} // namespace
