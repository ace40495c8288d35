// A recipe's controls, copies, styles and references become the scene the loader reads; a recipe
// that cannot be made says where and why.
#include "tools/screen_build/SceneJsonWriter.h"
#include "tools/screen_build/ScreenRecipe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

namespace {

using Json = nlohmann::ordered_json;
using tools::RecipeError;
using tools::ScreenRecipe;

// `extra` is pasted in just before "entities", so it must be whole members, each ending in a
// comma, or empty. The ordered json type keeps keys as written, which the tests comparing
// Compact's text rely on.
Json Recipe(const char* entities, const char* extra = "") {
    return Json::parse(std::string(R"({"scene": "scenes/t.scene.json", "theme": "ui/Theme.asset.json", )") + extra +
                       R"("entities": )" + entities + "}");
}

// Every object of the made scene by its path ("Root/A", "Root/A:Image#1"), and back from its id.
struct Made {
    std::map<std::string, int> ids;
    std::map<int, std::string> paths;
    std::map<std::string, Json> fields;
    explicit Made(const Json& scene) {
        for (const Json& e : scene["entities"])
            Walk(e, "");
    }
    // Goes depth first, building each path from its parent's. A root has no parent and so gets no
    // leading slash.
    void Walk(const Json& e, const std::string& parent) {
        const std::string path = parent + (parent.empty() ? "" : "/") + e["name"].get<std::string>();
        Add(path, e["id"].get<int>());
        // Counted afresh for each entity and by type, from 1: components Image, Text, Image become
        // Image#1, Text#1 and Image#2.
        std::map<std::string, int> seen;
        for (const Json& c : e.value("components", Json::array())) {
            const std::string key =
                path + ":" + c["type"].get<std::string>() + "#" + std::to_string(++seen[c["type"].get<std::string>()]);
            Add(key, c["id"].get<int>());
            fields[key] = c.value("fields", Json::object());
        }
        for (const Json& child : e.value("children", Json::array()))
            Walk(child, path);
    }
    // Entities and components share one set of ids. emplace keeps the first path of an id, so a
    // second use reports both, and the walk goes on.
    void Add(const std::string& path, int id) {
        EXPECT_TRUE(paths.emplace(id, path).second) << "id " << id << " twice: " << path << ", " << paths[id];
        ids[path] = id;
    }
};

// "Key{n}" with a count of 3 makes Key1 to Key3, and "each" gives copy n the nth value of its
// list. The star in "@./Key*" turns one reference into an array of ids, while a reference without
// it becomes a single id.
TEST(ScreenRecipe, CopiesAPartByCountAndAPoolListsEveryCopyInOrder) {
    const Json recipe = Recipe(R"([{"name": "Letters", "components": [
            {"Panel": {"pool": "@./Key*:Melodex.UI.ChoicesButton", "first": "@./Key1/Face:Image"}}],
          "children": [{"name": "Key{n}", "part": "Key", "count": 3, "each": {"label": ["A", "B", "C"]}}]}])",
                               R"("parts": {"Key": {"components": [{"Melodex.UI.ChoicesButton": {"image": "@./Face:Image"}}],
          "children": [{"name": "Face", "components": [{"Image": {}}, {"Text": {"text": "{label}{n}"}}]}]}},)");
    const Made made(ScreenRecipe::Make(recipe));
    const Json pool = made.fields.at("Letters:Panel#1")["pool"];
    ASSERT_EQ(pool.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        const std::string key = "Letters/Key" + std::to_string(n);
        // Copies are numbered from 1 and the array from 0. Comparing position by position proves
        // the order, not just the membership.
        EXPECT_EQ(pool[static_cast<std::size_t>(n - 1)], made.ids.at(key + ":Melodex.UI.ChoicesButton#1"));
        // A part's own references stay inside its copy.
        EXPECT_EQ(made.fields.at(key + ":Melodex.UI.ChoicesButton#1")["image"], made.ids.at(key + "/Face:Image#1"));
    }
    // The second copy has label "B" and n 2. Both placeholders are filled in a child of the part,
    // so the values reach below the copy's own entity.
    EXPECT_EQ(made.fields.at("Letters/Key2/Face:Text#1")["text"], "B2");
    EXPECT_EQ(made.fields.at("Letters:Panel#1")["first"], made.ids.at("Letters/Key1/Face:Image#1"));
}

TEST(ScreenRecipe, TheCommittedMenusTakeAnotherNumberOfLetterButtonsFromTheirCountAlone) {
    std::ifstream in(std::string(MELODEX_CONTENT_DIR) + "/scenes/recipes/menus.json");
    ASSERT_TRUE(in) << "the menus' recipe";
    Json recipe = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    // A std::function, because the lambda has to call itself. It returns a pointer into `recipe`
    // so that the test can edit the entity in place; the pointer stays good since the lists
    // themselves are not changed afterwards.
    std::function<Json*(Json&)> letters = [&](Json& list) -> Json* {
        for (Json& e : list) {
            // The recipe is searched before it is expanded, so the name still holds its
            // placeholder.
            if (e.value("name", "") == "Letter{n}")
                return &e;
            // Asked first because indexing a non-const object by a missing key would add a null
            // "children" to the recipe.
            if (e.contains("children"))
                if (Json* found = letters(e["children"]))
                    return found;
        }
        return nullptr;
    };
    Json* entity = letters(recipe["entities"]);
    ASSERT_NE(entity, nullptr);
    // The same recipe is made three times with only the count overwritten, both growing and
    // shrinking, so the pool's size must follow from the count.
    for (int count : {28, 30, 12}) {
        (*entity)["count"] = count;
        const Made made(ScreenRecipe::Make(recipe));
        const Json pool = made.fields.at("Menus/Quiz/Frame/Letters:Melodex.UI.SelectionPanel#1")["choicesButtonsPool"];
        ASSERT_EQ(pool.size(), static_cast<std::size_t>(count));
        // Looks each id up in reverse: a pool entry must be the button component's id, not that of
        // the entity holding it.
        for (const Json& id : pool)
            EXPECT_NE(made.paths.at(id.get<int>()).find(":Melodex.UI.ChoicesButton#1"), std::string::npos);
    }
}

// "@." is the entity holding the field, "@.." its parent, and a path starting with a name is
// sought from the roots. Root has two KeyShortcut components, so its references need "#1" or "#2".
// References inside nested objects and arrays are replaced too.
TEST(ScreenRecipe, ReferencesFindTheirObjectFromTheFieldsEntityItsParentOrTheRoots) {
    const Json recipe = Recipe(R"([{"name": "Root", "components": [{"KeyShortcut": {}}, {"KeyShortcut": {}}],
          "children": [{"name": "A", "components": [{"Probe": {
              "self": "@.", "parent": "@..", "sibling": "@../B:Image", "absolute": "@Root:KeyShortcut#2",
              "nested": {"calls": [{"target": "@Root/B", "argument": {"local": "@Root:KeyShortcut#1"}}]},
              "literal": "@@home", "plain": "text"}}]},
            {"name": "B", "components": [{"Image": {}}]}]}])");
    const Made made(ScreenRecipe::Make(recipe));
    const Json f = made.fields.at("Root/A:Probe#1");
    EXPECT_EQ(f["self"], made.ids.at("Root/A"));
    EXPECT_EQ(f["parent"], made.ids.at("Root"));
    EXPECT_EQ(f["sibling"], made.ids.at("Root/B:Image#1"));
    EXPECT_EQ(f["absolute"], made.ids.at("Root:KeyShortcut#2"));
    EXPECT_EQ(f["nested"]["calls"][0]["target"], made.ids.at("Root/B"));
    EXPECT_EQ(f["nested"]["calls"][0]["argument"]["local"], made.ids.at("Root:KeyShortcut#1"));
    // A doubled @ stands for a plain one, so a text can begin with @ without being taken for a
    // reference.
    EXPECT_EQ(f["literal"], "@home");
    EXPECT_EQ(f["plain"], "text");
}

// Ids must not come from a running count. Counted in walking order, A's Image would go from 3 to 4
// once a Text stands before it, and C from 4 to 7 after B is added.
TEST(ScreenRecipe, AddingAControlChangesNoOtherObjectsId) {
    const Made before(ScreenRecipe::Make(
        Recipe(R"([{"name": "Root", "children": [{"name": "A", "components": [{"Image": {}}]}, {"name": "C"}]}])")));
    const Made after(ScreenRecipe::Make(Recipe(R"([{"name": "Root", "children": [
        {"name": "A", "components": [{"Text": {}}, {"Image": {}}]}, {"name": "B", "components": [{"Image": {}}]}, {"name": "C"}]}])")));
    for (const char* path : {"Root", "Root/A", "Root/A:Image#1", "Root/C"})
        EXPECT_EQ(before.ids.at(path), after.ids.at(path)) << path;
}

// Fields are layered: the theme first, then the matching rule, then the entity's own style, with
// the later value winning. Only Play and Card have a Button, so the rule leaves Title alone.
TEST(ScreenRecipe, AStyleTakesTheThemeAndTheRulesBeneathItsOwnFieldsRightAfterItsGraphic) {
    const Json scene = ScreenRecipe::Make(Recipe(
        R"([{"name": "Play", "rect": {"like": "centre", "sizeDelta": [10, 20]}, "style": {"color": "primary"},
              "components": [{"Image": {}}, {"Button": {}}]},
            {"name": "Card", "style": {"shape": "card"}, "components": [{"Image": {}, "enabled": false}, {"Button": {}}]},
            {"name": "Title", "style": {"fontSize": "title"}, "components": [{"Text": {}}]}])",
        R"("rules": [{"has": "Button", "style": {"shape": "button", "color": "surface"}}],
           "rects": {"centre": {"anchorMin": [0.5, 0.5], "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}},)"));
    const Json& play = scene["entities"][0]["components"];
    // The four are RectTransform, Image, ThemeStyle and Button: the rect leads, and the style is
    // put between the graphic and the button.
    ASSERT_EQ(play.size(), 4u);
    EXPECT_EQ(play[0]["type"], "RectTransform");
    // The entity's sizeDelta replaces the one from "centre" but keeps its place among the keys,
    // which this text comparison also checks.
    EXPECT_EQ(tools::SceneJsonWriter::Compact(play[0]["fields"]),
              R"({"anchorMin": [0.5, 0.5], "sizeDelta": [10, 20], "pivot": [0.5, 0.5]})");
    EXPECT_EQ(play[2]["type"], "Melodex.UI.ThemeStyle");
    EXPECT_EQ(tools::SceneJsonWriter::Compact(play[2]["fields"]),
              R"({"theme": "ui/Theme.asset.json", "shape": "button", "color": "primary"})");
    // Card has no rect, so its Image is at 0 and its style at 1. Its own shape beats the rule's
    // "button", while the colour it leaves out comes from the rule.
    const Json& card = scene["entities"][1]["components"];
    EXPECT_EQ(card[0]["enabled"], false);
    EXPECT_EQ(card[1]["fields"]["shape"], "card");
    EXPECT_EQ(card[1]["fields"]["color"], "surface");
    const Json& title = scene["entities"][2]["components"];
    EXPECT_EQ(tools::SceneJsonWriter::Compact(title[1]["fields"]), R"({"theme": "ui/Theme.asset.json", "fontSize": "title"})");
}

// A's wide rect names no base, so it starts from A's finished rect, including the sizeDelta that A
// set over "top". B's names "right" and takes nothing from B's own rect. A rect given as a plain
// string is just the named one.
TEST(ScreenRecipe, AWideRectStartsFromTheEntitysRectOrFromTheOneItNames) {
    const Json recipe = Recipe(R"([{"name": "A", "rect": {"like": "top", "sizeDelta": [300, 100]},
          "wideRect": {"anchoredPosition": [-40, 0]}, "components": [{"Image": {}}]},
        {"name": "B", "rect": "top", "wideRect": {"like": "right", "sizeDelta": [80, 90]}}])",
                               R"("rects": {"top": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]},
                  "right": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5]}},)");
    const Made made(ScreenRecipe::Make(recipe));
    const Json a = made.fields.at("A:WideRect#1");
    EXPECT_EQ(a["anchorMin"], Json::parse("[0.5, 1]"));
    EXPECT_EQ(a["sizeDelta"], Json::parse("[300, 100]"));
    EXPECT_EQ(a["anchoredPosition"], Json::parse("[-40, 0]"));
    const Json b = made.fields.at("B:WideRect#1");
    // From "right"; B's own rect, "top", would give [0.5, 1].
    EXPECT_EQ(b["anchorMin"], Json::parse("[1, 0.5]"));
    EXPECT_EQ(b["sizeDelta"], Json::parse("[80, 90]"));
}

TEST(ScreenRecipe, ARecipeThatCannotBeMadeSaysWhereAndWhy) {
    struct Case {
        const char* entities;
        const char* extra;
        const char* says;
    };
    // Each row gives the entities, extra members and a piece of the expected message. "Loop"
    // contains itself, so only the depth limit ends its expansion. In the last row, 1000 copies
    // with 1000 children each would make over a million entities, though each count is allowed by
    // itself.
    const Case cases[] = {
        {R"([{"name": "A", "count": 0}])", "", "\"count\" must be a whole number from 1 to 1000"},
        {R"([{"name": "A{n}", "count": 1001}])", "", "from 1 to 1000"},
        {R"([{"name": "A{n}", "count": 2, "each": {"key": ["1"]}}])", "", "\"each\".key must list 2 values"},
        {R"([{"name": "A", "part": "Nope"}])", "", "A\": no part \"Nope\""},
        {R"([{"name": "A", "components": [{"P": {"x": "@A/Missing"}}]}])", "", "A P: \"@A/Missing\" names no entity"},
        {R"([{"name": "A", "components": [{"K": {}}, {"K": {}}, {"P": {"x": "@A:K"}}]}])", "", "A has 2 of K: say which"},
        {R"([{"name": "A", "components": [{"P": {"x": "@A:Image"}}]}])", "", "A has no Image"},
        {R"([{"name": "A"}, {"name": "A"}])", "", "A: two entities of that name side by side"},
        {R"([{"name": "A/B"}])", "", "holds one of / : * @ #"},
        {R"([{"name": "A", "style": {"color": "x"}}])", "", "A: a \"style\" needs an Image or a Text"},
        {R"([{"name": "A", "colour": 1}])", "", "A: unknown key \"colour\""},
        {R"([{"name": "A", "wideRect": {}}])", "", "A: a \"wideRect\" needs a \"rect\""},
        {R"([{"name": "A", "components": [{"Image": {}, "Text": {}}]}])", "", "a component names two types"},
        {R"([{"name": "A", "children": [{"name": "B", "children": [{"name": "C", "part": "Loop"}]}]}])",
         R"("parts": {"Loop": {"children": [{"name": "D", "part": "Loop"}]}},)", "nested more than 64 deep"},
        {R"([])", "", "the screen's entities are missing"},
        {R"([{"name": "A{n}", "count": 1000, "children": [{"name": "B{n}", "count": 1000}]}])", "",
         "more than 20000 entities in one scene"},
    };
    // One row's failure does not stop the others, but an exception other than RecipeError ends the
    // whole test.
    for (const Case& c : cases) {
        try {
            ScreenRecipe::Make(Recipe(c.entities, c.extra));
            ADD_FAILURE() << c.entities << ": made";
        } catch (const RecipeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.entities << ": " << e.what();
        }
    }
}

TEST(ScreenRecipe, TheSceneGoesOnlyUnderScenes) {
    // "scenes/../../etc.scene.json" has the right start and ending, so checking those two alone
    // would let it through. The last path passes two layers of escapes: four backslashes here are
    // two in the JSON text and one in the parsed name.
    for (const char* bad : {"../main.scene.json", "scenes/../../etc.scene.json", "/tmp/x.scene.json", "scenes/x.json",
                            "scenes/.scene.json", "scenes\\\\x.scene.json"})
        EXPECT_THROW(ScreenRecipe::ScenePath(Json::parse(std::string(R"({"scene": ")") + bad + "\"}")), RecipeError)
            << bad;
    EXPECT_EQ(ScreenRecipe::ScenePath(Json::parse(R"({"scene": "scenes/menus.scene.json"})")), "scenes/menus.scene.json");
}

// The input mixes 0.0 with 0 because the two must stay distinct in the output: a float keeps its
// ".0" and an integer gains none.
TEST(SceneJsonWriter, WritesOneComponentALineAndKeepsNumbersAsWritten) {
    const Json scene = Json::parse(R"({"entities": [{"id": 1, "name": "A", "components": [
        {"id": 2, "type": "RectTransform", "fields": {"anchoredPosition": [0.0, 5.0], "sizeDelta": [0, -10]}}],
        "children": [{"id": 3, "name": "B"}]}]})");
    // Compared as exact text, so the indentation inside the raw string and the final newline are
    // part of the expectation; reformatting it breaks the test. B has no components and gets no
    // empty list.
    EXPECT_EQ(tools::SceneJsonWriter::Write(scene), R"({
  "entities": [
    {
      "id": 1,
      "name": "A",
      "components": [
        {"id": 2, "type": "RectTransform", "fields": {"anchoredPosition": [0.0, 5.0], "sizeDelta": [0, -10]}}
      ],
      "children": [
        {
          "id": 3,
          "name": "B"
        }
      ]
    }
  ]
}
)");
}

} // namespace
