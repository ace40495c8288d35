#pragma once
// Loads every file of a content folder with the game's own loaders, as the program puts them
// together (the checked file system, the data assets, the asset loader's kinds, the scene builder),
// and reports whatever they refuse or log as an error, so that what the game refuses, the check
// refuses:
//
//   tools::ContentReport report;
//   tools::GameLoadCheck(folder).Run(report);
//
//   *.scene.json      built into a scene that is never woken: entities, components and their
//                     fields (and the data assets, pictures and sounds they name) as the game
//                     reads them, without running any component
//   *.asset.json      loaded as a data asset
//   other kinds       loaded through the asset loader (object templates, also built as a scene;
//                     atlases, PNG images, glTF models, Ogg and WAV sounds)
//   anything else     not the game's (recipes, notes): left alone
//
// Then it starts the game over the folder as the program does (the fonts through the checked
// files, the first scene scenes/main.scene.json, the scene lists it loads, some seconds of frames
// on a hand-held clock), and shows each screen on its own for a few frames so that every one is
// laid out and its labels measured: whatever the game logs as an error meanwhile is a violation
// (a missing first scene or music, a list naming a path outside the folder, damaged fonts...).
//
// Each violation names the file the error names (or else the file being loaded). The files are
// read through engine::CheckedFileSystem, so a folder with a manifest also refuses what does not
// match it; faults of the manifest itself are ManifestCheck's to report. Nothing here recurses on the data itself: depth is the loaders' to bound.
#include "tools/content_check/ContentReport.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {
class LogCapture;
}

namespace tools {

// What the game's loaders made of the sounds and models, so that the catalogue's rules need not
// decode them again.
struct LoadedFiles {
    std::map<std::string, std::string> failed; // path -> why the loader refused it
    std::map<std::string, int> soundPeaks;     // decoded sounds: their loudest sample (of 32767)
    std::map<std::string, int> modelTriangles; // models: their triangles
};

class GameLoadCheck {
public:
    explicit GameLoadCheck(std::filesystem::path contentFolder);

    void Run(ContentReport& report, LoadedFiles* loaded = nullptr) const;

    // The content paths of every file under the folder, sorted (hidden names left out).
    static std::vector<std::string> ListFiles(const std::filesystem::path& folder);

private:
    class Findings;
    void Start(Findings& findings, engine::LogCapture& log) const;

    std::filesystem::path folder_;
};

} // namespace tools
