#pragma once
// Checks that an instrument's three asset references resolve in the content folder:
//   sound   "sounds/instruments/Harp.ogg"             an Ogg Vorbis (.ogg) or WAV (.wav) file that
//                                                      decodes and is not silent
//   sprite  "icons/instruments.atlas.json#Harp"       an atlas that parses, holds that sprite, and
//                                                      whose texture decodes, with the sprite inside
//                                                      it and at least 1% of its pixels opaque
//   model   "models/instruments/Harp.template.json"   an object template: JSON with an "entities"
//                                                      array, whose root's ModelInstance names a
//                                                      model that loads (tinygltf) with triangles,
//                                                      and whose BoxCollider has a size
// Each check gives the problem with the reference itself, or empty text when it resolves. Problems
// of an atlas that several instruments share (one that does not parse) are added to the report
// once, against that file (a template without entities too); a model that does not load is
// reported with each instrument that shows it. Each file is read once.
#include "tools/content_check/ContentReport.h"
#include "tools/content_check/GameLoadCheck.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace tools {

class ReferenceChecker {
public:
    // `loaded`: what the game's loaders made of the files (optional); a sound or model found there
    // is not decoded again.
    ReferenceChecker(std::filesystem::path contentFolder, ContentReport& report, const LoadedFiles* loaded = nullptr);

    std::string CheckSound(const std::string& reference);
    std::string CheckSprite(const std::string& reference);
    std::string CheckModel(const std::string& reference);

private:
    struct Atlas {
        bool readable = false;
        std::set<std::string, std::less<>> sprites;
        std::map<std::string, std::string> problems; // sprite -> what is wrong with its pixels
    };
    // The normalised content path of `reference`, or nothing with `problem` set.
    std::optional<std::string> Locate(const std::string& reference, const char* what,
                                      std::string& problem) const;
    const Atlas& LoadAtlas(const std::string& path);
    struct Template {
        std::string modelProblem; // what is wrong with its model, empty when it loads
    };
    const Template& LoadTemplate(const std::string& path);
    std::string CheckTemplateModel(const nlohmann::json& document) const; // empty when the model loads

    std::filesystem::path folder_;
    ContentReport* report_;
    const LoadedFiles* loaded_;
    std::map<std::string, Atlas> atlases_;
    std::map<std::string, Template> templates_;
};

} // namespace tools
