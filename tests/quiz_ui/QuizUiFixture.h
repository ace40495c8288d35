#pragma once
// The quiz's answer and letter controls on a canvas at scale 1 (1080 x 1920), built as a scene
// load builds them (fields set before each control's creation step), with a tap sound whose plays
// are counted. Taps go through the UI event system at the controls' screen positions.
#include "src/audio/SoundEvent.h"
#include "src/audio/SoundInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiFixture.h"
#include "src/quiz/layout/CentredGridLayout.h"
#include "src/quiz/ui/AnswerBoxUnit.h"
#include "src/quiz/ui/AnswerDisplayRow.h"
#include "src/quiz/ui/AnswerPanel.h"
#include "src/quiz/ui/ChoicesButton.h"
#include "src/quiz/ui/SelectionPanel.h"

#include <memory>
#include <string>
#include <vector>

namespace quizui {

using Melodex::UI::ChoicesButton;
using Melodex::UI::SelectionPanel;

struct QuizUiTest : uitest::UiTest {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    std::unique_ptr<engine::AudioClip> tapClip =
        engine::AudioClip::FromSamples("tap", 1, 1000, std::vector<int16_t>(10, 0));
    SoundEvent tapEvent;
    SoundInfo tapSound;
    int tapsHeard = 0;

    QuizUiTest() {
        tapSound.soundEvent = &tapEvent;
        tapSound.toPlay = tapClip.get();
        tapEvent.AddPlayer(1, [this](engine::AudioClip*, engine::AudioMixerGroup*) -> engine::AudioSource* {
            ++tapsHeard;
            return nullptr;
        });
    }

    engine::TweenManager& Tweens() { return world.GetService<engine::TweenManager>(); }

    // A grid of 100 x 100 cells 10 apart in `columns` columns, centred, lower-left corner at r.
    Quillon::CentredGridLayout* MakeGrid(const std::string& name, engine::Rect r, int columns) {
        auto* grid = MakeBox(name, canvas, r)->GetEntity().AddComponent<Quillon::CentredGridLayout>();
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(columns);
        grid->SetCellSize({100.0f, 100.0f});
        grid->SetSpacing({10.0f, 10.0f});
        grid->SetChildAlignment(engine::Alignment::MiddleCenter);
        return grid;
    }

    static engine::Text* AddLabel(engine::Entity& label) {
        auto* rt = label.AddComponent<engine::RectTransform>();
        rt->anchorMin = {0.0f, 0.0f};
        rt->anchorMax = {1.0f, 1.0f};
        rt->sizeDelta = {0.0f, 0.0f};
        return label.AddComponent<engine::Text>();
    }

    // A box (image background, label child) under `parent`.
    AnswerBoxUnit* MakeAnswerBox(const std::string& name, engine::Entity& parent) {
        engine::Entity* e = scene->CreateEntity(name, &parent);
        e->SetActive(false);
        e->AddComponent<engine::RectTransform>();
        e->AddComponent<engine::Image>();
        auto* box = e->AddComponent<AnswerBoxUnit>();
        box->letterTM = AddLabel(*scene->CreateEntity(name + "Letter", e));
        box->soundOnClick = &tapSound;
        e->SetActive(true);
        return box;
    }

    // A row of `boxes` boxes over a grid of `columns` columns, 1000 x 120, lower-left at r.
    AnswerDisplayRow* MakeRow(const std::string& name, glm::vec2 at, int boxes, int columns) {
        Quillon::CentredGridLayout* grid = MakeGrid(name, {at.x, at.y, 1000.0f, 120.0f}, columns);
        engine::Entity& e = grid->GetEntity();
        auto* row = e.AddComponent<AnswerDisplayRow>();
        for (int i = 0; i < boxes; ++i)
            row->answerBoxUnits.emplace_back(MakeAnswerBox(name + "Box" + std::to_string(i + 1), e));
        return row;
    }

    // A letter button: the button's rect, a face image below it that shrinks, the label on the face.
    ChoicesButton* MakeChoice(const std::string& name, engine::Entity& parent) {
        engine::Entity* e = scene->CreateEntity(name, &parent);
        e->SetActive(false);
        e->AddComponent<engine::RectTransform>();
        auto* button = e->AddComponent<ChoicesButton>();
        engine::Entity* face = scene->CreateEntity(name + "Face", e);
        auto* faceRect = face->AddComponent<engine::RectTransform>();
        faceRect->anchorMin = {0.0f, 0.0f};
        faceRect->anchorMax = {1.0f, 1.0f};
        faceRect->sizeDelta = {0.0f, 0.0f};
        button->buttonImage = face->AddComponent<engine::Image>();
        button->SetTargetGraphic(button->buttonImage);
        button->labelTM = AddLabel(*scene->CreateEntity(name + "Label", face));
        button->soundOnClick = &tapSound;
        e->SetActive(true);
        return button;
    }

    // A letter panel: canvas group, centred grid of `columns` columns, a pool of `pool` buttons.
    SelectionPanel* MakeLetterPanel(int pool, int columns,
                                    engine::Rect r = {40.0f, 200.0f, 1000.0f, 700.0f}) {
        Quillon::CentredGridLayout* grid = MakeGrid("Letters", r, columns);
        engine::Entity& e = grid->GetEntity();
        e.SetActive(false);
        e.AddComponent<engine::CanvasGroup>();
        auto* panel = e.AddComponent<SelectionPanel>();
        for (int i = 0; i < pool; ++i)
            panel->choicesButtonsPool.emplace_back(MakeChoice("Choice" + std::to_string(i), e));
        e.SetActive(true);
        return panel;
    }

    void Settle() { driver.StepFrames(12); } // every letter and face tween has ended

    static glm::vec2 CentreOf(const engine::Component& c) {
        return c.GetEntity().GetComponent<engine::RectTransform>()->GetScreenRect().Center();
    }
    void TapOn(const engine::Component& c) { Tap(CentreOf(c)); }
    static float ScaleOf(const engine::Component& c) { return c.GetTransform().localScale.x; }
};

} // namespace quizui
