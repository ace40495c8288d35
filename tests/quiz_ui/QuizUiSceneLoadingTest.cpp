// The answer and letter controls authored in a scene file: type names, field names, alignments by
// name, and the entry points a wired signal can call.
#include "src/GameTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/HeadlessFileSystem.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/quiz/layout/CentredGridLayout.h"
#include "src/quiz/ui/AnswerBoxUnit.h"
#include "src/quiz/ui/AnswerDisplayRow.h"
#include "src/quiz/ui/AnswerPanel.h"
#include "src/quiz/ui/ChoicesButton.h"
#include "src/quiz/ui/SelectionPanel.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// Loads one scene from JSON text through the headless engine and checks both what the load filled
// in and what the wired signals then do. The first half compares fields, enum names and id
// references with the component objects they should have become. The second half raises signals on
// those same objects, so it relies on the links checked before it. The raises are ordered, because
// each one changes the panel, box or letter state that the next checks look at.
TEST(QuizUiSceneLoading, ReadsEveryControlsFieldsByNameAndWiresItsEntryPoints) {
    // The scene text names its component types as strings, so the game's types are registered
    // before anything is loaded.
    RegisterGameTypes();
    // Capturing starts ahead of the load so that errors logged while the scene is read are counted
    // below.
    engine::LogCapture log;
    engine::HeadlessDriver driver;
    engine::HeadlessFileSystem files;
    engine::AssetDatabase assets(files);
    auto& scenes = driver.GetWorld().GetService<engine::SceneManager>();
    scenes.Configure(files, assets);
    // Ids link components across the tree in both directions: row 10 names box 12, which comes
    // later in the text, and panel 11 names row 10, which comes earlier. A reference therefore has
    // to resolve wherever its target stands.
    engine::Scene* scene = scenes.LoadSceneNow("scenes/quiz.scene.json", engine::Json::parse(R"({"entities": [
      {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
       "children": [
         {"name": "Row", "components": [
            {"type": "RectTransform"},
            {"type": "Quillon.CentredGridLayout", "fields": {"constraint": "FixedColumnCount", "constraintCount": 7,
                                                             "childAlignment": "UpperRight", "cellSize": [90, 90]}},
            {"id": 10, "type": "AnswerDisplayRow", "fields": {"anchorIfDual": "LowerCenter", "answerBoxUnits": [12]}}],
          "children": [
            {"name": "Box", "components": [
               {"type": "RectTransform"}, {"type": "Image"},
               {"id": 12, "type": "AnswerBoxUnit", "fields": {"letterTM": 13, "interactable": true, "onClicked": [
                  {"target": 21, "method": "ToggleInteractability", "argument": false}]}}],
             "children": [{"name": "Letter", "components": [
               {"type": "RectTransform"}, {"id": 13, "type": "Text", "fields": {"alignment": "MiddleCenter"}}]}]}]},
         {"id": 2, "name": "Answer", "components": [
            {"id": 11, "type": "AnswerPanel", "fields": {"firstAnswerDisplayRow": 10, "secondAnswerDisplayRow": null}}]},
         {"name": "Letters", "components": [
            {"type": "RectTransform"}, {"type": "CanvasGroup"},
            {"type": "Quillon.CentredGridLayout", "fields": {"constraint": "FixedColumnCount", "constraintCount": 7}},
            {"id": 21, "type": "Melodex.UI.SelectionPanel", "fields": {"choicesButtonsPool": [22], "onSelected": []}}],
          "children": [
            {"name": "Choice", "components": [
               {"type": "RectTransform"},
               {"id": 22, "type": "Melodex.UI.ChoicesButton", "fields": {"buttonImage": 23, "labelTM": 24,
                  "onClicked": [{"target": 11, "method": "ClearAnswer"}]}}],
             "children": [
               {"name": "Face", "components": [{"type": "RectTransform"}, {"id": 23, "type": "Image"}]},
               {"name": "Label", "components": [{"type": "RectTransform"}, {"id": 24, "type": "Text"}]}]}]},
         {"name": "Start", "components": [{"type": "RectTransform"},
            {"type": "Button", "fields": {"onClick": [{"target": 11, "method": "Initialize", "argument": "Oud"}]}}]}]}]})"));
    // Everything below goes through the scene pointer, so a failed load has to end the test here.
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries()[0].message);

    auto* rowGrid = scene->FindByPath("Canvas/Row")->GetComponent<Quillon::CentredGridLayout>();
    EXPECT_EQ(rowGrid->GetChildAlignment(), engine::Alignment::UpperRight);
    EXPECT_EQ(rowGrid->GetCellSize(), glm::vec2(90.0f, 90.0f));
    auto* row = scene->FindByPath("Canvas/Row")->GetComponent<AnswerDisplayRow>();
    EXPECT_EQ(row->anchorIfDual, engine::Alignment::LowerCenter);
    // The JSON gives the row no gridLayout, yet it must end up holding the grid that sits on its
    // own entity.
    EXPECT_EQ(row->gridLayout.Get(), rowGrid);
    // The seven is the constraintCount of that grid, so the row's limit follows the layout and is
    // not a field of its own in the scene.
    EXPECT_EQ(row->maxLettersPerRow(), 7);
    auto* box = scene->FindByPath("Canvas/Row/Box")->GetComponent<AnswerBoxUnit>();
    // The size is asserted first because the next line reads entry 0.
    ASSERT_EQ(row->answerBoxUnits.size(), 1u);
    EXPECT_EQ(row->answerBoxUnits[0].Get(), box);
    EXPECT_EQ(scene->FindByPath("Canvas/Row/Box/Letter")->GetComponent<engine::Text>()->GetAlignment(),
              engine::Alignment::MiddleCenter);
    auto* letters = scene->FindByPath("Canvas/Letters")->GetComponent<Melodex::UI::SelectionPanel>();
    ASSERT_EQ(letters->choicesButtonsPool.size(), 1u);
    auto* choice = letters->choicesButtonsPool[0].Get();
    // Id 23 is the Image on Face, a child of the choice, so a reference to a component on another
    // entity arrives as the right object.
    EXPECT_EQ(choice->buttonImage.Get(),
              scene->FindByPath("Canvas/Letters/Choice/Face")->GetComponent<engine::Image>());

    // Wired calls: the start button lays out "Oud" (three boxes, one row here; the answer asks
    // for three, the row has one), a box tap locks the letters, a letter tap clears the answer.
    auto* panel = scene->FindByPath("Canvas/Answer")->GetComponent<AnswerPanel>();
    scene->FindByPath("Canvas/Start")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(panel->answerBoxUnitsAvailable.size(), 1u);
    // Numbering starts at 1, so the only box laid out gets 1 and not 0.
    EXPECT_EQ(box->assignedNumber, 1);
    // The box's wired call passes false to ToggleInteractability on component 21, which shows up
    // in the canvas group next to that panel.
    box->onClicked.Invoke();
    EXPECT_FALSE(letters->canvasGroup->GetInteractable());
    int takenBack = 0;
    // The box is given a letter so that ClearAnswer has something to take back.
    box->SetLetter(u'O');
    // The counter is added only now, after the earlier tap, so that tap is not counted and the
    // expected total is one.
    box->onClicked.AddListener(engine::Callback<>::FromFunction([&takenBack] { ++takenBack; }));
    // The call reaches ClearAnswer on the panel, which in turn raises the filled box's own
    // onClicked once. Raising the signal directly works although the letters were locked above.
    choice->onClicked.Invoke();
    EXPECT_EQ(takenBack, 1);
}

} // namespace
