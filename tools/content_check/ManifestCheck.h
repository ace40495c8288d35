#pragma once
// Checks a content folder against its manifest (engine/assets/ContentManifest.h): every file must
// be listed, with its size and checksum, and every listed file must be there. A folder without a
// manifest passes (it is being authored; its decoders alone guard it); one that cannot be parsed
// is a violation against it.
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
