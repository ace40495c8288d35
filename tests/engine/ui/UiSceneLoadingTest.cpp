// UI objects authored in scene files: fields by name, enumerations by name, wired signals.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/HeadlessFileSystem.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTypes.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// Loads scene documents from JSON text and checks what the components hold afterwards. Both tests
// set up a driver, an in-memory file system and an asset database, and pass the last two to the
// world's SceneManager with Configure before LoadSceneNow parses a document. The loaded scene is
// then searched by slash-separated entity paths, and getters show whether a field arrived. Bad
// values are expected to cost one logged error and leave the rest of the scene usable, so the
// error count is checked beside the values.
TEST(UiSceneLoading, ReadsFieldsAndEnumerationsByNameAndWiresSignals) {
    engine::RegisterUiTypes();
    engine::LogCapture log;
    engine::HeadlessDriver driver;
    engine::HeadlessFileSystem files;
    engine::AssetDatabase assets(files);
    auto& scenes = driver.GetWorld().GetService<engine::SceneManager>();
    scenes.Configure(files, assets);
    // Ids sit on entities and on components alike: 1 and 2 are entities, while 3 belongs to the
    // Text component. The button's onClick names target 3, so it must resolve to that Text and not
    // to an entity. The entity named Bad carries the one value that is meant to fail.
    engine::Scene* scene = scenes.LoadSceneNow("scenes/ui.scene.json", engine::Json::parse(R"({"entities": [
      {"id": 1, "name": "Canvas", "components": [
         {"type": "RectTransform"},
         {"type": "Canvas", "fields": {"sortingOrder": 3, "scaleMode": "ScaleWithScreenSize", "match": 0.5}}],
       "children": [
         {"id": 2, "name": "Label", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"id": 3, "type": "Text", "fields": {"text": "???", "alignment": "MiddleCenter", "fontSize": 48, "color": [1, 0, 0, 1]}}]},
         {"name": "Grid", "components": [
            {"type": "RectTransform"},
            {"type": "GridLayoutGroup", "fields": {"cellSize": [120, 120], "constraint": "FixedColumnCount",
                                                   "constraintCount": 7, "padding": {"left": 4, "top": 2}}}]},
         {"name": "Button", "components": [
            {"type": "RectTransform"},
            {"type": "Button", "fields": {"onClick": [{"target": 3, "method": "SetText", "argument": "tapped"}]}}]},
         {"name": "Toggle", "components": [
            {"type": "RectTransform"},
            {"type": "Toggle", "fields": {"isOn": true, "interactable": false}}]},
         {"name": "Bad", "components": [{"type": "GridLayoutGroup", "fields": {"startCorner": "Middle"}}]}]}]})"));
    auto* canvas = scene->FindByPath("Canvas")->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->GetSortingOrder(), 3);
    // Kept for the rest of the test, since the same label is read again after the click to see its
    // text replaced.
    auto* label = scene->FindByPath("Canvas/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label->GetText(), "???");
    EXPECT_EQ(label->GetAlignment(), engine::Alignment::MiddleCenter);
    EXPECT_FLOAT_EQ(label->GetColor().r, 1.0f);
    auto* grid = scene->FindByPath("Canvas/Grid")->GetComponent<engine::GridLayoutGroup>();
    EXPECT_EQ(grid->GetConstraint(), engine::GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->GetConstraintCount(), 7);
    EXPECT_EQ(grid->GetPadding().left, 4);
    EXPECT_FALSE(scene->FindByPath("Canvas/Toggle")->GetComponent<engine::Toggle>()->IsInteractable());
    // Invoking the signal directly leaves out pointer input and layout, so only the wiring is
    // tested: target 3, method SetText, argument "tapped".
    scene->FindByPath("Canvas/Button")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(label->GetText(), "tapped");
    // Exactly one error shows two things: the bad corner was reported, and none of the other
    // fields in the document was refused. An assertion that stops here also spares a second, less
    // useful failure below.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "field 'startCorner': 'Middle' is not one of UpperLeft, UpperRight, LowerLeft, LowerRight"));
}

// Runs two constraints with two counts, four loads in all, through one driver and one scene
// manager.
TEST(UiSceneLoading, AGridStoredWithNoColumnsOrRowsIsOneErrorAndLaysOutByTheDefault) {
    // A stored count of no columns or rows divided by zero when laid out (a fuzz finding,
    // tests/fuzz/findings/content): it is refused at load, naming the field, and the grid keeps its
    // default count of 2.
    engine::RegisterUiTypes();
    engine::HeadlessDriver driver;
    engine::HeadlessFileSystem files;
    engine::AssetDatabase assets(files);
    auto& scenes = driver.GetWorld().GetService<engine::SceneManager>();
    scenes.Configure(files, assets);
    for (const char* constraint : {"FixedColumnCount", "FixedRowCount"}) {
        // Zero is the value that would be a divisor; -3 shows that the refusal covers negative
        // counts as well.
        for (int count : {0, -3}) {
            SCOPED_TRACE(std::string(constraint) + " " + std::to_string(count));
            // Made anew for each combination, so the count of one error below belongs to a single
            // load.
            engine::LogCapture log;
            // The raw string is closed and reopened around the two varying values, for instance
            // giving "constraint": "FixedRowCount", "constraintCount": -3. The count is spliced in
            // without quotes so that it stays a JSON number.
            const std::string text = R"({"entities": [{"name": "Grid", "components": [{"type": "RectTransform"},
                {"type": "GridLayoutGroup", "fields": {"cellSize": [10, 10], "constraint": ")" +
                                     std::string(constraint) + R"(", "constraintCount": )" + std::to_string(count) +
                                     R"(}}], "children": [{"name": "A", "components": [{"type": "RectTransform"}]},
                                      {"name": "B", "components": [{"type": "RectTransform"}]},
                                      {"name": "C", "components": [{"type": "RectTransform"}]}]}]})";
            engine::Scene* scene = scenes.LoadSceneNow("scenes/grid.scene.json", engine::Json::parse(text));
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "scenes/grid.scene.json"));
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field 'constraintCount'"));
            auto* grid = scene->FindByPath("Grid")->GetComponent<engine::GridLayoutGroup>();
            EXPECT_EQ(grid->GetConstraintCount(), 2);
            // Layout happens in the step, so positions are read only after it. With the count at
            // 2, three children need two columns under either constraint (3 / 2 rounded up for two
            // rows), which is why one set of expectations serves both.
            driver.Step();
            auto at = [&](const char* path) {
                return scene->FindByPath(path)->GetComponent<engine::RectTransform>()->anchoredPosition;
            };
            // Two columns, or two rows filled row by row: B beside A, C below A (three children).
            EXPECT_FLOAT_EQ(at("Grid/A").y, at("Grid/B").y);
            EXPECT_NE(at("Grid/A").x, at("Grid/B").x);
            EXPECT_FLOAT_EQ(at("Grid/A").x, at("Grid/C").x);
            EXPECT_NE(at("Grid/A").y, at("Grid/C").y);
            // The world outlives the loop, so the scene is removed here; otherwise grids from
            // earlier cases would still be there when later ones step.
            driver.GetWorld().DestroyScene(scene);
        }
    }
}

} // namespace
