/*
 * Compares a folder with its manifest in both directions. The manifest must first exist, be
 * readable and parse; failing any of these is reported and ends the run, since there is nothing to
 * compare with. Then each file given is looked up, read under its stamped size and checked, and
 * last the manifest's own entries are looked up among the files met.
 */
#include "tools/content_check/ManifestCheck.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/ContentManifest.h"

#include <set>

namespace tools {

namespace {
// "PATH: what" -> "what"
std::string WithoutPath(const std::string& message, const std::string& path) {
    // The full path is tried first because it may itself hold ": ", where the fallback below would
    // cut too early.
    for (const std::string& prefix : {path + ": "})
        if (message.rfind(prefix, 0) == 0)
            return message.substr(prefix.size());
    const std::size_t colon = message.find(": ");
    return colon == std::string::npos ? message : message.substr(colon + 2);
}
} // namespace

void ManifestCheck::Run(const std::vector<std::string>& files, ContentReport& report) const {
    const std::string manifestFile = engine::ContentManifest::kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(folder_ / manifestFile, ec)) {
        report.Add(manifestFile, "",
                   "the folder has no manifest, so the game would check none of its files; the content build "
                   "makes it (melodex-content-manifest " +
                       folder_.string() + ")");
        return;
    }
    engine::Bytes bytes;
    std::string error;
    const std::string manifestPath = engine::AssetPath::Join(folder_.string(), manifestFile);
    if (!engine::ReadWholeFile(manifestPath, bytes, error)) {
        report.Add(manifestFile, "", "cannot be read: " + WithoutPath(error, manifestPath));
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
        // Recorded before any check, so a file that fails one is not also reported as absent by
        // the last loop.
        present.insert(file);
        const engine::ContentStamp* stamp = manifest.Find(file);
        if (!stamp) {
            // An unlisted file is not read: Check gets empty bytes and supplies the wording. The
            // cut relies on its message opening with "FILE: ", which is 7 characters for "a.ogg".
            report.Add(file, "", manifest.Check(file, {}).substr(file.size() + 2));
            continue;
        }
        if (!std::filesystem::is_regular_file(folder_ / file, ec))
            continue; // the game's loaders say what it is (GameLoadCheck)
        // Its size compared before a byte is read, as the game does.
        engine::ReadLimit limit = engine::ReadLimit::ForPath(file);
        limit.exactSize = stamp->size;
        const std::string path = engine::AssetPath::Join(folder_.string(), file);
        if (!engine::ReadWholeFile(path, bytes, error, limit)) {
            // Without the path and with an empty subject, this matches the form GameLoadCheck
            // gives a loader's refusal, so the report can drop the repeat.
            report.Add(file, "", WithoutPath(error, path));
            continue;
        }
        if (std::string problem = manifest.Check(file, bytes); !problem.empty())
            report.Add(file, "", problem.substr(file.size() + 2)); // "FILE: " comes from the report
    }
    for (const auto& [file, stamp] : manifest.Files())
        if (!present.count(file))
            report.Add(file, "",
                       "is listed in the content manifest (" + manifestFile + ") but is not in the folder");
}

} // namespace tools
