#pragma once
// A screen's recipe made into its scene document: the controls by name, repeated controls by
// count, the theme's style applied by rule, and references between objects by name.
//
//   {"scene": "scenes/menus.scene.json",
//    "theme": "ui/Theme.asset.json",                      // every style's theme
//    "rects": {"fill": {"anchorMin": [0, 0], ...}},        // rect shapes an entity names by "like"
//    "rules": [{"has": "Button", "style": {"shape": "button"}}],   // under the entity's own style
//    "parts": {"Letter": {"rect": ..., "components": [...], "children": [...]}},
//    "entities": [
//      {"name": "Letters", "rect": {"like": "fill"}, "components": [
//         {"Melodex.UI.SelectionPanel": {"choicesButtonsPool": "@./Letter*:ChoicesButton"}}],
//       "children": [{"name": "Letter{n}", "part": "Letter", "count": 28}]}]}
//
// An entity: "name", optional "active", "layer", "transform" (as the scene format has them),
// "rect" (the RectTransform, first: its fields, or {"like": NAME, overrides...}), "wideRect" (its
// place on wide screens, a WideRect: the rect's fields with these over them, or a rect of its
// own by "like"), "style" (a
// Melodex.UI.ThemeStyle placed right after the entity's Image or Text: its fields besides the
// theme), "components" ([{TYPE: {fields}, "enabled": false?}, ...]), "children". "part": NAME
// starts from that part (the entity's own keys over it, its components and children after the
// part's). "count": N (1..1000) makes N of it, numbered {n} = "1".."N"; "each": {VAR: [N values]}
// gives each copy its own {VAR}. A string that is exactly "{VAR}" takes the value itself.
//
// References: a string "@PATH" in a field is the local id of an entity ("@Menus/Quiz") or of a
// component ("@Menus/Quiz:QuizScreen", a type by its full name or its last dotted part, "#2" for
// the second of that type); "@./X" starts from the field's own entity, "@../X" from its parent. A
// "*" in a name ("@./Letter*:ChoicesButton") makes a list of every match in file order. "@@" is a
// literal "@".
//
// Ids are made from each object's path, so adding a control changes no other object's id.
//
// Not here: writing the file (SceneJsonWriter), what reads and writes the variables (WiringTable).
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace tools {

// A recipe that cannot be made: says the recipe's part and what is wrong.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScreenRecipe {
public:
    static constexpr int kMaxCount = 1000; // copies of one repeated control
    static constexpr int kMaxDepth = 64;   // entities and parts nested in each other
    static constexpr int kMaxEntities = 20000; // in one scene, copies included (the menus have 254)

    // The scene document the recipe makes (throws RecipeError).
    static nlohmann::ordered_json Make(const nlohmann::ordered_json& recipe);
    // The content path the recipe's scene goes to ("scene"), checked to stay under scenes/.
    static std::string ScenePath(const nlohmann::ordered_json& recipe);
};

} // namespace tools
