#pragma once
// Checks a content folder against its manifest (engine/assets/ContentManifest.h): every file must
// be listed, with its size and checksum, and every listed file must be there. Sizes are compared
// before a file is read, as the game compares them. A folder without a manifest is a violation
// (the game would check none of its files: a folder for release has one); so is one that cannot
// be read or parsed.
//
//   tools::ManifestCheck(folder).Run(files, report);   // files: GameLoadCheck::ListFiles(folder)
#include "tools/content_check/ContentReport.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

class ManifestCheck {
public:
    explicit ManifestCheck(std::filesystem::path contentFolder) : folder_(std::move(contentFolder)) {}

    void Run(const std::vector<std::string>& files, ContentReport& report) const;

private:
    std::filesystem::path folder_;
};

} // namespace tools
