// Letter buttons (labels, used and available faces, taps) and the letter panel (how many buttons
// it shows, where the name's letters go, which decoys it draws), with seeded shuffles.
#include "QuizUiFixture.h"

#include "engine/core/LogCapture.h"
#include "src/shared_state/RandomizerExtensions.h"
#include "src/shared_state/SeededRandom.h"

#include <algorithm>
#include <numeric>

namespace {

using quizui::ChoicesButton;
using quizui::QuizUiTest;
using quizui::SelectionPanel;

// Drives a letter panel and its buttons through the UI driver and checks what a player would see
// or trigger. The Letters fixture builds the panel and records each button it reports in
// `selected`, while the inherited `tapsHeard` counts the click sounds, so a test can tell a
// reported tap from an ignored one. Most tests populate the panel, call Settle so that the tweens
// end, then tap or read state; those about a tween in progress step a few frames instead. Panel
// contents are random, so tests either hold for whatever is drawn or pass in a seeded generator.
struct Letters : QuizUiTest {
    std::vector<engine::Handle<ChoicesButton>> selected;

    SelectionPanel* Panel(int pool, int columns) {
        SelectionPanel* panel = MakeLetterPanel(pool, columns);
        // Selections are kept in order with duplicates, so a tap reported twice shows up as a size
        // of 2.
        panel->onSelected.AddListener(engine::Callback<engine::Handle<ChoicesButton>>::FromFunction(
            [this](const engine::Handle<ChoicesButton>& b) { selected.push_back(b); }));
        return panel;
    }
    // The position is an index into the pool, not a grid row or column, and it is not
    // range-checked: callers must keep it from 0 to the pool size minus 1.
    static ChoicesButton* At(const SelectionPanel& panel, int position) {
        return panel.choicesButtonsPool[static_cast<std::size_t>(position)].Get();
    }
    static int ShownCount(const SelectionPanel& panel) {
        int n = 0;
        for (const auto& b : panel.choicesButtonsPool)
            n += b->GetEntity().IsActiveSelf() ? 1 : 0;
        return n;
    }
};

// --- One button -----------------------------------------------------------------------------

TEST_F(Letters, SetButtonShowsTheLetterUpperCasedAndKeepsItsOwnCase) {
    SelectionPanel* panel = Panel(1, 7);
    ChoicesButton* button = At(*panel, 0);
    struct Case {
        char16_t letter;
        const char* shown;
    };
    // The expected labels are UTF-8 bytes. U+00FF is the awkward case: its capital is U+0178,
    // outside Latin-1, so the usual step of subtracting 0x20 would give U+00DF, the sharp s,
    // instead.
    for (const Case c : {Case{u'h', "H"}, Case{u'Q', "Q"}, Case{u'\u00E9', "\xC3\x89"},
                         Case{u'\u03B2', "\xCE\x92"}, Case{u'\u00FF', "\xC5\xB8"},
                         Case{u'\u00DF', "\xC3\x9F"}}) { // sharp s has no one-unit capital: it stays
        button->SetButton(c.letter);
        EXPECT_EQ(button->CurrentLetter(), c.letter);
        EXPECT_EQ(button->labelTM->GetText(), c.shown);
    }
}

TEST_F(Letters, UsedButtonShrinksAwayAndStaysShut) {
    ChoicesButton* button = At(*Panel(1, 7), 0);
    Settle();
    button->MarkAsUsed(true);
    driver.Step();
    // Read after a single frame: the button must lock when the shrink starts, not when it ends.
    EXPECT_FALSE(button->GetInteractable());
    Settle();
    EXPECT_EQ(button->buttonImage->GetTransform().localScale, glm::vec3(0.0f));
    EXPECT_FALSE(button->GetInteractable());
}

TEST_F(Letters, BroughtBackWhileShrinkingItGrowsAgainAndOpensWhenGrown) {
    ChoicesButton* button = At(*Panel(1, 7), 0);
    Settle();
    button->MarkAsUsed(true);
    // Two frames are enough to take the scale below 1 without ending the shrink, which leaves a
    // partial value to compare the regrowth with.
    driver.StepFrames(2);
    const float shrunk = ScaleOf(*button->buttonImage);
    EXPECT_LT(shrunk, 1.0f);
    button->MarkAsUsed(false);
    driver.Step();
    EXPECT_GT(ScaleOf(*button->buttonImage), shrunk); // the shrink was killed
    EXPECT_FALSE(button->GetInteractable());
    Settle();
    EXPECT_EQ(button->buttonImage->GetTransform().localScale, glm::vec3(1.0f));
    EXPECT_TRUE(button->GetInteractable());
}

TEST_F(Letters, TapOnAnAvailableButtonPlaysAndReportsThatButtonOnce) {
    SelectionPanel* panel = Panel(14, 7);
    panel->PopulateChoices(u"HARP");
    Settle();
    TapOn(*At(*panel, 3));
    ASSERT_EQ(selected.size(), 1u);
    // Compared by identity rather than by letter, because two shown buttons may carry the same
    // letter.
    EXPECT_EQ(selected[0].Get(), At(*panel, 3));
    EXPECT_EQ(tapsHeard, 1);
}

TEST_F(Letters, TapsOnUsedHiddenOrLockedButtonsAreIgnoredSilently) {
    SelectionPanel* panel = Panel(28, 7);
    panel->PopulateChoices(u"HARP"); // 14 shown
    Settle();
    ChoicesButton* used = At(*panel, 0);
    // The centre is taken while the button is still available, so the later tap goes to the spot
    // where it could have been tapped.
    const glm::vec2 usedAt = CentreOf(*used);
    used->MarkAsUsed(true);
    Settle();
    Tap(usedAt);
    EXPECT_TRUE(selected.empty());

    ChoicesButton* hidden = At(*panel, 20); // beyond the 14 shown
    // Activated for one frame so that the grid gives it a place, which provides a real point to
    // tap once it is hidden again.
    hidden->GetEntity().SetActive(true);
    driver.Step();
    const glm::vec2 hiddenAt = CentreOf(*hidden);
    hidden->ToggleVisibility(false);
    Tap(hiddenAt);
    // Only the hidden button is ruled out, since the tap may land on another one. That is also why
    // `selected` is cleared and the sound count is saved before the next part.
    for (const auto& b : selected)
        EXPECT_NE(b.Get(), hidden);

    selected.clear();
    const int heard = tapsHeard;
    panel->ToggleInteractability(false);
    TapOn(*At(*panel, 2));
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(tapsHeard, heard);
    // The same tap is repeated after unlocking, which shows that the lock, and not a missed
    // position, silenced the first one.
    panel->ToggleInteractability(true);
    TapOn(*At(*panel, 2));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].Get(), At(*panel, 2));
    EXPECT_EQ(tapsHeard, heard + 1);
}

TEST_F(Letters, ATapDuringTheFacesTweenIsIgnored) {
    SelectionPanel* panel = Panel(7, 7);
    panel->PopulateChoices(u"OBOE");
    Settle();
    ChoicesButton* button = At(*panel, 0);
    button->MarkAsUsed(true);
    button->MarkAsUsed(false); // same frame: grows from full size to full size, done at once
    driver.Step();
    EXPECT_TRUE(button->GetInteractable());
    button->MarkAsUsed(true);
    driver.Step();
    button->MarkAsUsed(false); // grows back over a few frames
    TapOn(*button);
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(tapsHeard, 0);
}

// --- The panel ------------------------------------------------------------------------------

struct CountCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::u16string letters;
    int columns;
    int pool;
    int shown;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// CountCase; without it, failures would print the struct as raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from Letters.
class PanelCounts : public Letters, public ::testing::WithParamInterface<CountCase> {};

// N = min(pool, (L / C + 2) * C); the first N buttons of the pool shown, the rest hidden; the
// name's letters each on a button of their own among them, every other shown button a decoy from
// A to Y that is not in the name. Over many seeds.
TEST_P(PanelCounts, ShowsTheFirstNButtonsWithTheNamesLettersAndDecoysFromAToY) {
    const CountCase& c = GetParam();
    SelectionPanel* panel = Panel(c.pool, c.columns);
    // One panel is refilled on every pass, so buttons or letters left over from the previous fill
    // would fail the checks too.
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        SeededRandom random(seed);
        // The generator lives for one pass only, so the panel must be handed the new one before it
        // is populated.
        panel->SetRandom(&random);
        panel->PopulateChoices(c.letters);
        EXPECT_EQ(ShownCount(*panel), c.shown);
        std::u16string shownLetters;
        for (int p = 0; p < c.pool; ++p) {
            ChoicesButton* b = At(*panel, p);
            EXPECT_EQ(b->GetEntity().IsActiveSelf(), p < c.shown) << p;
            if (p < c.shown)
                shownLetters.push_back(b->CurrentLetter());
        }
        std::u16string decoys = shownLetters;
        // Only one occurrence is removed per letter, so repeats need buttons of their own: BASSOON
        // takes 7 of its 21 shown buttons, two of them for O and two for S, and leaves 14 decoys.
        for (char16_t letter : c.letters) { // each letter of the name takes one button
            const auto it = std::find(decoys.begin(), decoys.end(), letter);
            // Stops the test here, because erasing the end iterator is undefined.
            ASSERT_NE(it, decoys.end());
            decoys.erase(it);
        }
        for (char16_t d : decoys) {
            EXPECT_GE(d, u'A');
            EXPECT_LE(d, u'Y');
            EXPECT_EQ(c.letters.find(d), std::u16string::npos);
        }
    }
}

// L / C is integer division: CORNET gives (6 / 7 + 2) * 7 = 14, while TRUMPET gives (7 / 7 + 2) *
// 7 = 21. ACCORDION gives (9 / 4 + 2) * 4 = 16, cut to its pool of 9, which leaves no room for
// decoys.
INSTANTIATE_TEST_SUITE_P(Table, PanelCounts,
                         ::testing::Values(CountCase{"Six_Seven_28", u"CORNET", 7, 28, 14},
                                           CountCase{"Seven_Seven_28", u"TRUMPET", 7, 28, 21},
                                           CountCase{"Ten_Seven_18_CutToThePool", u"GLOCKENSPI", 7, 18, 18},
                                           CountCase{"Thirteen_Seven_28", u"CONTRABASSOON", 7, 28, 21},
                                           CountCase{"Fourteen_Seven_28", u"CONTRABASSOONS", 7, 28, 28},
                                           CountCase{"None_Seven_28", u"", 7, 28, 14},
                                           CountCase{"Three_OneColumn_9", u"SAZ", 1, 9, 5},
                                           CountCase{"RepeatedLetters", u"BASSOON", 7, 28, 21},
                                           CountCase{"NameAsLongAsThePool", u"ACCORDION", 4, 9, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Letters, NamesLettersGoWhereTheSeededShuffleOfThePositionsPutsThem) {
    SelectionPanel* panel = Panel(28, 7);
    SeededRandom random(2024);
    panel->SetRandom(&random);
    panel->PopulateChoices(u"VIOLA");
    // A second generator with the same seed replays the panel's draws. This matches only while the
    // panel's first use of its generator is to shuffle the positions 0 to 13, so drawing decoys
    // earlier would break the test.
    SeededRandom same(2024);
    std::vector<int> positions(14);
    std::iota(positions.begin(), positions.end(), 0);
    RandomizerExtensions::Shuffle(positions, same);
    for (std::size_t j = 0; j < 5; ++j)
        EXPECT_EQ(At(*panel, positions[j])->CurrentLetter(), u"VIOLA"[j]) << j;
}

TEST_F(Letters, ARepeatedLetterIsOnTwoButtonsAndZIsShownWhenTheNameHasIt) {
    SelectionPanel* panel = Panel(28, 7);
    SeededRandom random(7);
    panel->SetRandom(&random);
    panel->PopulateChoices(u"ZITHERZ");
    int zs = 0;
    for (const auto& b : panel->choicesButtonsPool)
        if (b->GetEntity().IsActiveSelf() && b->CurrentLetter() == u'Z') {
            ++zs;
            EXPECT_EQ(b->labelTM->GetText(), "Z");
        }
    // Exactly 2 also proves that no decoy is a Z, since 14 of the 21 shown buttons are decoys.
    EXPECT_EQ(zs, 2);
}

TEST_F(Letters, ANameOfEveryLetterFromAToYLeavesTheDecoyButtonsHidden) {
    SelectionPanel* panel = Panel(28, 7);
    std::u16string all;
    for (char16_t c = u'A'; c <= u'Y'; ++c)
        all.push_back(c);
    // The formula gives (25 / 7 + 2) * 7 = 35, cut to the pool of 28; the 3 buttons left without a
    // letter must be hidden.
    panel->PopulateChoices(all); // N = 28, 25 letters, no decoy possible
    EXPECT_EQ(ShownCount(*panel), 25);
}

TEST_F(Letters, ANameLongerThanThePoolIsReportedAndShowsNoLetters) {
    engine::LogCapture log;
    SelectionPanel* panel = Panel(8, 4);
    panel->PopulateChoices(u"OBOE");
    // The formula asks for 12 buttons here and the pool caps it at 8 without an error. Only a name
    // with more letters than the pool has buttons is reported, hence the single error counted
    // below.
    EXPECT_EQ(ShownCount(*panel), 8);
    panel->PopulateChoices(u"CONTRABASSOON");
    EXPECT_EQ(ShownCount(*panel), 0);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SelectionPanel 'Letters' cannot show the 13 letters "
                                                      "of 'CONTRABASSOON': its pool has only 8 buttons"));
}

TEST_F(Letters, PopulatingAgainUnlocksThePanelAndBringsUsedButtonsBack) {
    SelectionPanel* panel = Panel(14, 7);
    panel->PopulateChoices(u"HARP");
    Settle();
    At(*panel, 0)->MarkAsUsed(true);
    panel->ToggleInteractability(false);
    Settle();
    panel->PopulateChoices(u"LUTE");
    // Read before any frame is stepped, so PopulateChoices itself must unlock the group; the
    // button's face still needs Settle to grow back.
    EXPECT_TRUE(panel->canvasGroup->GetInteractable());
    Settle();
    EXPECT_EQ(At(*panel, 0)->buttonImage->GetTransform().localScale, glm::vec3(1.0f));
    EXPECT_TRUE(At(*panel, 0)->IsInteractable());
}

TEST_F(Letters, APanelStopsListeningToItsButtonsWhenDestroyed) {
    engine::LogCapture log; // this bare panel has neither grid nor group
    // Buttons outside the panel's own tree, so that they outlive it.
    engine::Entity* holder = scene->CreateEntity("Holder", &canvas->GetEntity());
    holder->AddComponent<engine::RectTransform>();
    ChoicesButton* a = MakeChoice("A", *holder);
    ChoicesButton* b = MakeChoice("B", *holder);
    engine::Entity* e = scene->CreateEntity("Panel", &canvas->GetEntity());
    // Kept inactive until the pool is filled, so that the panel finds its buttons when activation
    // makes it subscribe to them.
    e->SetActive(false);
    auto* panel = e->AddComponent<SelectionPanel>();
    panel->choicesButtonsPool = {a, b};
    e->SetActive(true);
    EXPECT_EQ(a->onClicked.GetListenerCount(), 1);
    scene->Destroy(e);
    // A frame passes before the counts are read, so the listeners need not be gone by the time
    // Destroy returns.
    driver.Step();
    EXPECT_EQ(a->onClicked.GetListenerCount(), 0);
    EXPECT_EQ(b->onClicked.GetListenerCount(), 0);
}

} // namespace
