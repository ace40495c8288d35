// melodex-model-build: makes every instrument's 3D model from its recipe.
//
//   melodex-model-build RECIPES_FOLDER MATERIALS.json CONTENT_FOLDER [--only NAME] [--list]
//
// For each recipe RECIPES_FOLDER/<Name>.json writes CONTENT_FOLDER/models/instruments/<Name>.glb
// (binary glTF with its textures) and <Name>.template.json (the object template the catalogue
// refers to). Only models whose recipe, materials or tool changed are made again (a cache file
// beside them remembers); outputs of recipes that no longer exist are removed. --list prints each
// model's size, vertices, triangles and draw calls. Exits 1 when any recipe fails (each failure
// names its recipe and part), 2 on wrong usage.
#include "tools/common/BuildCache.h"
#include "tools/common/ProgressBar.h"
#include "tools/model_build/GlbWriter.h"
#include "tools/model_build/ModelRecipe.h"
#include "tools/model_build/Palette.h"
#include "tools/model_build/TemplateWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
int Usage() {
    std::fprintf(stderr, "usage: melodex-model-build RECIPES_FOLDER MATERIALS.json CONTENT_FOLDER [--only NAME] [--list]\n");
    return 2;
}

// The length test must come first: for a string shorter than the suffix the unsigned subtraction
// would wrap round and compare would throw std::out_of_range.
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

// Runs in a fixed order: read the palette, list the recipes, make the stale models, remove
// orphaned outputs, save the cache, then report. Unreadable materials or an empty recipe folder
// end the run at once, while a fault in a single recipe is only collected and turns the exit code
// to 1 at the end.
int main(int argc, char** argv) {
    std::vector<std::string> positional;
    std::string only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // As the last argument, --only has no value to take, so it falls through to the "--" test
        // below and ends in the usage message.
        if (arg == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (arg == "--list")
            list = true;
        else if (arg.rfind("--", 0) == 0)
            return Usage();
        else
            positional.push_back(arg);
    }
    if (positional.size() != 3)
        return Usage();
    const fs::path recipes = positional[0], materialsFile = positional[1];
    const fs::path out = fs::path(positional[2]) / "models" / "instruments";

    std::string materialsText;
    // The raw text is kept beside the parsed palette because it goes into every recipe's cache key
    // further down.
    if (!tools::BuildCache::ReadFile(materialsFile, materialsText)) {
        std::fprintf(stderr, "melodex-model-build: %s: cannot be read\n", materialsFile.string().c_str());
        return 1;
    }
    tools::Palette palette;
    try {
        palette = tools::Palette::Read(nlohmann::json::parse(materialsText));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "melodex-model-build: %s: %s\n", materialsFile.string().c_str(), e.what());
        return 1;
    }

    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that cannot be opened sets ec and yields no entries, so it ends in the same message
    // as a folder without recipes.
    for (const auto& entry : fs::directory_iterator(recipes, ec))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    if (ec || files.empty()) {
        std::fprintf(stderr, "melodex-model-build: %s: no recipes (*.json) there\n", recipes.string().c_str());
        return 1;
    }
    // Directory order is unspecified; sorting keeps the progress, the failures and the --list rows
    // in the same order on every run.
    std::sort(files.begin(), files.end());
    fs::create_directories(out, ec);

    tools::BuildCache cache(out / ".model-build-cache.json");
    const std::string toolHash = tools::BuildCache::ToolHash();
    tools::ProgressBar bar("models", static_cast<int>(files.size()));
    std::vector<std::string> failures, names;
    int made = 0;
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        // Recorded before the --only filter and before anything can fail, so a recipe that is
        // broken for now still counts as existing and the clean-up below keeps its earlier
        // outputs.
        names.push_back(name);
        bar.Step(name);
        if (!only.empty() && name != only)
            continue;
        const fs::path glb = out / (name + ".glb"), templ = out / (name + ".template.json");
        std::string recipeText;
        if (!tools::BuildCache::ReadFile(file, recipeText)) {
            failures.push_back(file.string() + ": cannot be read");
            continue;
        }
        // The key covers all three inputs of a model: editing one recipe changes that recipe's key
        // alone, while editing the materials file or changing the tool changes the key of every
        // model.
        const std::string key = tools::BuildCache::Hash({recipeText, materialsText, toolHash});
        if (cache.IsFresh(name, key, {glb, templ}))
            continue;
        try {
            const nlohmann::json recipe = nlohmann::json::parse(recipeText);
            tools::BuiltModel model = tools::ModelRecipe::Build(recipe, palette);
            // Output names, the model path in the template and the clean-up all go by the file's
            // stem, so a Violin.json that calls itself "Viola" is refused before anything is
            // written.
            if (model.name != name)
                throw std::runtime_error("the recipe's \"name\" is \"" + model.name + "\", not its file's name");
            const std::vector<uint8_t> bytes = tools::GlbWriter::Write(model, palette);
            const std::string modelPath = "models/instruments/" + name + ".glb";
            const std::string text =
                tools::TemplateWriter::Write(name, modelPath, model.boundsMin, model.boundsMax, model.pose);
            // The template is attempted only once the .glb has been written. If either write
            // fails, the throw skips Record below, so this key is not stored for an incomplete
            // pair.
            if (!tools::BuildCache::WriteIfChanged(glb, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) ||
                !tools::BuildCache::WriteIfChanged(templ, text))
                throw std::runtime_error("cannot write into " + out.string());
            cache.Record(name, key);
            ++made;
        } catch (const std::exception& e) {
            // The loop goes on after a failure, so one run reports every faulty recipe it tries.
            failures.push_back(file.string() + ": " + e.what());
        }
    }
    // Outputs whose recipe is gone.
    if (only.empty()) {
        for (const auto& entry : fs::directory_iterator(out, ec)) {
            const std::string file = entry.path().filename().string();
            std::string stem;
            // The longer suffix has 14 characters and the shorter 4, so "Violin.template.json" and
            // "Violin.glb" both give the stem "Violin". The cache file ends in neither and is left
            // alone.
            if (EndsWith(file, ".template.json"))
                stem = file.substr(0, file.size() - 14);
            else if (EndsWith(file, ".glb"))
                stem = file.substr(0, file.size() - 4);
            else
                continue;
            if (std::find(names.begin(), names.end(), stem) == names.end())
                fs::remove(entry.path(), ec);
        }
    }
    cache.Save();

    std::uintmax_t total = 0, largest = 0;
    std::string largestName;
    for (const std::string& name : names) {
        // Sizes come from the disk, so models that were still fresh count as well as those just
        // made. A recipe without a .glb sets ec and is left out of the total.
        const std::uintmax_t size = fs::file_size(out / (name + ".glb"), ec);
        if (ec)
            continue;
        total += size;
        // The strict comparison keeps the first name in sorted order when two files are equally
        // large.
        if (size > largest) {
            largest = size;
            largestName = name;
        }
    }
    char summary[200];
    std::snprintf(summary, sizeof summary, "%zu recipes, %d made; %.1f KB in all, the largest %s %.1f KB",
                  files.size(), made, static_cast<double>(total) / 1024.0, largestName.c_str(),
                  static_cast<double>(largest) / 1024.0);
    bar.Finish(summary);
    if (list) {
        for (const fs::path& file : files) {
            const std::string name = file.stem().string();
            std::string text;
            if (!tools::BuildCache::ReadFile(file, text))
                continue;
            try {
                // Models that were still fresh were never built in this run, so their counts are
                // not in memory and each recipe is built again just for its row. Meshes are keyed
                // by material, so a model of maple, ebony and string shows 3 draw calls.
                const tools::BuiltModel model = tools::ModelRecipe::Build(nlohmann::json::parse(text), palette);
                std::printf("%-16s %7.1f KB %6zu vertices %6zu triangles %2zu draw calls\n", name.c_str(),
                            static_cast<double>(fs::file_size(out / (name + ".glb"), ec)) / 1024.0,
                            model.VertexCount(), model.TriangleCount(), model.meshes.size());
            } catch (const std::exception&) {
            }
        }
    }
    // Printed after the bar has finished, so that the messages do not mix with its progress
    // output.
    for (const std::string& f : failures)
        std::fprintf(stderr, "error: %s\n", f.c_str());
    return failures.empty() ? 0 : 1;
}
