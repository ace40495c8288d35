#include "engine/assets/ReadLimit.h"

#include <array>

namespace engine {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

// Each several times the largest file of its kind the game ships, and small enough that the
// decoded form of the largest allowed file stays well inside the game's memory.
constexpr std::array<ReadLimit::Kind, 7> kKinds{{
    {".json", 2 * kMiB, "a JSON file"},
    {".png", 4 * kMiB, "a PNG image"},
    {".glb", 4 * kMiB, "a binary glTF model"},
    {".gltf", 2 * kMiB, "a glTF model"},
    {".ogg", 8 * kMiB, "an Ogg Vorbis sound"},
    {".wav", 16 * kMiB, "a WAV sound"},
    {"", 1 * kMiB, "a file of another kind"},
}};

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

} // namespace

std::span<const ReadLimit::Kind> ReadLimit::Kinds() { return kKinds; }

const ReadLimit::Kind& ReadLimit::KindOf(std::string_view path) {
    for (const Kind& kind : kKinds)
        if (kind.suffix.empty() || EndsWith(path, kind.suffix))
            return kind;
    return kKinds.back();
}

ReadLimit ReadLimit::ForPath(std::string_view path) { return ReadLimit{KindOf(path).maxBytes, {}}; }

std::string ReadLimit::Problem(const std::string& path, std::uint64_t size) const {
    if (size > maxBytes)
        return path + ": is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
               " allowed for " + std::string(KindOf(path).what);
    if (exactSize && size != *exactSize)
        return path + ": does not match the content manifest: it has " + std::to_string(size) +
               " bytes, the manifest says " + std::to_string(*exactSize);
    return {};
}

} // namespace engine
