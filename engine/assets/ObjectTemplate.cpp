/*
 * Checks that a JSON document has the shape of an object template and keeps it whole, with the
 * root's name copied out. What lies inside the root entity, such as its components, is not
 * examined here.
 */
#include "engine/assets/ObjectTemplate.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/ContentJson.h"
#include "engine/core/Errors.h"

#include <nlohmann/json.hpp>

namespace engine {

std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(const Bytes& bytes, const std::string& path) {
    nlohmann::json doc = ParseJsonFile(bytes, path);
    if (!doc.is_object())
        throw FormatError(path + ": an object template is a JSON object with \"entities\"");
    // "type" may be left out, but if present it must be exactly "ObjectTemplate".
    if (auto type = doc.find("type"); type != doc.end() && (!type->is_string() || *type != "ObjectTemplate"))
        throw FormatError(path + ": a document of type " + type->dump() + " is not an object template");
    auto entities = doc.find("entities");
    if (entities == doc.end() || !entities->is_array())
        throw FormatError(path + ": needs an array \"entities\"");
    if (entities->size() != 1 || !(*entities)[0].is_object())
        throw FormatError(path + ": an object template holds exactly one root entity, this one holds " +
                          std::to_string(entities->size()));
    auto made = std::make_shared<ObjectTemplate>(AssetPath::Stem(path));
    made->SetPath(path);
    const nlohmann::json& root = (*entities)[0];
    // A missing or non-text name is no error; rootName_ stays empty. It is copied before the move
    // below takes the document out of `doc`.
    if (auto name = root.find("name"); name != root.end() && name->is_string())
        made->rootName_ = name->get<std::string>();
    made->document_ = std::make_shared<const nlohmann::json>(std::move(doc));
    return made;
}

// A template made by the constructor alone has no document; it yields a shared empty object, so
// the reference is valid either way.
const nlohmann::json& ObjectTemplate::Document() const {
    static const nlohmann::json empty = nlohmann::json::object();
    return document_ ? *document_ : empty;
}

} // namespace engine
