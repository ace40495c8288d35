// melodex-content-manifest: writes a content folder's manifest (see engine/assets/ContentManifest.h).
//
//   melodex-content-manifest CONTENT_DIR [OUT_FILE]
//
// Lists every regular file under CONTENT_DIR (but the manifest itself and names starting with '.')
// with its size and XXH3-64, sorted by path (each read as the game reads it: one over its kind's
// limit is an error, see engine/assets/ReadLimit.h), into OUT_FILE (CONTENT_DIR/manifest.json by default).
// The file is written only when its text changes, so that a build with nothing changed changes
// nothing. Prints one line saying what it did. Exits with 0, 1 when a file cannot be read or
// written, 2 on wrong usage.
#include "engine/assets/ContentManifest.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Held to the limits the game reads by: a file the game would refuse is not listed but said.
bool Read(const fs::path& file, engine::Bytes& out, std::string& error) {
    return engine::ReadWholeFile(file.string(), out, error);
}

bool Hidden(const fs::path& relative) {
    for (const fs::path& part : relative)
        if (part.string().rfind('.', 0) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || std::string(argv[1]).rfind("--", 0) == 0) {
        std::fprintf(stderr, "usage: melodex-content-manifest CONTENT_DIR [OUT_FILE]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const fs::path out = argc == 3 ? fs::path(argv[2]) : folder / engine::ContentManifest::kFileName;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        std::fprintf(stderr, "melodex-content-manifest: %s: not a folder\n", folder.string().c_str());
        return 1;
    }
    engine::ContentManifest manifest;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(folder);
        const std::string path = relative.generic_string();
        if (path == engine::ContentManifest::kFileName || Hidden(relative) || !it->is_regular_file(ec))
            continue;
        engine::Bytes bytes;
        std::string error;
        if (!Read(it->path(), bytes, error)) {
            std::fprintf(stderr, "melodex-content-manifest: cannot be read: %s\n", error.c_str());
            return 1;
        }
        manifest.Add(path, engine::ContentManifest::Stamp(bytes));
    }
    if (ec) {
        std::fprintf(stderr, "melodex-content-manifest: %s: cannot be listed: %s\n", folder.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    const std::string text = manifest.ToText();
    engine::Bytes old;
    std::string ignored; // an old manifest that cannot be read (a device, a pipe) is replaced
    if (Read(out, old, ignored) && std::string(old.begin(), old.end()) == text) {
        std::printf("melodex-content-manifest: %s: %d files, unchanged\n", out.string().c_str(),
                    manifest.Count());
        return 0;
    }
    // Beside it first, then in its place: an interrupted run leaves the old manifest whole.
    // (a hidden name of this process's own: two builds may run this at once, and neither lists it)
    const fs::path partial =
        out.parent_path() / ("." + out.filename().string() + "." + std::to_string(::getpid()));
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) {
            std::fprintf(stderr, "melodex-content-manifest: %s: cannot be written\n",
                         partial.string().c_str());
            return 1;
        }
    }
    fs::rename(partial, out, ec);
    if (ec) {
        std::fprintf(stderr, "melodex-content-manifest: %s: cannot be written: %s\n", out.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    std::printf("melodex-content-manifest: %s: %d files, written\n", out.string().c_str(), manifest.Count());
    return 0;
}
