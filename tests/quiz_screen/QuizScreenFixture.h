/*
 * Builds a whole quiz screen with its quiz logic in memory, so that tests can act as a player and
 * read the result. The constructor wires inactive entities, activates the root and steps one
 * frame; Ask then makes a group of instruments, selects one and initialises the screen. Type and
 * TapBox act through the widgets' own click handlers and let frames pass after each tap, so
 * animations finish before the next. Screen and logic are joined by the shared variables held here
 * as members, which is why both are given the same ones.
 */
#pragma once
// A quiz screen built in code with the real quiz logic beside it: two answer rows of ten boxes, a
// pool of 28 letter buttons in seven columns, the info area and the AR controls, and helpers that
// tap letters and boxes the way their own tap handlers take them.
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Ui.h"
#include "src/presentation/ar/ARModeToggle.h"
#include "src/quiz/InstrumentGroup.h"
#include "src/quiz/InstrumentInfo.h"
#include "src/quiz/QuizManager.h"
#include "src/quiz/layout/CentredGridLayout.h"
#include "src/quiz/ui/AnswerBoxUnit.h"
#include "src/quiz/ui/AnswerDisplayRow.h"
#include "src/quiz/ui/AnswerPanel.h"
#include "src/quiz/ui/ChoicesButton.h"
#include "src/quiz/ui/QuizScreen.h"
#include "src/quiz/ui/SelectionPanel.h"
#include "src/quiz/ui/ToggleButton.h"
#include "src/shared_state/SeededRandom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quizscreen {

using Melodex::UI::ChoicesButton;
using Melodex::UI::QuizScreen;

struct QuizScreenTest : ::testing::Test {
    engine::HeadlessDriver driver;
    engine::World& world = driver.GetWorld();
    engine::MemoryPreferenceStore prefs;
    // A fixed seed makes whatever the letter panel draws from it come out the same on every run.
    SeededRandom random{7};
    engine::Scene* scene = world.CreateScene("Quiz");

    AssetVariable selectedInstrument{"SelectedInstrument"};
    AssetVariable selectedGroup{"SelectedGroup"};
    StringVariable answer{"AnswerString"};
    BoolVariable isCorrect{"IsCorrect"};
    BoolVariable isArAvailable{"IsArAvailable"};
    BoolVariable isInArMode{"IsInArMode"};
    BoolVariable isPlaneDetected{"IsPlaneDetected"};
    std::vector<bool> verdicts; // every value the quiz logic gave isCorrect

    QuizScreen* screen = nullptr;
    AnswerPanel* answerPanel = nullptr;
    Melodex::UI::SelectionPanel* letters = nullptr;
    std::vector<AnswerBoxUnit*> boxes; // the first row's ten, then the second row's
    std::vector<ChoicesButton*> pool;
    engine::Entity* clearAnswer = nullptr;
    engine::Entity* arSwitch = nullptr;
    engine::Entity* arInstruction = nullptr;
    ToggleButton* placement = nullptr;
    engine::Text* infoDetails = nullptr;
    engine::RectTransform* infoHeader = nullptr;

    // Keeps the instruments alive: the group and the selection variable are only given pointers to
    // them.
    std::vector<std::unique_ptr<Melodex::InstrumentInfo>> instruments;
    std::unique_ptr<Melodex::InstrumentGroup> group;

    QuizScreenTest() {
        world.GetService<engine::PreferenceService>().SetStore(&prefs);
        // Registered before the quiz component is enabled, so no verdict is missed.
        isCorrect.Register(engine::Callback<bool>::FromFunction([this](bool v) { verdicts.push_back(v); }),
                           VariableBase::kDeriveKey);

        engine::Entity* root = scene->CreateEntity("Canvas");
        root->SetActive(false); // everything wired first, then created in one go
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::UiHitTester>();

        auto* quiz = Make("Quiz", root)->AddComponent<QuizManager>();
        quiz->selectedInstrument = &selectedInstrument;
        quiz->selectedInstrumentGroup = &selectedGroup;
        quiz->isCorrectVariable = &isCorrect;
        quiz->answerStringVariable = &answer;

        engine::Entity* answerEntity = Make("AnswerPanel", root);
        answerPanel = answerEntity->AddComponent<AnswerPanel>();
        // Order matters: MakeRow appends its boxes to the shared list, so the first row must be
        // made first to hold numbers 1 to 10, with 11 to 20 in the second.
        answerPanel->firstAnswerDisplayRow = MakeRow("Row1", answerEntity, engine::Alignment::LowerCenter);
        answerPanel->secondAnswerDisplayRow = MakeRow("Row2", answerEntity, engine::Alignment::UpperCenter);

        engine::Entity* lettersEntity = Make("Letters", root);
        // LetterPanelOpen relies on the panel finding this group by itself, as nothing here
        // assigns canvasGroup.
        lettersEntity->AddComponent<engine::CanvasGroup>();
        auto* grid = lettersEntity->AddComponent<Quillon::CentredGridLayout>();
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(7);
        letters = lettersEntity->AddComponent<Melodex::UI::SelectionPanel>();
        letters->SetRandom(&random);
        for (int i = 0; i < 28; ++i) {
            engine::Entity* b = Make("Letter" + std::to_string(i + 1), lettersEntity);
            auto* button = b->AddComponent<ChoicesButton>();
            // The face is a child that holds both picture and label, so it can shrink while the
            // button's own rectangle stays as it is; ButtonFor looks at the face's scale.
            engine::Entity* face = Make("Face", b);
            button->buttonImage = face->AddComponent<engine::Image>();
            button->labelTM = Make("Label", face)->AddComponent<engine::Text>();
            button->SetTargetGraphic(button->buttonImage);
            // The same buttons go into two lists in the same order: one for the panel, one of
            // plain pointers for the helpers.
            letters->choicesButtonsPool.emplace_back(button);
            pool.push_back(button);
        }

        clearAnswer = Make("ClearAnswer", root);
        // Clearing runs through the button's click event, so a test can press the button instead
        // of calling the method.
        clearAnswer->AddComponent<engine::Button>()->onClick.AddListener(
            engine::Callback<>(answerPanel, &AnswerPanel::ClearAnswer));
        infoHeader = Make("InfoHeader", root)->GetComponent<engine::RectTransform>();
        infoDetails = Make("InfoDetails", root)->AddComponent<engine::Text>();

        arSwitch = Make("ArSwitch", root);
        arSwitch->AddComponent<engine::Image>();
        arSwitch->AddComponent<engine::Button>();
        auto* arToggle = arSwitch->AddComponent<Melodex::UI::ARModeToggle>();
        arToggle->isInARMode = &isInArMode;

        engine::Entity* placementEntity = Make("Placement", root);
        placementEntity->AddComponent<engine::Image>();
        placementEntity->AddComponent<engine::Toggle>();
        placement = placementEntity->AddComponent<ToggleButton>();
        placement->btnLabel = Make("Label", placementEntity)->AddComponent<engine::Text>();
        arInstruction = Make("ArInstruction", root);

        screen = Make("Screen", root)->AddComponent<QuizScreen>();
        screen->selectedInstrument = &selectedInstrument;
        // The same variables the quiz component was given, so an answer written on the screen's
        // side is judged by the logic and the verdict comes back.
        screen->userAnswer = &answer;
        screen->isAnswerCorrect = &isCorrect;
        screen->isARAvailable = &isArAvailable;
        screen->isInARMode = &isInArMode;
        screen->isARPlaneDetected = &isPlaneDetected;
        screen->answerPanel = answerPanel;
        screen->selectionPanel = letters;
        screen->arModeToggle = arToggle;
        screen->placementToggleButton = placement;
        // Works because Make gives each entity a RectTransform before anything else.
        screen->arMessageInstruction = arInstruction->GetComponent<engine::RectTransform>();
        screen->clearAnswerBtn = clearAnswer;
        screen->infoHeader = infoHeader;
        screen->infoDetailsTM = infoDetails;

        root->SetActive(true);
        driver.Step(); // first-frame hooks: the screen starts following
    }
    // Members are destroyed in reverse order, so prefs goes before driver and its world. The
    // service was given a pointer to that store and must let go of it first.
    ~QuizScreenTest() override { world.GetService<engine::PreferenceService>().SetStore(nullptr); }

    engine::Entity* Make(const std::string& name, engine::Entity* parent) {
        engine::Entity* e = scene->CreateEntity(name, parent);
        e->AddComponent<engine::RectTransform>();
        return e;
    }

    AnswerDisplayRow* MakeRow(const std::string& name, engine::Entity* parent, engine::Alignment dual) {
        engine::Entity* rowEntity = Make(name, parent);
        auto* grid = rowEntity->AddComponent<Quillon::CentredGridLayout>();
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(10);
        auto* row = rowEntity->AddComponent<AnswerDisplayRow>();
        // LowerCenter for the first row and UpperCenter for the second, so that the two lean
        // towards each other.
        row->anchorIfDual = dual;
        for (int i = 0; i < 10; ++i) {
            engine::Entity* b = Make("Box" + std::to_string(i + 1), rowEntity);
            b->AddComponent<engine::Image>();
            auto* box = b->AddComponent<AnswerBoxUnit>();
            box->letterTM = Make("Letter", b)->AddComponent<engine::Text>();
            row->answerBoxUnits.emplace_back(box);
            boxes.push_back(box);
        }
        return row;
    }

    // A group of instruments by name; selects the group, and the instrument at `selected`, as the
    // level selection does, then prepares the screen as its show does.
    void Ask(std::vector<std::string> names, std::size_t selected = 0) {
        std::vector<Melodex::InstrumentGroup::Instrument> list;
        for (auto& name : names) {
            auto info = std::make_unique<Melodex::InstrumentInfo>();
            info->instrumentName = name;
            info->description = "About " + name;
            // The pointer is taken before the move below, which leaves info empty.
            list.emplace_back(info.get());
            instruments.push_back(std::move(info));
        }
        group = std::make_unique<Melodex::InstrumentGroup>("Group", std::move(list));
        selectedGroup.SetValue(engine::Handle<engine::DataAsset>(group.get()));
        selectedInstrument.SetValue(engine::Handle<engine::DataAsset>(instruments[selected].get()));
        // Both selections are made before this call, so the screen prepares itself for the chosen
        // instrument; Settle then lets its animations run out.
        screen->Initialize();
        Settle();
    }

    // At 30 frames a second 0.4 s gives 12 frames, plus one because the cast cuts off any
    // fraction: 13 steps.
    void Settle(float seconds = 0.4f) { driver.StepFrames(static_cast<int>(seconds * 30.0f) + 1); }

    // An available, shown button carrying the letter.
    ChoicesButton* ButtonFor(char16_t letter) {
        // The first match in pool order wins. A button whose face is not at full scale is passed
        // over as used or still moving, so typing a double letter such as OO takes two different
        // buttons. Without a match the result is nullptr.
        for (ChoicesButton* b : pool)
            if (b->GetEntity().IsActiveInHierarchy() && b->CurrentLetter() == letter && b->IsInteractable() &&
                b->buttonImage->GetTransform().localScale.x == 1.0f)
                return b;
        return nullptr;
    }
    // Taps the letters' buttons one by one, each through its own tap handler, letting the faces shrink.
    void Type(std::u16string_view word) {
        for (char16_t c : word) {
            ChoicesButton* b = ButtonFor(c);
            // A failed ASSERT leaves Type, not the calling test, which goes on with the word half
            // typed. The cast narrows the letter to a char, so the message reads well for plain
            // ASCII letters only.
            ASSERT_NE(b, nullptr) << "no button for " << static_cast<char>(c);
            b->OnPointerClick({});
            Settle();
        }
    }
    void TapBox(int number) { // counted from 1, as the answer numbers them
        // Number 1 is the first box and 11 the first of the second row; a number outside 1 to 20
        // would index outside the list.
        boxes[static_cast<std::size_t>(number - 1)]->OnPointerClick({});
        Settle();
    }
    std::u16string Letters(int count) const {
        // Reads boxes strictly by position, so a count of 12 takes all ten of the first row,
        // whether in use or not, and then two of the second.
        std::u16string s;
        for (int i = 0; i < count; ++i)
            s.push_back(boxes[static_cast<std::size_t>(i)]->currentLetter());
        return s;
    }
    bool LetterPanelOpen() const { return letters->canvasGroup->GetInteractable(); }
    glm::vec4 ColourOf(int number) const {
        return boxes[static_cast<std::size_t>(number - 1)]->GetImage()->GetColor();
    }
    engine::TweenManager& Tweens() { return world.GetService<engine::TweenManager>(); }
};

} // namespace quizscreen
