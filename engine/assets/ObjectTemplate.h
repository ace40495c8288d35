#pragma once
// An object template: a stored scene object (with its components and children) from which
// instances are built, in the scene file format with exactly one root entity:
//
//   {"type": "ObjectTemplate", "entities": [{"id": 1, "name": "Violin", "components": [...]}]}
//
// The template only holds the checked document; the asset loader builds instances from it.
#include "engine/assets/FileSystem.h"
#include "engine/core/DataAsset.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace engine {

class ObjectTemplate final : public DataAsset {
public:
    explicit ObjectTemplate(std::string name = {}) : DataAsset(std::move(name)) {}

    // Throws FormatError naming `path` when the bytes are not a template document.
    static std::shared_ptr<ObjectTemplate> Parse(const Bytes& bytes, const std::string& path);

    const nlohmann::json& Document() const; // the checked document (one root entity)
    const std::string& RootName() const { return rootName_; }

private:
    std::shared_ptr<const nlohmann::json> document_; // held apart: its library stays out of this header
    std::string rootName_;
};

} // namespace engine
