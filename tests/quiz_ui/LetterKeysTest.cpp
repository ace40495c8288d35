// The quiz from the keyboard: a letter key taps the first letter button showing it that a tap
// could reach, and Backspace taps the last filled box.
#include "QuizUiFixture.h"

#include "engine/input/QueuedKeyInput.h"
#include "engine/input/Keyboard.h"
#include "src/quiz/ui/LetterKeys.h"

namespace {

using namespace quizui;
using Melodex::UI::LetterKeys;

// Joins a key reader to a four-button letter panel and a three-box answer, then presses queued
// keys and reads which controls were tapped. The constructor gives every button and box a listener
// that writes a name such as "button0" or "box2" into `taps`, in click order. Press() queues a key
// and runs two frames, so its effect can be checked as soon as it returns.
struct LetterKeysTest : QuizUiTest {
    engine::QueuedKeyInput keys;
    SelectionPanel* panel = MakeLetterPanel(4, 4);
    AnswerPanel* answer = nullptr;
    LetterKeys* letterKeys = nullptr;
    std::vector<std::string> taps;

    LetterKeysTest() {
        world.GetService<engine::Keyboard>().SetKeyInput(&keys);
        engine::Entity* e = scene->CreateEntity("Answer", &canvas->GetEntity());
        e->AddComponent<engine::RectTransform>();
        answer = e->AddComponent<AnswerPanel>();
        answer->firstAnswerDisplayRow = MakeRow("Row", {40.0f, 1200.0f}, 3, 10);
        letterKeys = e->AddComponent<LetterKeys>();
        letterKeys->selectionPanel = panel;
        letterKeys->answerPanel = answer;
        // Set directly, without PopulateChoices, so the order is fixed: B shows on buttons 0 and
        // 2, with a lower-case letter behind the first.
        const char16_t letters[] = {u'b', u'A', u'B', u'C'};
        for (int i = 0; i < 4; ++i) {
            ChoicesButton* b = panel->choicesButtonsPool[static_cast<std::size_t>(i)].Get();
            b->SetButton(letters[i]);
            b->onClicked.AddListener(engine::Callback<>::FromFunction([this, i] { taps.push_back("button" + std::to_string(i)); }));
        }
        // Initialize has to come before the loop below, which takes the available boxes and their
        // numbers from its result.
        answer->Initialize("ABC");
        for (const auto& box : answer->answerBoxUnitsAvailable)
            box->onClicked.AddListener(engine::Callback<>::FromFunction(
                [this, n = box->assignedNumber] { taps.push_back("box" + std::to_string(n)); }));
        Settle();
    }
    // The keyboard was given a pointer to `keys`, which is destroyed before the base fixture's
    // world, so it is detached first.
    ~LetterKeysTest() override { world.GetService<engine::Keyboard>().SetKeyInput(nullptr); }

    void Press(engine::Key key) {
        keys.Tap(key);
        driver.StepFrames(2);
    }
};

TEST_F(LetterKeysTest, ALetterTapsTheFirstButtonShowingItThatCouldBeTapped) {
    Press(engine::Key::B); // "b" shows as B: the first of the two
    EXPECT_EQ(taps, (std::vector<std::string>{"button0"}));
    EXPECT_EQ(tapsHeard, 1) << "as a tap: its sound too";
    panel->choicesButtonsPool[0]->MarkAsUsed(true);
    Settle();
    Press(engine::Key::B);
    EXPECT_EQ(taps.back(), "button2") << "a used button is passed over";
    Press(engine::Key::Z);
    EXPECT_EQ(taps.size(), 2u) << "no button shows Z";
    panel->ToggleInteractability(false);
    Press(engine::Key::A);
    EXPECT_EQ(taps.size(), 2u) << "a locked panel takes no keys";
}

// A letter typed into the answer is the keyboard's use of that press (so C, typed, is no capture);
// a letter that no button shows is left unused, and the use lasts one frame.
TEST_F(LetterKeysTest, ATypedLetterMarksItsPressUsedForThatFrame) {
    auto& keyboard = world.GetService<engine::Keyboard>();
    keys.Tap(engine::Key::C);
    driver.StepFrames(1);
    EXPECT_TRUE(keyboard.WasUsed(engine::Key::C));
    driver.StepFrames(1);
    EXPECT_FALSE(keyboard.WasUsed(engine::Key::C));
    keys.Tap(engine::Key::Z);
    driver.StepFrames(1);
    EXPECT_FALSE(keyboard.WasUsed(engine::Key::Z)) << "no button shows Z";
}

TEST_F(LetterKeysTest, BackspaceTapsTheLastFilledBox) {
    Press(engine::Key::Backspace);
    EXPECT_TRUE(taps.empty()) << "no box is filled";
    // Boxes 1 and 2 of 3 are filled, so the tap must go to box 2 and not to the last box in the
    // row.
    answer->answerBoxUnitsAvailable[0]->SetLetter(u'A');
    answer->answerBoxUnitsAvailable[1]->SetLetter(u'B');
    Settle();
    Press(engine::Key::Backspace);
    EXPECT_EQ(taps, (std::vector<std::string>{"box2"}));
}

} // namespace
