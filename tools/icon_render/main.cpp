// melodex-icon-render: every instrument's icon, rendered from its model by the engine's own
// renderer, and one icon per group.
//
//   melodex-icon-render CONTENT_FOLDER MODELS_FOLDER OUTPUT_FOLDER [--contact-sheet FILE] [--font ATLAS.json]
//                       [--only NAME,NAME...] [--size N]
//
// Reads the catalogue's groups (their instruments, in order) and icons/icons.json (the icons' size
// and view, and which instruments each group's icon shows) from CONTENT_FOLDER, the models from
// MODELS_FOLDER/models/instruments/<Name>.glb, and writes into OUTPUT_FOLDER/icons/:
//   instruments.png + instruments.atlas.json   one sprite per instrument, keyed by its name without spaces
//   groups.png + groups.atlas.json             one sprite per group, keyed by its file's name ("Strings")
//   app/melodex-<N>.png, app/melodex-maskable-<N>.png   the program's own icon (icons.json's "app":
//                                              the instrument, the colour, the sizes)
// --contact-sheet also writes one PNG of every icon with its name under it; --only renders just
// those instruments (for a look at a model being made) and writes no atlas; --size draws the
// icons at N pixels in place of the settings' size. Icons whose model and
// settings are unchanged are taken from a cache beside the outputs. Draws without a window (EGL).
// Exits 1 when something cannot be rendered or written (naming it), 2 on wrong usage.
#include "tools/common/BuildCache.h"
#include "tools/common/ProgressBar.h"
#include "tools/icon_render/AppIconPainter.h"
#include "tools/icon_render/ContactSheet.h"
#include "tools/icon_render/IconAtlas.h"
#include "tools/icon_render/IconRenderer.h"

#include "engine/render/GltfLoader.h"
#include "engine/render/Model.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Hands back the exit code for wrong usage, so that main can end with "return Usage()".
int Usage() {
    std::fprintf(stderr, "usage: melodex-icon-render CONTENT_FOLDER MODELS_FOLDER OUTPUT_FOLDER [--contact-sheet FILE] [--font ATLAS.json]\n");
    return 2;
}

// One instrument of the catalogue. The key also names its cached PNG and is what --only is matched
// against, so two names that differ only in spaces would share all of these.
struct Instrument {
    std::string key;   // the name without spaces: the sprite's and the model file's name
    std::string label; // the name as shown
};

// One group of the catalogue. The key is also looked up in the "groups" of icons.json, and the
// members hold Instrument keys, not labels, so that they can be turned straight into model file
// names.
struct Group {
    std::string key;   // "Strings", from "01_Strings.asset.json"
    std::string label; // "Strings"
    std::vector<std::string> members;
};

// Puts the file's path in front of both kinds of failure, unreadable and malformed, because main
// prints just the exception's text and the parser's own message does not say which file it was
// reading.
json ReadJson(const fs::path& file) {
    std::string text;
    if (!tools::BuildCache::ReadFile(file, text))
        throw std::runtime_error(file.string() + ": cannot be read");
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

// std::remove shifts the kept characters forward and returns the new end; erase then cuts off the
// leftover tail. "Bass Clarinet" becomes "BassClarinet". Other white space, such as tabs, stays.
std::string WithoutSpaces(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

// Returns the groups in file name order and appends their instruments to `instruments` in the same
// walk, so the sprites follow the groups' order. An instrument is given in the group's file as a
// path relative to the content folder, and its name is read from that second file.
std::vector<Group> ReadGroups(const fs::path& content, std::vector<Instrument>& instruments) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(content / "catalogue" / "groups"))
        if (entry.path().filename().string().ends_with(".asset.json"))
            files.push_back(entry.path());
    // A directory is listed in no particular order; sorting makes the number in front of the file
    // names decide the order, and keeps the atlases the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<Group> groups;
    for (const fs::path& file : files) {
        const json doc = ReadJson(file);
        Group g;
        std::string stem = file.filename().string();
        // The filter above lets through only names with this ending, so the length cannot
        // underflow.
        stem = stem.substr(0, stem.size() - std::string(".asset.json").size());
        // Cuts at the first underscore only: "02_Plucked_Strings" becomes "Plucked_Strings". A
        // name without one is kept whole.
        g.key = stem.find('_') != std::string::npos ? stem.substr(stem.find('_') + 1) : stem;
        g.label = doc.at("fields").at("groupName").get<std::string>();
        for (const json& ref : doc.at("fields").at("instruments")) {
            const json info = ReadJson(content / ref.get<std::string>());
            const std::string name = info.at("fields").at("instrumentName").get<std::string>();
            instruments.push_back({WithoutSpaces(name), name});
            g.members.push_back(WithoutSpaces(name));
        }
        groups.push_back(g);
    }
    return groups;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> positional;
    std::string sheetPath, fontPath = MELODEX_DEFAULT_FONT_ATLAS, only;
    int sizeOverride = 0;
    // An option that takes a value matches only when another argument follows. As the last
    // argument it falls through to the "--" test and ends in the usage message, so argv is not
    // read past its end.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--contact-sheet" && i + 1 < argc)
            sheetPath = argv[++i];
        else if (arg == "--only" && i + 1 < argc)
            only = "," + std::string(argv[++i]) + ",";
        else if (arg == "--size" && i + 1 < argc)
            sizeOverride = std::atoi(argv[++i]);
        else if (arg == "--font" && i + 1 < argc)
            fontPath = argv[++i];
        else if (arg.rfind("--", 0) == 0)
            return Usage();
        else
            positional.push_back(arg);
    }
    // Checked after the loop, so options may stand before, between or after the three folders.
    if (positional.size() != 3)
        return Usage();
    const fs::path content = positional[0], models = fs::path(positional[1]) / "models" / "instruments";
    const fs::path out = fs::path(positional[2]) / "icons";
    try {
        const fs::path settingsFile = content / "icons" / "icons.json";
        const json settingsDoc = ReadJson(settingsFile);
        // Starts from the defaults in IconRenderer::Settings; a key missing from icons.json keeps
        // its default, and a value of the wrong type throws and ends in the handler at the bottom.
        tools::IconRenderer::Settings settings;
        settings.size = settingsDoc.value("size", settings.size);
        settings.supersample = settingsDoc.value("supersample", settings.supersample);
        // atoi gives 0 for text that is not a number, so such a value, like zero or a negative
        // one, leaves the size of the settings in force.
        if (sizeOverride > 0)
            settings.size = sizeOverride;
        const json view = settingsDoc.value("view", json::object());
        settings.yaw = view.value("yaw", settings.yaw);
        settings.pitch = view.value("pitch", settings.pitch);
        settings.fieldOfView = view.value("fieldOfView", settings.fieldOfView);
        settings.fill = view.value("fill", settings.fill);
        // The whole settings document goes into the hash of each icon, so a changed value anywhere
        // in it redraws them all. It is the parsed document written out again, so a change of
        // spacing in the file does not count.
        const std::string settingsText = settingsDoc.dump();

        std::vector<Instrument> instruments;
        std::vector<Group> groups = ReadGroups(content, instruments);
        if (!only.empty()) {
            // The list was wrapped in commas when it was read, so whole names are compared: "Viol"
            // is sought as ",Viol," and is not found in ",Violin,Cello,". Names are given without
            // spaces, as in the keys.
            std::erase_if(instruments, [&](const Instrument& i) { return only.find("," + i.key + ",") == std::string::npos; });
            // With no groups left, the progress total and the group loop below need no special
            // case for --only.
            groups.clear();
        }
        const json groupIcons = settingsDoc.value("groups", json::object());

        std::string error;
        std::unique_ptr<tools::IconRenderer> renderer; // opened on the first icon that is not cached
        // Opens the renderer on first use and hands back the same one afterwards, so a run that
        // finds all its icons in the cache needs no graphics device here.
        auto open = [&]() -> tools::IconRenderer& {
            if (!renderer) {
                renderer = tools::IconRenderer::Open(settings, error);
                if (!renderer)
                    throw std::runtime_error("cannot draw without a window: " + error);
            }
            return *renderer;
        };
        std::map<std::string, std::shared_ptr<engine::Model>> loaded;
        std::map<std::string, std::string> glbBytes;
        // Loads a model once and keeps both the parsed model and the raw bytes of its file. The
        // bytes are what the cache hashes, so model(key) has to run before glbBytes[key] is read;
        // otherwise operator[] would quietly add an empty string.
        auto model = [&](const std::string& key) {
            if (auto it = loaded.find(key); it != loaded.end())
                return it->second;
            const fs::path file = models / (key + ".glb");
            std::string bytes;
            if (!tools::BuildCache::ReadFile(file, bytes))
                throw std::runtime_error(file.string() + ": the model of '" + key + "' cannot be read");
            glbBytes[key] = bytes;
            return loaded[key] = engine::GltfLoader::Load(std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                                          "models/instruments/" + key + ".glb");
        };

        const fs::path cacheFolder = out / ".icon-cache";
        fs::create_directories(cacheFolder);
        tools::BuildCache cache(cacheFolder / "cache.json");
        const std::string toolHash = tools::BuildCache::ToolHash();
        // Counted after --only has filtered the lists. The app icons further down take no step of
        // their own.
        tools::ProgressBar bar("icons", static_cast<int>(instruments.size() + groups.size()));
        int rendered = 0;
        // One icon: from the cache when its inputs are unchanged, else rendered and cached.
        auto icon = [&](const std::string& cacheKey, const std::vector<std::string>& members,
                        const std::vector<tools::IconRenderer::Placement>& layout) {
            // The inputs are views, not copies. Those into glbBytes stay valid while more models
            // are loaded, because a std::map does not move its values when it grows; layoutText
            // has to be complete before its view is taken.
            std::vector<std::string_view> inputs{settingsText, toolHash};
            for (const std::string& m : members) {
                // Needed even when the icon turns out to be cached, since the hash covers the
                // bytes of the model's file.
                model(m);
                inputs.push_back(glbBytes[m]);
            }
            std::string layoutText;
            for (const auto& p : layout)
                layoutText += std::to_string(p.position.x) + "," + std::to_string(p.yaw) + "," + std::to_string(p.scale) + ";";
            inputs.push_back(layoutText);
            const std::string hash = tools::BuildCache::Hash(inputs);
            const fs::path cached = cacheFolder / (cacheKey + ".png");
            std::string png;
            // A cached picture that cannot be read after all falls through to a fresh render
            // instead of failing the run.
            if (cache.IsFresh(cacheKey, hash, {cached}) && tools::BuildCache::ReadFile(cached, png))
                return tools::IconImage::DecodePng(std::vector<uint8_t>(png.begin(), png.end()), cached.string());
            // The layout arrives without models, and they are filled in by index here: layout[i]
            // belongs to members[i], so the layout must not be longer than the member list.
            std::vector<tools::IconRenderer::Placement> placed = layout;
            for (std::size_t i = 0; i < placed.size(); ++i)
                placed[i].model = model(members[i]);
            tools::IconImage image = open().Render(placed);
            const std::vector<uint8_t> bytes = image.EncodePng();
            // The picture is written before its hash is recorded, so that the record does not run
            // ahead of the file it vouches for.
            tools::BuildCache::WriteIfChanged(cached, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            cache.Record(cacheKey, hash);
            ++rendered;
            return image;
        };

        std::vector<tools::IconImage> instrumentIcons;
        instrumentIcons.reserve(instruments.size());
        for (const Instrument& i : instruments) {
            bar.Step(i.label);
            // The inner braces are one default placement: at the origin, unturned and at scale 1.
            // An empty layout would draw nothing.
            instrumentIcons.push_back(icon(i.key, {i.key}, {{}}));
        }
        std::vector<tools::IconImage> groupImages;
        groupImages.reserve(groups.size());
        for (const Group& g : groups) {
            bar.Step(g.label);
            // Up to three of the group's instruments side by side, the middle one in front.
            std::vector<std::string> members;
            // Members named in icons.json win, in the order given there and without a limit on
            // their number. A missing or empty list falls back to the first three of the group, or
            // fewer if it has fewer.
            if (groupIcons.contains(g.key))
                for (const json& m : groupIcons[g.key])
                    members.push_back(m.get<std::string>());
            if (members.empty())
                members.assign(g.members.begin(), g.members.begin() + std::min<std::ptrdiff_t>(3, static_cast<std::ptrdiff_t>(g.members.size())));
            // Side by side by their widths, a little apart, turned towards the middle one.
            std::vector<tools::IconRenderer::Placement> layout;
            std::vector<float> widths;
            float total = 0.0f;
            for (const std::string& m : members) {
                const auto loadedModel = model(m);
                // Starts inside out, so the first mesh sets both ends. If no node has a mesh, hi
                // stays below lo and a width of 0.5 is assumed.
                float lo = 1e30f, hi = -1e30f;
                for (const auto& node : loadedModel->nodes) {
                    if (node.mesh < 0)
                        continue;
                    const auto& mesh = *loadedModel->meshes[static_cast<std::size_t>(node.mesh)];
                    // A mesh's bounds are in its own units; GlbWriter stores positions as
                    // fractions that the node's scale and translation turn back into real ones.
                    // Without them the width would be wrong.
                    lo = std::min(lo, node.position.x + mesh.GetBoundsMin().x * node.scale.x);
                    hi = std::max(hi, node.position.x + mesh.GetBoundsMax().x * node.scale.x);
                }
                widths.push_back(hi > lo ? hi - lo : 0.5f);
                total += widths.back() + 0.06f;
            }
            // Each member takes its width plus 0.06, half of that gap on either side. Widths 0.4,
            // 0.2 and 0.4 total 1.18, so x starts at -0.59 and the centres land at -0.36, 0 and
            // 0.36.
            float x = -total * 0.5f;
            for (std::size_t k = 0; k < members.size(); ++k) {
                // Distance from the middle in places: -1, 0, 1 for three members, -0.5 and 0.5 for
                // two. With three, the outer ones stand 0.25 further back and turn by 12 and -12
                // degrees; with two, both stand 0.125 back and turn by 6 and -6.
                const float side = static_cast<float>(k) - static_cast<float>(members.size() - 1) * 0.5f;
                layout.push_back({nullptr, {x + widths[k] * 0.5f + 0.03f, 0.0f, -std::abs(side) * 0.25f}, -side * 12.0f, 1.0f});
                x += widths[k] + 0.06f;
            }
            // The "Group." prefix keeps a group's cache entry apart from that of an instrument
            // with the same name.
            groupImages.push_back(icon("Group." + g.key, members, layout));
        }
        // Saved before anything is packed or written out, so a failure further down does not cost
        // the icons already rendered.
        cache.Save();

        // Entries point into instrumentIcons, which must not grow or move from here on.
        std::vector<tools::IconAtlas::Entry> entries;
        for (std::size_t i = 0; i < instruments.size(); ++i)
            entries.push_back({instruments[i].key, &instrumentIcons[i]});
        // Leaves before the atlases and the app icons, so a partial run cannot replace the full
        // atlases with a few sprites.
        if (!only.empty()) {
            if (!sheetPath.empty()) {
                std::vector<tools::ContactSheet::Entry> sheet;
                for (std::size_t i = 0; i < instruments.size(); ++i)
                    sheet.push_back({instruments[i].label, &instrumentIcons[i]});
                const auto png = tools::ContactSheet::Make(sheet, 8, fontPath).EncodePng();
                tools::BuildCache::WriteIfChanged(sheetPath, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
            }
            bar.Finish(std::to_string(instruments.size()) + " instruments (only those asked for)");
            return 0;
        }
        const auto atlas = tools::IconAtlas::Pack(entries, 8, "icons/instruments.png");
        std::vector<tools::IconAtlas::Entry> groupEntries;
        for (std::size_t i = 0; i < groups.size(); ++i)
            groupEntries.push_back({groups[i].key, &groupImages[i]});
        const auto groupAtlas = tools::IconAtlas::Pack(groupEntries, 4, "icons/groups.png");
        // Turns a failed write into an exception naming the file, which ends the run with exit
        // code 1.
        auto write = [&](const fs::path& file, const std::vector<uint8_t>& bytes) {
            if (!tools::BuildCache::WriteIfChanged(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
                throw std::runtime_error(file.string() + ": cannot be written");
        };
        write(out / "instruments.png", atlas.texture.EncodePng());
        write(out / "instruments.atlas.json", std::vector<uint8_t>(atlas.json.begin(), atlas.json.end()));
        write(out / "groups.png", groupAtlas.texture.EncodePng());
        write(out / "groups.atlas.json", std::vector<uint8_t>(groupAtlas.json.begin(), groupAtlas.json.end()));
        // The program's icon at every size a launcher or a browser asks for, each drawn at its
        // size (sharper than scaled down), from the cache when nothing changed.
        if (settingsDoc.contains("app")) {
            // "instrument", "background", "sizes" and "maskable" are required once "app" is there;
            // the two shares and the corner have defaults.
            const json app = settingsDoc.at("app");
            const std::string key = app.at("instrument").get<std::string>();
            const json colour = app.at("background");
            const std::array<uint8_t, 3> background{colour.at(0).get<uint8_t>(), colour.at(1).get<uint8_t>(),
                                                    colour.at(2).get<uint8_t>()};
            const float art = app.value("art", 0.8f), maskableArt = app.value("maskableArt", 0.6f);
            const float corner = app.value("corner", 0.22f);
            struct Wanted {
                std::string name;
                int size;
                bool maskable;
            };
            std::vector<Wanted> wanted;
            for (const json& size : app.at("sizes"))
                wanted.push_back({"melodex-" + std::to_string(size.get<int>()) + ".png", size.get<int>(), false});
            for (const json& size : app.at("maskable"))
                wanted.push_back({"melodex-maskable-" + std::to_string(size.get<int>()) + ".png", size.get<int>(), true});
            // Called for its side effect: it fills glbBytes[key], which the hashes below read. The
            // app's instrument need not belong to any group.
            model(key);
            // `out` ends in "icons", so its parent is OUTPUT_FOLDER and "app" lies beside the
            // icons folder.
            fs::create_directories(out.parent_path() / "app");
            // The loop opens a renderer of its own for each size, and two must not be alive
            // together. `drawer` in turn is destroyed at the end of its block, before the next
            // size opens another.
            renderer.reset(); // one renderer at a time
            for (const Wanted& w : wanted) {
                if (w.size < 16 || w.size > 1024)
                    throw std::runtime_error(settingsFile.string() + ": an app icon of " + std::to_string(w.size) +
                                             " pixels (16 to 1024)");
                // The instrument covers a share of the square and the background the rest: by
                // default 512 pixels give round(409.6) = 410, and 307 for a maskable icon.
                const int artSize = std::max(8, static_cast<int>(std::lround(static_cast<float>(w.size) * (w.maskable ? maskableArt : art))));
                // The name already ends in ".png" and tells size and kind apart, so it serves as
                // cache key, as cached file name and as part of the hash.
                const std::string cacheKey = "App." + w.name;
                const std::string hash = tools::BuildCache::Hash({settingsText, toolHash, glbBytes[key], w.name});
                const fs::path cached = cacheFolder / (cacheKey);
                const fs::path target = out.parent_path() / "app" / w.name;
                std::string png;
                if (!cache.IsFresh(cacheKey, hash, {cached}) || !tools::BuildCache::ReadFile(cached, png)) {
                    tools::IconRenderer::Settings sized = settings;
                    sized.size = artSize;
                    auto drawer = tools::IconRenderer::Open(sized, error);
                    if (!drawer)
                        throw std::runtime_error("cannot draw without a window: " + error);
                    const auto picture = drawer->Render({{model(key)}});
                    // A maskable icon gets no rounded corners; the launcher cuts the shape itself.
                    const auto bytes = tools::AppIconPainter::Paint(picture, w.size, background, w.maskable ? 0.0f : corner).EncodePng();
                    png.assign(bytes.begin(), bytes.end());
                    tools::BuildCache::WriteIfChanged(cached, png);
                    cache.Record(cacheKey, hash);
                    ++rendered;
                }
                // Written from `png` whether it came from the cache or was just painted, so a
                // deleted target comes back without a render.
                if (!tools::BuildCache::WriteIfChanged(target, png))
                    throw std::runtime_error(target.string() + ": cannot be written");
            }
            cache.Save();
        }
        if (!sheetPath.empty()) {
            std::vector<tools::ContactSheet::Entry> sheet;
            for (std::size_t i = 0; i < instruments.size(); ++i)
                sheet.push_back({instruments[i].label, &instrumentIcons[i]});
            // Brackets set a group apart from the instruments on the sheet.
            for (std::size_t i = 0; i < groups.size(); ++i)
                sheet.push_back({"(" + groups[i].label + ")", &groupImages[i]});
            write(sheetPath, tools::ContactSheet::Make(sheet, 8, fontPath).EncodePng());
        }
        char summary[160];
        // The device is named only while `renderer` is open: it is null when the icons came from
        // the cache, and after the app icons. A summary too long for the buffer is cut off, not
        // overrun.
        std::snprintf(summary, sizeof summary, "%zu instruments and %zu groups, %d rendered%s%s", instruments.size(),
                      groups.size(), rendered, renderer ? " on " : "", renderer ? renderer->GetDeviceName().c_str() : "");
        bar.Finish(summary);
        return 0;
    } catch (const std::exception& e) {
        // The line break in front keeps the message off the progress bar's line.
        std::fprintf(stderr, "\nmelodex-icon-render: %s\n", e.what());
        return 1;
    }
}
