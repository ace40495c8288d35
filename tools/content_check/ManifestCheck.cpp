/*
 * Compares the files handed in with the folder's manifest, in both directions. It stops early when
 * there is no manifest or it cannot be read or parsed; otherwise it checks each file's bytes, then
 * looks for listed names that were not handed in.
 */
#include "tools/content_check/ManifestCheck.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/ContentManifest.h"

#include <set>

namespace tools {

void ManifestCheck::Run(const std::vector<std::string>& files, ContentReport& report) const {
    const std::string manifestFile = engine::ContentManifest::kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(folder_ / manifestFile, ec))
        return;
    engine::Bytes bytes;
    std::string error;
    if (!engine::ReadWholeFile(engine::AssetPath::Join(folder_.string(), manifestFile), bytes, error)) {
        report.Add(manifestFile, "", "cannot be read");
        return;
    }
    engine::ContentManifest manifest;
    try {
        manifest = engine::ContentManifest::Parse(bytes, manifestFile);
    } catch (const std::exception& e) {
        const std::string what = e.what(); // "manifest.json: ..."
        report.Add(manifestFile, "",
                   what.rfind(manifestFile + ": ", 0) == 0 ? what.substr(manifestFile.size() + 2) : what);
        return;
    }
    std::set<std::string, std::less<>> present;
    for (const std::string& file : files) {
        if (file == manifestFile)
            continue;
        // Noted before the read, so a file that is there but cannot be read is not also reported
        // as missing.
        present.insert(file);
        if (!engine::ReadWholeFile(engine::AssetPath::Join(folder_.string(), file), bytes, error)) {
            report.Add(file, "", "cannot be read");
            continue;
        }
        // Cuts the file name and the ": " after it: 7 characters for "a.png".
        if (std::string problem = manifest.Check(file, bytes); !problem.empty())
            report.Add(file, "", problem.substr(file.size() + 2)); // "FILE: " comes from the report
    }
    // Files left out of the list, hidden ones included, count as absent if the manifest names
    // them.
    for (const auto& [file, stamp] : manifest.Files())
        if (!present.count(file))
            report.Add(file, "",
                       "is listed in the content manifest (" + manifestFile + ") but is not in the folder");
}

} // namespace tools
