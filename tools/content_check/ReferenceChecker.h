#pragma once
// Checks that an instrument's three asset references resolve in the content folder:
//   sound   "sounds/instruments/Harp.ogg"             an Ogg Vorbis (.ogg) or WAV (.wav) file
//   sprite  "icons/instruments.atlas.json#Harp"       an atlas that parses, holds that sprite, and
//                                                      whose texture exists
//   model   "models/instruments/harp.template.json"   an object template: JSON with an "entities" array
// Each check gives the problem with the reference itself, or empty text when it resolves. Problems
// of a file that several instruments share (an atlas that does not parse, a template without
// entities) are added to the report once, against that file; each file is read once.
#include "tools/content_check/ContentReport.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace tools {

class ReferenceChecker {
public:
    ReferenceChecker(std::filesystem::path contentFolder, ContentReport& report);

    std::string CheckSound(const std::string& reference);
    std::string CheckSprite(const std::string& reference);
    std::string CheckModel(const std::string& reference);

private:
    struct Atlas {
        bool readable = false;
        std::set<std::string, std::less<>> sprites;
    };
    // The normalised content path of `reference`, or nothing with `problem` set.
    std::optional<std::string> Locate(const std::string& reference, const char* what,
                                      std::string& problem) const;
    const Atlas& LoadAtlas(const std::string& path);
    bool LoadTemplate(const std::string& path);

    std::filesystem::path folder_;
    ContentReport* report_;
    std::map<std::string, Atlas> atlases_;
    std::map<std::string, bool> templates_;
};

} // namespace tools
