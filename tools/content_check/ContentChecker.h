#pragma once
// Checks the instrument catalogue of a content folder against the rules the quiz reads it by:
//
//   tools::ContentChecker checker("content", {.rowBoxes = 10, .poolSize = 28});
//   tools::ContentReport report = checker.Check();
//   for (const auto& v : report.Violations()) std::puts(v.Line().c_str());
//
// What it reads: every group catalogue/groups/*.asset.json, every instrument
// catalogue/instruments/*.asset.json and every other instrument file a group lists. What it checks:
//   - each file is a JSON object of the right "type" whose fields have the right JSON types;
//   - each name is playable (see InstrumentNameRules) and unique across the catalogue, ignoring case;
//   - each instrument's sound, sprite and model references resolve (see ReferenceChecker);
//   - each group holds at least one instrument, no empty entry, no instrument twice, and no instrument
//     but the last bears the last one's name (the results screen tells the last one by its name);
//   - each instrument is in some group.
// It never stops at the first fault and never throws for bad content: every fault is a violation.
#include "tools/content_check/ContentReport.h"
#include "tools/content_check/InstrumentNameRules.h"

#include <filesystem>

namespace tools {

class ContentChecker {
public:
    explicit ContentChecker(std::filesystem::path contentFolder, NameLimits limits = {});

    ContentReport Check() const;

private:
    std::filesystem::path folder_;
    InstrumentNameRules names_;
};

} // namespace tools
