/*
 * Follows an instrument's sound, sprite and model references into the content folder and says in a
 * phrase why one cannot be used. Locate turns the file part of a reference into a path, which then
 * serves as the key for everything known about that file. Atlases and templates are read once and
 * remembered: faults of the file itself go straight to the report, while faults of a sprite or
 * model are returned to the caller for each reference. Results handed over from the game's loaders
 * are used first, and a sound or model is decoded here only when they hold nothing on it.
 */
#include "tools/content_check/ReferenceChecker.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/FileSystem.h"
#include "engine/reflection/FieldReaders.h"
#include "engine/assets/TextureData.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/render/GltfLoader.h"
#include "tools/content_check/JsonFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace tools {
namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which
// bytes beyond ASCII can be where char is signed.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Gives fewer than n bytes for a shorter file and none for one that cannot be opened, so callers
// must allow for a short result.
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
        // Looks the key up with find, since operator[] on a const object must not be given a
        // missing key.
        auto it = region.find(key);
        if (it == region.end())
            return std::string("has no \"") + key + "\"";
        if (!it->is_number())
            return std::string("\"") + key + "\" is " + engine::DescribeJson(*it) + ", expected a number";
        // A region may start at 0 but must have some width and height: x = 0 passes, w = 0 does
        // not.
        if (it->get<double>() < 0 || ((key[0] == 'w' || key[0] == 'h') && it->get<double>() <= 0))
            return std::string("\"") + key + "\" is " + it->dump() + ", out of range";
    }
    return {};
}

std::vector<uint8_t> AllBytes(const fs::path& file) {
    std::vector<uint8_t> bytes;
    std::string error;
    engine::ReadWholeFile(file.string(), bytes, error); // empty when it cannot: the decoders say so
    return bytes;
}

} // namespace

// Keeps pointers to the report and to `loaded`, so both must outlive the checker; `loaded` may be
// null.
ReferenceChecker::ReferenceChecker(fs::path contentFolder, ContentReport& report, const LoadedFiles* loaded)
    : folder_(std::move(contentFolder)), report_(&report), loaded_(loaded) {}

// Gives the normalised path, or nothing with `problem` set; `what` opens that phrase. Callers
// should go on with the returned path and not the reference, because the caches and the loaders'
// results are keyed by it.
std::optional<std::string> ReferenceChecker::Locate(const std::string& reference, const char* what,
                                                    std::string& problem) const {
    auto normal = engine::AssetPath::Normalise(reference);
    if (!normal) {
        problem = std::string(what) + " '" + reference + "' is not a path inside the content folder";
        return std::nullopt;
    }
    std::error_code ec;
    // With an error code a path that cannot be examined counts as missing instead of throwing.
    if (!fs::is_regular_file(folder_ / *normal, ec)) {
        problem = std::string(what) + " '" + reference + "' does not exist";
        return std::nullopt;
    }
    return normal;
}

// An empty answer means that the sound is usable. The cheap tests come first: the extension, the
// file's presence, its first bytes, and only then the decoded samples.
std::string ReferenceChecker::CheckSound(const std::string& reference) {
    const std::string lower = Lower(reference);
    // Only the extension is compared in lower case, so "Harp.OGG" is accepted; the file itself is
    // still looked up as the reference spells it.
    const bool ogg = EndsWith(lower, ".ogg"), wav = EndsWith(lower, ".wav");
    if (!ogg && !wav)
        return "sound '" + reference + "' is not an .ogg or .wav file";
    std::string problem;
    auto path = Locate(reference, "sound", problem);
    if (!path)
        return problem;
    // Twelve bytes cover the WAV header's two marks: "RIFF" at 0 and "WAVE" at 8, with four bytes
    // of size between them.
    const std::string head = FirstBytes(folder_ / *path, 12);
    if (ogg && head.compare(0, 4, "OggS") != 0)
        return "sound '" + reference + "' is not an Ogg file (it does not start with \"OggS\")";
    // The size test must come first, because compare throws when its start, 8, lies past the end
    // of a short head.
    if (wav && (head.size() < 12 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0))
        return "sound '" + reference + "' is not a WAV file (it does not start with \"RIFF....WAVE\")";
    // Decoded as the game decodes it, and heard: a peak under 1% of full scale is silence.
    if (loaded_) {
        // A file found in neither map, such as a clip the loaders kept encoded, goes on to be
        // decoded below.
        if (auto failed = loaded_->failed.find(*path); failed != loaded_->failed.end())
            return "sound '" + reference + "' does not decode: " + failed->second;
        if (auto peak = loaded_->soundPeaks.find(*path); peak != loaded_->soundPeaks.end())
            return peak->second < 328 ? "sound '" + reference + "' is silent (its loudest sample is " +
                                            std::to_string(peak->second) + " of 32767)"
                                      : std::string();
    }
    const std::vector<uint8_t> bytes = AllBytes(folder_ / *path);
    const engine::AudioDecodeResult decoded =
        engine::AudioClipLoader::Decode(std::span<const std::byte>(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
    if (!decoded.Ok())
        return "sound '" + reference + "' does not decode: " + decoded.error;
    int peak = 0;
    for (int16_t v : decoded.samples->data)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    // One percent of 32767 is 327.67, so a peak of 327 is silent and 328 is heard, the same limit
    // as for the loaders' peaks above.
    if (decoded.samples->FrameCount() == 0 || peak < 328)
        return "sound '" + reference + "' is silent (its loudest sample is " + std::to_string(peak) + " of 32767)";
    return {};
}

std::string ReferenceChecker::CheckSprite(const std::string& reference) {
    // Splits at the first '#': "ui/icons.asset.json#Harp" gives the atlas ui/icons.asset.json and
    // the sprite Harp.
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
    if (auto it = atlas.problems.find(name); it != atlas.problems.end())
        return "sprite '" + name + "' in " + *path + " " + it->second;
    return {}; // an unreadable atlas is reported against its own file
}

// The reference names an object template; the model file itself is named inside it and is checked
// by CheckTemplateModel.
std::string ReferenceChecker::CheckModel(const std::string& reference) {
    std::string problem;
    auto path = Locate(reference, "model", problem);
    if (!path)
        return problem;
    // A broken template is reported against its own file; a model that does not load, against
    // each instrument that shows it, so that the line names the instrument.
    if (const Template& t = LoadTemplate(*path); !t.modelProblem.empty())
        return "model '" + reference + "': " + t.modelProblem;
    return {};
}

const ReferenceChecker::Atlas& ReferenceChecker::LoadAtlas(const std::string& path) {
    if (auto known = atlases_.find(path); known != atlases_.end())
        return known->second;
    // The entry is made before the file is read, so a broken atlas is remembered as well and its
    // faults are not reported again for the next sprite that uses it.
    Atlas& atlas = atlases_[path];
    nlohmann::json doc;
    std::string error;
    // Reports a fault and hands back the atlas as it stands. Used with return it leaves `readable`
    // false, which keeps CheckSprite from calling every name missing; used without, the reading
    // goes on.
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
    // Stays null when the texture is missing or does not decode. The sprites are then checked for
    // the form of their regions only, and their names are still collected.
    std::shared_ptr<engine::TextureData> pixels;
    if (auto texturePath = Locate(texture->get<std::string>(), "its texture", textureProblem)) {
        try {
            pixels = engine::TextureData::DecodePng(AllBytes(folder_ / *texturePath), *texturePath);
        } catch (const std::exception& e) {
            fail(std::string("its texture does not decode: ") + e.what());
        }
    } else {
        fail(textureProblem);
    }
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_object())
        return fail(sprites == doc.end()
                        ? std::string("has no \"sprites\"")
                        : "\"sprites\" is " + engine::DescribeJson(*sprites) + ", expected an object");
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
        if (std::string problem = RegionProblem(it.value()); !problem.empty()) {
            fail("sprite '" + it.key() + "' " + problem); // reported here; the name itself is there
        } else if (pixels) {
            // An icon must show something: its tile's silhouette is the sprite tinted black.
            const int x = it.value()["x"].get<int>(), y = it.value()["y"].get<int>();
            const int w = it.value()["w"].get<int>(), h = it.value()["h"].get<int>();
            // Tested before the pixels are counted, to keep PixelAt inside the texture: x = 100
            // with w = 40 ends at 140 and is refused on a texture 128 wide.
            if (x + w > pixels->width || y + h > pixels->height) {
                atlas.problems[it.key()] = "reaches outside the atlas texture (" + std::to_string(pixels->width) + " x " +
                                           std::to_string(pixels->height) + ")";
            } else {
                int opaque = 0;
                // A pixel counts as opaque when its low byte is at least 128, about half of the
                // full 255.
                for (int py = y; py < y + h; ++py)
                    for (int px = x; px < x + w; ++px)
                        opaque += (pixels->PixelAt(px, py) & 0xffu) >= 128 ? 1 : 0;
                // Multiplying avoids the rounding of a division. A 32 x 32 sprite has 1024 pixels:
                // 10 opaque ones give 1000 and it is empty, 11 give 1100 and it passes.
                if (opaque * 100 < w * h)
                    atlas.problems[it.key()] = "is empty (" + std::to_string(opaque) + " of its " + std::to_string(w * h) +
                                               " pixels are opaque; an icon needs at least 1%)";
            }
        }
        // Done for sprites with a fault too, so that CheckSprite does not also call them missing
        // from the atlas.
        atlas.sprites.insert(it.key());
    }
    atlas.readable = true; // its sprites can be looked up by name
    return atlas;
}

const ReferenceChecker::Template& ReferenceChecker::LoadTemplate(const std::string& path) {
    if (auto known = templates_.find(path); known != templates_.end())
        return known->second;
    // Remembered before it is read, as with the atlases. When the file itself is broken
    // `modelProblem` stays empty, so CheckModel adds nothing to the fault reported here.
    Template& t = templates_[path];
    nlohmann::json doc;
    std::string error;
    // The order of the tests matters: each relies on the one before, and CheckTemplateModel
    // indexes "entities" without asking again. A missing "type" is accepted; only a different one
    // is a fault.
    if (!JsonFile::Read(folder_ / path, doc, error))
        report_->Add(path, "object template", error);
    else if (!doc.is_object() || !doc.contains("entities") || !doc["entities"].is_array())
        report_->Add(path, "object template", "has no \"entities\" array");
    else if (auto type = doc.find("type"); type != doc.end() && *type != "ObjectTemplate")
        report_->Add(path, "object template",
                     "\"type\" is " + (type->is_string() ? type->dump() : engine::DescribeJson(*type)) +
                         ", expected \"ObjectTemplate\"");
    else
        t.modelProblem = CheckTemplateModel(doc);
    return t;
}

std::string ReferenceChecker::CheckTemplateModel(const nlohmann::json& doc) const {
    // The root's ModelInstance names the model; it must load as the game loads it (tinygltf) and
    // have triangles. A BoxCollider beside it, when there is one, must have a size.
    // References only: a copy of a value (or its dump) recurses as deep as it nests.
    const nlohmann::json& entities = doc["entities"];
    // Needed before entities[0], which must not be asked of an empty array.
    if (entities.empty())
        return {};
    const nlohmann::json& root = entities[0];
    if (!root.is_object() || !root.contains("components") || !root["components"].is_array())
        return {}; // an empty template (no model) is the game's own business
    // Lives as long as the program, so that `fields` can refer to it when a component has no
    // fields object, without copying either value.
    static const nlohmann::json kNone = nlohmann::json::object();
    for (const nlohmann::json& c : root["components"]) {
        if (!c.is_object())
            continue;
        auto found = c.find("fields");
        const nlohmann::json& fields = found != c.end() && found->is_object() ? *found : kNone;
        if (c.value("type", "") == "BoxCollider" && fields.contains("size")) {
            const nlohmann::json& size = fields["size"];
            // True for an empty array as well, so the length is tested next, before the three
            // sides are read. Only an array of plain numbers is dumped into the message; anything
            // else is described, because it may nest deeply.
            const bool numbers = size.is_array() && std::all_of(size.begin(), size.end(), [](const nlohmann::json& v) {
                                     return v.is_number();
                                 });
            // For example [1, 0, 2] is refused for its second side.
            if (!numbers || size.size() != 3 || size[0].get<double>() <= 0 || size[1].get<double>() <= 0 ||
                size[2].get<double>() <= 0)
                return "its BoxCollider's size is " + (numbers ? size.dump() : engine::DescribeJson(size)) +
                       ", expected three sides above 0";
        }
        if (c.value("type", "") != "ModelInstance")
            continue;
        if (!fields.contains("model") || !fields["model"].is_string())
            return "its ModelInstance names no model";
        const std::string model = fields["model"].get<std::string>();
        std::string problem;
        auto path = Locate(model, "its model", problem);
        if (!path)
            return problem;
        // The loaders' verdict comes first, as for sounds: a refusal, then a triangle count. A
        // model in neither map is loaded below.
        if (loaded_) {
            if (auto failed = loaded_->failed.find(*path); failed != loaded_->failed.end())
                return "its model '" + model + "' does not load: " + failed->second;
            if (auto triangles = loaded_->modelTriangles.find(*path); triangles != loaded_->modelTriangles.end()) {
                if (triangles->second == 0)
                    return "its model '" + model + "' has no triangles";
                // Goes on to the root's remaining components, since a BoxCollider may come after
                // the model.
                continue;
            }
        }
        // The loader refuses a file by throwing, and an unreadable one reaches it as no bytes;
        // either way the instrument gets a phrase and the check carries on.
        try {
            const auto loaded = engine::GltfLoader::Load(AllBytes(folder_ / *path), *path);
            if (loaded->CountTriangles() == 0)
                return "its model '" + model + "' has no triangles";
        } catch (const std::exception& e) {
            return "its model '" + model + "' does not load: " + e.what();
        }
    }
    return {};
}

} // namespace tools
