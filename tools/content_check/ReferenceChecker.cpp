#include "tools/content_check/ReferenceChecker.h"

#include "engine/assets/AssetPath.h"
#include "engine/reflection/FieldReaders.h"
#include "tools/content_check/JsonFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace fs = std::filesystem;

namespace tools {
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string FirstBytes(const fs::path& file, std::size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Why a sprite's region cannot be used, or empty.
std::string RegionProblem(const nlohmann::json& region) {
    if (!region.is_object())
        return "is " + engine::DescribeJson(region) + ", expected {\"x\", \"y\", \"w\", \"h\"}";
    for (const char* key : {"x", "y", "w", "h"}) {
        auto it = region.find(key);
        if (it == region.end())
            return std::string("has no \"") + key + "\"";
        if (!it->is_number())
            return std::string("\"") + key + "\" is " + engine::DescribeJson(*it) + ", expected a number";
        if (it->get<double>() < 0 || ((key[0] == 'w' || key[0] == 'h') && it->get<double>() <= 0))
            return std::string("\"") + key + "\" is " + it->dump() + ", out of range";
    }
    return {};
}

} // namespace

ReferenceChecker::ReferenceChecker(fs::path contentFolder, ContentReport& report)
    : folder_(std::move(contentFolder)), report_(&report) {}

std::optional<std::string> ReferenceChecker::Locate(const std::string& reference, const char* what,
                                                    std::string& problem) const {
    auto normal = engine::AssetPath::Normalise(reference);
    if (!normal) {
        problem = std::string(what) + " '" + reference + "' is not a path inside the content folder";
        return std::nullopt;
    }
    std::error_code ec;
    if (!fs::is_regular_file(folder_ / *normal, ec)) {
        problem = std::string(what) + " '" + reference + "' does not exist";
        return std::nullopt;
    }
    return normal;
}

std::string ReferenceChecker::CheckSound(const std::string& reference) {
    const std::string lower = Lower(reference);
    const bool ogg = EndsWith(lower, ".ogg"), wav = EndsWith(lower, ".wav");
    if (!ogg && !wav)
        return "sound '" + reference + "' is not an .ogg or .wav file";
    std::string problem;
    auto path = Locate(reference, "sound", problem);
    if (!path)
        return problem;
    const std::string head = FirstBytes(folder_ / *path, 12);
    if (ogg && head.compare(0, 4, "OggS") != 0)
        return "sound '" + reference + "' is not an Ogg file (it does not start with \"OggS\")";
    if (wav && (head.size() < 12 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0))
        return "sound '" + reference + "' is not a WAV file (it does not start with \"RIFF....WAVE\")";
    return {};
}

std::string ReferenceChecker::CheckSprite(const std::string& reference) {
    const auto hash = reference.find('#');
    if (hash == std::string::npos || hash + 1 == reference.size())
        return "sprite '" + reference + "' names no sprite (expected \"ATLAS#Name\")";
    const std::string file = reference.substr(0, hash), name = reference.substr(hash + 1);
    std::string problem;
    auto path = Locate(file, "sprite atlas", problem);
    if (!path)
        return problem;
    const Atlas& atlas = LoadAtlas(*path);
    if (atlas.readable && !atlas.sprites.count(name))
        return "sprite '" + name + "' is not in the atlas " + *path;
    return {}; // an unreadable atlas is reported against its own file
}

std::string ReferenceChecker::CheckModel(const std::string& reference) {
    std::string problem;
    auto path = Locate(reference, "model", problem);
    if (!path)
        return problem;
    LoadTemplate(*path);
    return {}; // a broken template is reported against its own file
}

const ReferenceChecker::Atlas& ReferenceChecker::LoadAtlas(const std::string& path) {
    if (auto known = atlases_.find(path); known != atlases_.end())
        return known->second;
    Atlas& atlas = atlases_[path];
    nlohmann::json doc;
    std::string error;
    auto fail = [&](std::string problem) -> const Atlas& {
        report_->Add(path, "sprite atlas", std::move(problem));
        return atlas;
    };
    if (!JsonFile::Read(folder_ / path, doc, error))
        return fail(error);
    if (!doc.is_object())
        return fail("is " + engine::DescribeJson(doc) + ", expected {\"texture\": ..., \"sprites\": {...}}");
    auto texture = doc.find("texture");
    if (texture == doc.end() || !texture->is_string())
        return fail(texture == doc.end()
                        ? std::string("has no \"texture\"")
                        : "\"texture\" is " + engine::DescribeJson(*texture) + ", expected a path");
    std::string textureProblem;
    if (!Locate(texture->get<std::string>(), "its texture", textureProblem))
        fail(textureProblem);
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_object())
        return fail(sprites == doc.end()
                        ? std::string("has no \"sprites\"")
                        : "\"sprites\" is " + engine::DescribeJson(*sprites) + ", expected an object");
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
        if (std::string problem = RegionProblem(it.value()); !problem.empty())
            fail("sprite '" + it.key() + "' " + problem); // reported here; the name itself is there
        atlas.sprites.insert(it.key());
    }
    atlas.readable = true; // its sprites can be looked up by name
    return atlas;
}

bool ReferenceChecker::LoadTemplate(const std::string& path) {
    if (auto known = templates_.find(path); known != templates_.end())
        return known->second;
    nlohmann::json doc;
    std::string error;
    bool ok = JsonFile::Read(folder_ / path, doc, error);
    if (!ok) {
        report_->Add(path, "object template", error);
    } else if (!doc.is_object() || !doc.contains("entities") || !doc["entities"].is_array()) {
        report_->Add(path, "object template", "has no \"entities\" array");
        ok = false;
    } else if (auto type = doc.find("type"); type != doc.end() && *type != "ObjectTemplate") {
        report_->Add(path, "object template",
                     "\"type\" is " + (type->is_string() ? type->dump() : engine::DescribeJson(*type)) +
                         ", expected \"ObjectTemplate\"");
        ok = false;
    }
    templates_[path] = ok;
    return ok;
}

} // namespace tools
