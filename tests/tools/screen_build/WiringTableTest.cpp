// The wiring table names who writes and who reads each variable and event, and refuses a field
// whose role it does not know.
#include "tools/screen_build/WiringTable.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// Beats out who gets a row on which side. The listener reads the event in its gameEvent field but
// writes the one its response raises, and QuizScreen writes userAnswer yet only reads
// isAnswerCorrect, though both fields look alike in the scene. The click target given as the
// number 9 yields no row.
TEST(WiringTable, SignalsWriteListenersReadAndRolesComeFromTheComponentsType) {
    tools::WiringTable table;
    table.AddScene("scenes/menus.scene.json", Json::parse(R"({"entities": [{"id": 1, "name": "Menus", "components": [
        {"id": 2, "type": "GameEventListener", "fields": {"ListenedEventsAndResponses": [
            {"gameEvent": "events/Shown.asset.json", "response": [{"target": "events/Next.asset.json", "method": "Raise"}]}]}}],
      "children": [
        {"id": 3, "name": "Key1", "components": [{"id": 4, "type": "Button", "fields": {"onClick": [
            {"target": "events/Shown.asset.json", "method": "Raise"}, {"target": 9, "method": "Close"}]}}]},
        {"id": 5, "name": "Key2", "components": [{"id": 6, "type": "Button", "fields": {"onClick": [
            {"target": "events/Shown.asset.json", "method": "Raise"}]}}]},
        {"id": 7, "name": "Quiz", "components": [{"id": 8, "type": "Melodex.UI.QuizScreen", "fields": {
            "userAnswer": "variables/AnswerString.asset.json", "isAnswerCorrect": "variables/IsCorrect.asset.json"}}]}]}]})"));
    // Rows are sorted by path with .asset.json dropped, and a side nobody fills shows a dash. Key1
    // and Key2 do the same thing, so they fold into Key1..2, and Melodex.UI.QuizScreen is
    // shortened to QuizScreen.
    EXPECT_EQ(table.Markdown(), "| Variable or event | Written by | Read by |\n|---|---|---|\n"
                                "| `events/Next` | menus: Menus (GameEventListener) Raise | - |\n"
                                "| `events/Shown` | menus: Menus/Key1..2 (Button) Raise | menus: Menus (GameEventListener) |\n"
                                "| `variables/AnswerString` | menus: Menus/Quiz (QuizScreen) | - |\n"
                                "| `variables/IsCorrect` | - | menus: Menus/Quiz (QuizScreen) |\n");
}

TEST(WiringTable, AFieldWhoseRoleIsNotKnownIsRefusedByName) {
    tools::WiringTable table;
    try {
        // The value is a variable path like those accepted above, so only the unknown pairing of
        // type and field can cause the refusal.
        table.AddScene("scenes/x.scene.json", Json::parse(R"({"entities": [{"id": 1, "name": "A", "components": [
            {"id": 2, "type": "NewThing", "fields": {"watched": "variables/IsCorrect.asset.json"}}]}]})"));
        // Reached only when nothing was thrown. FAIL leaves the test at once, so an accepted scene
        // cannot pass unnoticed.
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("NewThing.watched names variables/IsCorrect.asset.json"), std::string::npos)
            << e.what();
    }
}

} // namespace
