/*
 * Expands a recipe into a tree of entities in memory, then turns that tree into the scene's JSON.
 * Maker works in passes whose order matters: expand copies and parts, give ids, replace "@"
 * references by ids, write out. A reference may point to an entity that comes later in the recipe,
 * so the whole tree needs its ids before the first reference is resolved. Variables travel down
 * the expansion in a map that each parent hands to its children. A broken rule is thrown as
 * RecipeError, so no partial document comes back.
 */
#include "tools/screen_build/ScreenRecipe.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tools {
namespace {

using Json = nlohmann::ordered_json;
using Vars = std::map<std::string, Json>;

// A component of a made entity. Its fields keep "@" references as text until Maker::Resolve swaps
// them for ids, and its id is 0 until AssignIds runs.
struct Component {
    std::string type;
    int occurrence = 1; // the how-many-th of its type on its entity
    int id = 0;
    Json enabled; // null: as the type makes it
    Json fields;
};

// An entity after copies and parts are expanded. It owns its children, while parent is a plain
// pointer back up, null for a root. A null active, layer or transform means the recipe gave none,
// and Write then leaves the key out.
struct Node {
    std::string name, path;
    int id = 0;
    Node* parent = nullptr;
    Json active, layer, transform;
    std::vector<Component> components;
    std::vector<std::unique_ptr<Node>> children;
};

std::string ShortType(const std::string& type) {
    const auto dot = type.rfind('.');
    return dot == std::string::npos ? type : type.substr(dot + 1);
}

// Takes the full name or the last dotted part and nothing between: "QuizScreen" matches
// "Melodex.UI.QuizScreen", but "UI.QuizScreen" does not.
bool TypeMatches(const std::string& type, const std::string& wanted) {
    return type == wanted || ShortType(type) == wanted;
}

// "Letter*" against "Letter12"; one "*" at most.
bool NameMatches(const std::string& name, const std::string& pattern) {
    const auto star = pattern.find('*');
    if (star == std::string::npos)
        return name == pattern;
    const std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    // The length test keeps head and tail from sharing characters: "ab*ba" does not match "aba",
    // as 3 < 2 + 2. It also has to come first, or the size subtraction for the tail could wrap.
    // The star may stand for nothing, so "Letter*" matches "Letter" too.
    return name.size() >= head.size() + tail.size() && name.compare(0, head.size(), head) == 0 &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

// Keeps empty parts, so "a//b" gives "a", "" and "b", and returns at least one part even for an
// empty string. FindEntities relies on that when it reads segments[0].
std::vector<std::string> Split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = s.find(by, from)) != std::string::npos; from = at + 1)
        parts.push_back(s.substr(from, at - from));
    parts.push_back(s.substr(from));
    return parts;
}

// FNV-1a of the object's path: the same path, the same id, whatever else the recipe holds.
int StableId(const std::string& key) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : key)
        h = (h ^ c) * 16777619u;
    // The remainder is 0 to 999999998, so an id lies between 1 and 999999999: it fits a positive
    // int and never equals the 0 of an id not yet given.
    return static_cast<int>(1 + h % 999999999u);
}

class Maker {
public:
    // Checks the shape of the shared tables once, so later lookups need only ask whether a table
    // is there. The recipe is kept by reference and must outlive the Maker.
    explicit Maker(const Json& recipe) : recipe_(recipe) {
        if (!recipe.is_object())
            throw RecipeError("a recipe is a JSON object");
        theme_ = recipe.value("theme", Json());
        if (!theme_.is_string())
            throw RecipeError("\"theme\": the theme asset's path is missing");
        for (const char* table : {"rects", "parts", "styles"})
            if (recipe.contains(table) && !recipe[table].is_object())
                throw RecipeError(std::string("\"") + table + "\" must be an object of named entries");
        if (recipe.contains("rules") && !recipe["rules"].is_array())
            throw RecipeError("\"rules\" must be a list");
    }

    Json Make() {
        const Json entities = recipe_.value("entities", Json());
        if (!entities.is_array() || entities.empty())
            throw RecipeError("\"entities\": the screen's entities are missing");
        ExpandList(entities, nullptr, Vars{}, 1);
        for (auto& root : roots_)
            AssignIds(*root);
        for (auto& root : roots_)
            Resolve(*root);
        Json out = Json::object();
        out["entities"] = Json::array();
        for (auto& root : roots_)
            out["entities"].push_back(Write(*root));
        return out;
    }

private:
    // Fills variables into a copy of the value, going down through lists and objects. Only values
    // are filled, object keys stay as written, and a "{VAR}" with no such variable is left as it
    // stands.
    static Json Substitute(const Json& value, const Vars& vars) {
        if (value.is_string()) {
            const std::string& s = value.get_ref<const std::string&>();
            // A string that is one placeholder gives back the variable's own JSON value, so a
            // number or a list keeps its type. The search for a second brace sends "{a}{b}" to the
            // text replacement below.
            if (s.size() > 2 && s.front() == '{' && s.back() == '}' && s.find('{', 1) == std::string::npos) {
                if (auto it = vars.find(s.substr(1, s.size() - 2)); it != vars.end())
                    return it->second;
            }
            std::string out = s;
            for (const auto& [name, v] : vars) {
                const std::string key = "{" + name + "}";
                const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
                // The search goes on after the inserted text. Starting again at the same place
                // would never end for a value that contains its own placeholder.
                for (std::size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + text.size()))
                    out.replace(at, key.size(), text);
            }
            return out;
        }
        if (value.is_array() || value.is_object()) {
            Json out = value;
            for (auto& item : out.items())
                item.value() = Substitute(item.value(), vars);
            return out;
        }
        return value;
    }

    std::vector<std::unique_ptr<Node>>& Siblings(Node* parent) { return parent ? parent->children : roots_; }

    void ExpandList(const Json& list, Node* parent, const Vars& vars, int depth) {
        if (!list.is_array())
            throw RecipeError(Where(parent) + "\"children\" must be a list of entities");
        for (const Json& entity : list)
            ExpandEntity(entity, parent, vars, depth);
    }

    static std::string Where(const Node* node) { return node ? node->path + ": " : ""; }

    void ExpandEntity(const Json& e, Node* parent, const Vars& vars, int depth) {
        if (depth > ScreenRecipe::kMaxDepth)
            throw RecipeError(Where(parent) + "entities nested more than " + std::to_string(ScreenRecipe::kMaxDepth) +
                              " deep");
        if (!e.is_object() || !e.contains("name"))
            throw RecipeError(Where(parent) + "an entity without a \"name\"");
        const Json count = e.value("count", Json(1));
        // The range is tested as long long before the value is narrowed to int below, so a huge
        // count is refused rather than cut to some smaller number.
        if (!count.is_number_integer() || count.get<long long>() < 1 || count.get<long long>() > ScreenRecipe::kMaxCount)
            throw RecipeError(Where(parent) + e["name"].dump() + ": \"count\" must be a whole number from 1 to " +
                              std::to_string(ScreenRecipe::kMaxCount));
        const int n = count.get<int>();
        const Json each = e.value("each", Json::object());
        if (!each.is_object())
            throw RecipeError(Where(parent) + e["name"].dump() + ": \"each\" must be an object of lists");
        // Without a "count" n is 1, so each list must then hold exactly one value.
        for (const auto& [name, values] : each.items())
            if (!values.is_array() || static_cast<int>(values.size()) != n)
                throw RecipeError(Where(parent) + e["name"].dump() + ": \"each\"." + name + " must list " +
                                  std::to_string(n) + " values, one a copy");
        for (int i = 1; i <= n; ++i) {
            // Each copy starts from the parent's variables again, so nothing set for one copy
            // reaches the next. A name set here hides the same name from further out.
            Vars v = vars;
            // Inside the third copy of "Letter{n}", a child "Label{n}" without a count becomes
            // "Label3". A child with its own count, even 1, numbers from 1 again.
            if (e.contains("count")) // an entity made once keeps its copy's number
                v["n"] = std::to_string(i); // text: a name, a key
            // These come after the copy number, so an "each" variable called "n" takes its place.
            for (const auto& [name, values] : each.items())
                v[name] = values[static_cast<std::size_t>(i - 1)];
            MakeOne(e, parent, v, depth);
        }
    }

    // Lays the entity's keys over a copy of the part. Only components and children are joined,
    // part's first: one component in the part and two in the entity give three. Any other key
    // replaces the part's value whole, so an entity's "rect" is not mixed with the part's "rect".
    Json FromPart(const Json& e, const Node* parent) const {
        if (!e.contains("part"))
            return e;
        const std::string name = e["part"].is_string() ? e["part"].get<std::string>() : "";
        if (!recipe_.contains("parts") || !recipe_["parts"].contains(name) || !recipe_["parts"][name].is_object())
            throw RecipeError(Where(parent) + e["name"].dump() + ": no part " + e["part"].dump());
        Json merged = recipe_["parts"][name];
        // Only the part's top entity is held to this. Its children may name parts again, even the
        // same one, and the depth and entity limits are what end such a loop.
        if (merged.contains("part") || merged.contains("count"))
            throw RecipeError("part \"" + name + "\": a part's own entity takes no \"part\" or \"count\"");
        for (const auto& [key, value] : e.items()) {
            // These keys have done their work by now: ExpandEntity used the count and the lists,
            // and the part is being merged here.
            if (key == "part" || key == "count" || key == "each")
                continue;
            if ((key == "components" || key == "children") && merged.contains(key)) {
                if (!value.is_array() || !merged[key].is_array())
                    throw RecipeError(Where(parent) + e["name"].dump() + ": \"" + key + "\" must be a list");
                for (const Json& item : value)
                    merged[key].push_back(item);
            } else {
                merged[key] = value;
            }
        }
        return merged;
    }

    // Turns a rect given by name, by "like" with overrides, or by plain fields into a set of
    // fields. Overrides replace whole values, so a new "anchorMin" list takes the place of the
    // named rect's list.
    Json RectFields(const Json& rect, const std::string& where) const {
        const Json& rects = recipe_.contains("rects") ? recipe_["rects"] : Json::object();
        auto named = [&](const Json& name) {
            if (!name.is_string() || !rects.contains(name.get<std::string>()))
                throw RecipeError(where + "no rect " + name.dump() + " in \"rects\"");
            return rects[name.get<std::string>()];
        };
        if (rect.is_string())
            return named(rect);
        if (!rect.is_object())
            throw RecipeError(where + "\"rect\" must be a rect's name or its fields");
        Json out = rect.contains("like") ? named(rect["like"]) : Json::object();
        for (const auto& [key, value] : rect.items())
            if (key != "like")
                out[key] = value;
        return out;
    }

    // Builds the style in layers where a later one wins: the theme, then each matching rule in
    // list order, then the entity's own style. If two rules set "shape", the second one's value
    // stays unless the own style sets it as well.
    Json StyleFields(const Json& style, const Node& node, const std::string& where) const {
        Json fields = Json::object();
        fields["theme"] = theme_;
        // The rules first, in their order, for the component types the entity has.
        if (recipe_.contains("rules"))
            for (const Json& rule : recipe_["rules"]) {
                if (!rule.is_object() || !rule.value("has", Json()).is_string() || !rule.value("style", Json()).is_object())
                    throw RecipeError("\"rules\": each rule is {\"has\": TYPE, \"style\": {fields}}");
                const std::string has = rule["has"].get<std::string>();
                for (const Component& c : node.components)
                    if (TypeMatches(c.type, has)) {
                        for (const auto& [key, value] : rule["style"].items())
                            fields[key] = value;
                        // One match is enough: a second component of the same type would only lay
                        // the same fields over again.
                        break;
                    }
            }
        Json own = style;
        if (style.is_string()) {
            const Json& styles = recipe_.contains("styles") ? recipe_["styles"] : Json::object();
            if (!styles.contains(style.get<std::string>()))
                throw RecipeError(where + "no style " + style.dump() + " in \"styles\"");
            own = styles[style.get<std::string>()];
        }
        if (!own.is_object())
            throw RecipeError(where + "\"style\" must be a style's name or its fields");
        for (const auto& [key, value] : own.items())
            fields[key] = value;
        return fields;
    }

    void MakeOne(const Json& recipeEntity, Node* parent, const Vars& vars, int depth) {
        // Counts over the whole recipe, since kMaxCount limits just one entity. A copy with 1000
        // children makes 1001 entities, so 19 such copies make 19019 and the 20th runs into the
        // limit of 20000.
        if (++entities_ > ScreenRecipe::kMaxEntities)
            throw RecipeError(Where(parent) + "more than " + std::to_string(ScreenRecipe::kMaxEntities) +
                              " entities in one scene (counts multiply when copies hold copies)");
        const Json e = FromPart(recipeEntity, parent);
        const Json name = Substitute(e["name"], vars);
        // The refused characters are the ones references and id keys are built from: "/" parts a
        // path, ":" starts a component, "#" its number, "*" a pattern and "@" a reference.
        if (!name.is_string() || name.get<std::string>().empty() ||
            name.get<std::string>().find_first_of("/:*@#") != std::string::npos)
            throw RecipeError(Where(parent) + "entity name " + name.dump() + " is empty or holds one of / : * @ #");
        auto node = std::make_unique<Node>();
        node->name = name.get<std::string>();
        node->parent = parent;
        node->path = parent ? parent->path + "/" + node->name : node->name;
        // Names must differ among siblings because the path is both the source of the id and the
        // way references find an entity. The same name under another parent is fine.
        for (const auto& sibling : Siblings(parent))
            if (sibling->name == node->name)
                throw RecipeError(node->path + ": two entities of that name side by side");
        const std::string where = node->path + ": ";
        // Checked after the merge, so a misspelt key inside a part is caught too. "part", "count"
        // and "each" are allowed because an entity without a part comes through FromPart
        // unchanged.
        for (const auto& [key, value] : e.items())
            if (key != "name" && key != "active" && key != "layer" && key != "transform" && key != "rect" &&
                key != "wideRect" && key != "style" && key != "components" && key != "children" && key != "part" && key != "count" &&
                key != "each")
                throw RecipeError(where + "unknown key \"" + key + "\"");
        node->active = Substitute(e.value("active", Json()), vars);
        node->layer = Substitute(e.value("layer", Json()), vars);
        node->transform = Substitute(e.value("transform", Json()), vars);

        // Counts components by their exact type name. The number goes into the component's id key,
        // so putting another of the same type in front shifts the ids of those behind it.
        std::map<std::string, int> seen;
        auto add = [&](const std::string& type, Json fields, Json enabled) {
            Component c;
            c.type = type;
            c.occurrence = ++seen[type];
            c.fields = std::move(fields);
            c.enabled = std::move(enabled);
            node->components.push_back(std::move(c));
        };
        // Variables are filled before the lookup, so a "{VAR}" can choose which named rect is
        // used.
        if (e.contains("rect"))
            add("RectTransform", RectFields(Substitute(e["rect"], vars), where), Json());
        if (e.contains("wideRect")) {
            // The wide placement starts from the entity's own rect, unless it names one "like".
            if (!e.contains("rect"))
                throw RecipeError(where + "a \"wideRect\" needs a \"rect\" to start from");
            const Json wide = Substitute(e["wideRect"], vars);
            Json fields = RectFields(Substitute(e["rect"], vars), where);
            // With a rect that sets anchorMin and anchorMax, a wide {"anchorMin": ...} keeps the
            // anchorMax. A name or a "like" drops the entity's own fields and stands alone.
            if (wide.is_object() && !wide.contains("like"))
                for (const auto& [key, value] : wide.items())
                    fields[key] = value;
            else
                fields = RectFields(wide, where);
            add("WideRect", fields, Json());
        }
        const Json components = e.value("components", Json::array());
        if (!components.is_array())
            throw RecipeError(where + "\"components\" must be a list");
        for (const Json& c : components) {
            std::string type;
            // The type is the one key besides "enabled". Anything that is not an object leaves
            // type empty, and the test after the loop then throws before it tries to look the type
            // up.
            if (c.is_object())
                for (const auto& [key, value] : c.items())
                    if (key != "enabled") {
                        if (!type.empty())
                            throw RecipeError(where + "a component names two types: " + type + ", " + key);
                        type = key;
                    }
            if (type.empty() || !c[type].is_object())
                throw RecipeError(where + "each component is {TYPE: {fields}}, got " + c.dump());
            add(type, Substitute(c[type], vars), c.value("enabled", Json()));
        }
        if (e.contains("style")) {
            // Right after the graphic it styles.
            std::size_t at = 0;
            // Stops at the first Image or Text, compared by exact type name. With RectTransform,
            // Image, Button the style lands between Image and Button.
            while (at < node->components.size() && node->components[at].type != "Image" &&
                   node->components[at].type != "Text")
                ++at;
            if (at == node->components.size())
                throw RecipeError(where + "a \"style\" needs an Image or a Text to style");
            Component c;
            c.type = "Melodex.UI.ThemeStyle";
            c.occurrence = ++seen[c.type];
            // The style is worked out before it is inserted, so rules see the entity's other
            // components but not this one.
            c.fields = StyleFields(Substitute(e["style"], vars), *node, where);
            node->components.insert(node->components.begin() + static_cast<long>(at) + 1, std::move(c));
        }
        // The move hands over ownership only. The node stays at its address, so this reference and
        // the children's parent pointers hold while the sibling list grows.
        Node& made = *node;
        Siblings(parent).push_back(std::move(node));
        // Children get this copy's variables, which is how {n} and the "each" values reach
        // entities further down.
        if (e.contains("children"))
            ExpandList(e["children"], &made, vars, depth + 1);
    }

    // Entities and components share one set of ids. Two different keys can hash to the same
    // number, and that is an error rather than a renumbering, because an id must not depend on
    // what else the recipe holds.
    void Claim(int id, const std::string& key) {
        auto [it, fresh] = ids_.emplace(id, key);
        if (!fresh)
            throw RecipeError(key + " and " + it->second + " come to the same id " + std::to_string(id) +
                              ": rename one of them");
    }

    void AssignIds(Node& node) {
        node.id = StableId(node.path);
        Claim(node.id, node.path);
        for (Component& c : node.components) {
            // The key reads like "Menus/Quiz:Melodex.UI.QuizScreen#1". The number is there even
            // for a lone component, so adding a second one behind it leaves the first one's id
            // alone.
            const std::string key = node.path + ":" + c.type + "#" + std::to_string(c.occurrence);
            c.id = StableId(key);
            Claim(c.id, key);
        }
        for (auto& child : node.children)
            AssignIds(*child);
    }

    // The entities a reference's path names, from `from` (the field's entity).
    std::vector<const Node*> FindEntities(const std::string& path, const Node& from, const std::string& where,
                                          bool& many) const {
        // Walks the path a segment at a time, with "at" holding the entities reached so far. For
        // "./Letter*" it starts with the field's entity, stays there for ".", then moves to the
        // children whose names match, in file order.
        const std::vector<std::string> segments = Split(path, '/');
        std::vector<const Node*> at;
        std::size_t i = 0;
        // A relative path leaves i at 0, so the loop below handles the first "." or ".." itself.
        // An absolute path uses its first segment here to pick roots and goes on from the second.
        if (segments[0] == "." || segments[0] == "..") {
            at.push_back(&from);
        } else {
            // The pattern decides whether the result is a list, not the number of matches, so
            // "Letter*" gives a list even when one entity fits.
            many = many || segments[0].find('*') != std::string::npos;
            for (const auto& root : roots_)
                if (NameMatches(root->name, segments[0]))
                    at.push_back(root.get());
            i = 1;
        }
        for (; i < segments.size(); ++i) {
            const std::string& s = segments[i];
            std::vector<const Node*> next;
            if (s == ".") {
                next = at;
            } else if (s == "..") {
                // A root has no parent and drops out here. Climbing above the top therefore ends
                // in the "names no entity" error.
                for (const Node* n : at)
                    if (n->parent)
                        next.push_back(n->parent);
            } else {
                many = many || s.find('*') != std::string::npos;
                for (const Node* n : at)
                    for (const auto& child : n->children)
                        if (NameMatches(child->name, s))
                            next.push_back(child.get());
            }
            at = std::move(next);
        }
        if (at.empty())
            throw RecipeError(where + "\"@" + path + "\" names no entity");
        return at;
    }

    int ComponentId(const Node& node, const std::string& wanted, const std::string& where) const {
        std::string type = wanted;
        // 0 means that no "#" was given. Text after "#" that is not a number also reads as 0
        // through atoi, and the test below refuses it.
        int occurrence = 0;
        if (const auto hash = wanted.find('#'); hash != std::string::npos) {
            type = wanted.substr(0, hash);
            occurrence = std::atoi(wanted.c_str() + hash + 1);
            if (occurrence < 1)
                throw RecipeError(where + "\"#" + wanted.substr(hash + 1) + "\" is not a count from 1");
        }
        std::vector<const Component*> found;
        for (const Component& c : node.components)
            if (TypeMatches(c.type, type))
                found.push_back(&c);
        if (found.empty())
            throw RecipeError(where + node.path + " has no " + type);
        // With two Images on an entity, plain "Image" is refused instead of quietly taking the
        // first. "Image#2" takes index 1 of the matches, in component order.
        if (occurrence == 0 && found.size() > 1)
            throw RecipeError(where + node.path + " has " + std::to_string(found.size()) + " of " + type +
                              ": say which with #1, #2...");
        const std::size_t index = occurrence == 0 ? 0 : static_cast<std::size_t>(occurrence - 1);
        if (index >= found.size())
            throw RecipeError(where + node.path + " has no " + wanted);
        return found[index]->id;
    }

    // Splits "@Menus/Quiz:QuizScreen" into the path "Menus/Quiz" and the type "QuizScreen".
    // Without a colon the entity's own id is the answer. With a pattern, each matched entity must
    // have the component, or ComponentId throws.
    Json ResolveRef(const std::string& ref, const Node& from, const std::string& where) const {
        const std::string body = ref.substr(1);
        const auto colon = body.rfind(':');
        const std::string path = colon == std::string::npos ? body : body.substr(0, colon);
        bool many = false;
        const std::vector<const Node*> nodes = FindEntities(path, from, where, many);
        Json ids = Json::array();
        for (const Node* n : nodes)
            ids.push_back(colon == std::string::npos ? n->id : ComponentId(*n, body.substr(colon + 1), where));
        if (many)
            return ids;
        if (nodes.size() > 1)
            throw RecipeError(where + "\"" + ref + "\" names " + std::to_string(nodes.size()) + " entities");
        return ids[0];
    }

    Json ResolveValue(const Json& value, const Node& from, const std::string& where) const {
        if (value.is_string()) {
            const std::string& s = value.get_ref<const std::string&>();
            // This test has to come before the one for a single "@", or "@@name" would be looked
            // up as a reference instead of becoming the text "@name".
            if (s.rfind("@@", 0) == 0)
                return s.substr(1);
            if (!s.empty() && s[0] == '@')
                return ResolveRef(s, from, where);
            return value;
        }
        if (value.is_array() || value.is_object()) {
            // A pattern inside a list becomes a list within that list: ["@./Letter*"] with two
            // matches gives [[id, id]].
            Json out = value;
            for (auto& item : out.items())
                item.value() = ResolveValue(item.value(), from, where);
            return out;
        }
        return value;
    }

    // Only component fields are searched for references. An "@" in active, layer or transform is
    // written as it stands.
    void Resolve(Node& node) {
        for (Component& c : node.components)
            c.fields = ResolveValue(c.fields, node, node.path + " " + c.type + ": ");
        for (auto& child : node.children)
            Resolve(*child);
    }

    // Needs the ids and resolved fields of the earlier passes. The keys come out in the order they
    // are set here, because ordered_json keeps insertion order, and empty or null parts are left
    // out.
    static Json Write(const Node& node) {
        Json e = Json::object();
        e["id"] = node.id;
        e["name"] = node.name;
        if (!node.active.is_null())
            e["active"] = node.active;
        if (!node.layer.is_null())
            e["layer"] = node.layer;
        if (!node.transform.is_null())
            e["transform"] = node.transform;
        if (!node.components.empty()) {
            e["components"] = Json::array();
            for (const Component& c : node.components) {
                Json j = Json::object();
                j["id"] = c.id;
                j["type"] = c.type;
                if (!c.enabled.is_null())
                    j["enabled"] = c.enabled;
                if (!c.fields.empty())
                    j["fields"] = c.fields;
                e["components"].push_back(std::move(j));
            }
        }
        if (!node.children.empty()) {
            e["children"] = Json::array();
            for (const auto& child : node.children)
                e["children"].push_back(Write(*child));
        }
        return e;
    }

    const Json& recipe_;
    Json theme_;
    // The tree is held through pointers, so nodes do not move when a list grows and parent
    // pointers stay valid.
    std::vector<std::unique_ptr<Node>> roots_;
    // Maps each id to the key that took it, so that Claim can name both sides of a clash.
    std::map<int, std::string> ids_;
    int entities_ = 0;
};

} // namespace

nlohmann::ordered_json ScreenRecipe::Make(const nlohmann::ordered_json& recipe) {
    return Maker(recipe).Make();
}

std::string ScreenRecipe::ScenePath(const nlohmann::ordered_json& recipe) {
    const Json scene = recipe.is_object() ? recipe.value("scene", Json()) : Json();
    const std::string path = scene.is_string() ? scene.get<std::string>() : "";
    const std::string suffix = ".scene.json";
    // The 7 is the length of "scenes/" and the suffix has 11 characters, so a path needs at least
    // 19, as "scenes/a.scene.json" has. The length test comes before the suffix comparison, whose
    // subtraction could otherwise wrap. ".." is refused anywhere, even inside a name.
    if (path.rfind("scenes/", 0) != 0 || path.size() <= 7 + suffix.size() ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        path.find_first_of("\\:") != std::string::npos || path.find("..") != std::string::npos ||
        path.find("//") != std::string::npos)
        throw RecipeError("\"scene\" must be a path scenes/NAME.scene.json, got " + scene.dump());
    return path;
}

} // namespace tools
