// melodex-sound-render: makes every sound of the game from its recipe.
//
//   melodex-sound-render content/sounds/recipes.json content/ [--only TEXT] [--synthesizer PROGRAM]
//
// Renders each recipe of the book (or only those whose output path contains TEXT) into the
// content folder and prints one line per file. Exits with status 1 when the book cannot be read or
// any sound failed, 2 on wrong usage; the failures are listed, each naming its recipe.
#include "tools/sound_render/RecipeReader.h"
#include "tools/sound_render/ScratchFolder.h"
#include "tools/sound_render/SoundRenderer.h"

#include "engine/core/Errors.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {
int Usage() {
    std::fprintf(
        stderr,
        "usage: melodex-sound-render RECIPES.json CONTENT_FOLDER [--only TEXT] [--synthesizer PROGRAM]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> positional;
    std::string only;
    tools::RenderSettings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--only" || arg == "--synthesizer") && i + 1 < argc) {
            (arg == "--only" ? only : settings.synthesizer) = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            return Usage();
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2)
        return Usage();

    try {
        const tools::RecipeBook book = tools::RecipeReader::Read(positional[0]);
        tools::ScratchFolder scratch("melodex-sound-render");
        settings.scratchFolder = scratch.Path();
        const tools::SoundRenderer renderer(book, settings);

        std::vector<std::string> failures;
        std::size_t made = 0, totalBytes = 0;
        for (const tools::SoundRecipe& recipe : book.sounds) {
            if (!only.empty() && recipe.output.find(only) == std::string::npos)
                continue;
            try {
                const tools::RenderedSound sound = renderer.Render(recipe, positional[1]);
                std::printf("%-44s %6.2f s  %s  %7zu bytes\n", recipe.output.c_str(), sound.seconds,
                            sound.channels == 1 ? "mono  " : "stereo", sound.bytes);
                for (const std::string& w : sound.warnings)
                    std::printf("    %s\n", w.c_str());
                ++made;
                totalBytes += sound.bytes;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "error: %s\n", e.what());
                failures.push_back(recipe.output);
            }
        }
        std::printf("%zu sound(s) made, %zu bytes in all", made, totalBytes);
        if (!failures.empty()) {
            std::printf("; %zu failed:\n", failures.size());
            for (const std::string& f : failures)
                std::printf("    %s\n", f.c_str());
            return 1;
        }
        std::printf("\n");
        if (made == 0 && !only.empty()) {
            std::fprintf(stderr, "error: no recipe's output contains \"%s\"\n", only.c_str());
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}
