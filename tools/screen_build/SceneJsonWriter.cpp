/*
 * Writes a scene as JSON laid out for reading and line-by-line diffs: the entity tree is indented,
 * each component takes one line, and other values stay on their key's line. Write handles the top
 * level and passes "entities" to a pair of functions that call each other down through "children";
 * whatever is not part of that tree goes through Compact. Keys keep the order they have in the
 * ordered_json.
 */
#include "tools/screen_build/SceneJsonWriter.h"

namespace tools {
namespace {

using Json = nlohmann::ordered_json;

void Indent(std::string& out, int level) {
    out.append(static_cast<std::size_t>(level) * 2, ' ');
}

void WriteEntities(std::string& out, const Json& entities, int level);

void WriteEntity(std::string& out, const Json& entity, int level) {
    Indent(out, level);
    out += "{\n";
    bool first = true;
    for (const auto& [key, value] : entity.items()) {
        if (!first)
            out += ",\n";
        first = false;
        Indent(out, level + 1);
        // Dumping the key as a JSON string adds its quotes and escapes.
        out += Json(key).dump() + ": ";
        if (key == "components" && value.is_array()) {
            out += "[\n";
            for (std::size_t i = 0; i < value.size(); ++i) {
                Indent(out, level + 2);
                out += SceneJsonWriter::Compact(value[i]);
                out += i + 1 < value.size() ? ",\n" : "\n";
            }
            Indent(out, level + 1);
            out += "]";
        } else if (key == "children" && value.is_array()) {
            // The level passed is that of the "children" line itself, so the closing bracket lines
            // up with the key and the child entities sit one step deeper.
            WriteEntities(out, value, level + 1);
        } else {
            out += SceneJsonWriter::Compact(value);
        }
    }
    out += "\n";
    Indent(out, level);
    out += "}";
}

void WriteEntities(std::string& out, const Json& entities, int level) {
    out += "[\n";
    for (std::size_t i = 0; i < entities.size(); ++i) {
        WriteEntity(out, entities[i], level + 1);
        out += i + 1 < entities.size() ? ",\n" : "\n";
    }
    Indent(out, level);
    out += "]";
}

} // namespace

// Recurses through objects and arrays to put a space after each colon and comma, which a plain
// dump() leaves out: {"a":[1,2]} becomes {"a": [1, 2]}. Scalars go to dump() unchanged.
std::string SceneJsonWriter::Compact(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        if (value.empty())
            return "{}";
        std::string out = "{";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            out += first ? "" : ", ";
            first = false;
            out += Json(key).dump() + ": " + Compact(item);
        }
        return out + "}";
    }
    if (value.is_array()) {
        if (value.empty())
            return "[]";
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
            out += (i ? ", " : "") + Compact(value[i]);
        return out + "]";
    }
    return value.dump();
}

std::string SceneJsonWriter::Write(const nlohmann::ordered_json& scene) {
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : scene.items()) {
        if (!first)
            out += ",\n";
        first = false;
        out += "  " + Json(key).dump() + ": ";
        if (key == "entities" && value.is_array())
            WriteEntities(out, value, 1);
        else
            out += Compact(value);
    }
    return out + "\n}\n";
}

} // namespace tools
