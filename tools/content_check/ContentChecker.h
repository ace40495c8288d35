#pragma once
// Checks a content folder as the game would read it, and the instrument catalogue against the rules
// the quiz reads it by:
//
//   tools::ContentChecker checker("content", {.rowBoxes = 10, .poolSize = 28});
//   tools::ContentReport report = checker.Check();
//   for (const auto& v : report.Violations()) std::puts(v.Line().c_str());
//
// Check runs, in this order:
//   - the manifest (ManifestCheck): every file listed with its size and checksum;
//   - the game's own loaders on every file (GameLoadCheck): whatever the game refuses or logs as an
//     error is a violation;
//   - the catalogue (CheckCatalogue alone runs only this): every group catalogue/groups/*.asset.json,
//     every instrument catalogue/instruments/*.asset.json and every other instrument file a group
//     lists, where
//     - each file is a JSON object of the right "type" whose fields have the right JSON types;
//     - each name is playable (see InstrumentNameRules) and unique across the catalogue, ignoring case;
//     - each instrument's sound, sprite and model references resolve (see ReferenceChecker);
//     - each group holds at least one instrument, no empty entry, no instrument twice, and no
//       instrument but the last bears the last one's name (the results screen tells the last one
//       by its name);
//     - each instrument is in some group;
//     - catalogue/Catalogue.asset.json, where there is one, lists every group file once, in the
//       folder's order.
// It never stops at the first fault and never throws for bad content: every fault is a violation,
// and the same fault found twice is one. Nothing in it recurses on the data, however deep it nests.
#include "tools/content_check/ContentReport.h"
#include "tools/content_check/GameLoadCheck.h"
#include "tools/content_check/InstrumentNameRules.h"

#include <filesystem>

namespace tools {

class ContentChecker {
public:
    explicit ContentChecker(std::filesystem::path contentFolder, NameLimits limits = {});

    ContentReport Check() const;          // everything (see above)
    ContentReport CheckCatalogue() const; // the catalogue's rules alone

private:
    void CheckCatalogue(ContentReport& report, const LoadedFiles* loaded) const;

    std::filesystem::path folder_;
    InstrumentNameRules names_;
};

} // namespace tools
