#pragma once
// Makes one sound file from one recipe:
//   recipe -> MIDI file -> fluidsynth (float WAV) -> shaped clip -> Ogg Vorbis file.
//
//   ScratchFolder scratch("melodex-sound-render");
//   SoundRenderer renderer(book, {"fluidsynth", scratch.Path()});
//   RenderedSound made = renderer.Render(book.sounds[0], "content");
//
// The synthesizer runs through ProcessRunner with an argument vector. It reports some failures
// (a missing soundfont, an output file it cannot open) only in its output and still exits with
// status 0, so besides the exit status the renderer checks its output for error lines, that a
// WAV file was written and that it is not silent. Every failure is an engine::Error whose message
// starts with the recipe's output path; the output file is replaced only when everything worked.
// A loop is folded to exactly its length; a one-shot sound is trimmed after its last audible
// frame (at most maxSeconds). Both are normalised to the recipe's peak.
#include "tools/sound_render/Recipe.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct RenderSettings {
    std::string synthesizer = "fluidsynth"; // program name (looked up on PATH) or path
    std::filesystem::path scratchFolder;    // where the MIDI and WAV files are made
};

struct RenderedSound {
    std::filesystem::path file;
    std::size_t bytes = 0;
    double seconds = 0;
    int channels = 0;
    std::vector<std::string> warnings; // the synthesizer's warning lines
};

class SoundRenderer {
public:
    SoundRenderer(const RecipeBook& book, RenderSettings settings); // keeps the book's synthesizer settings

    RenderedSound Render(const SoundRecipe& recipe, const std::filesystem::path& contentFolder) const;

    // The synthesizer's argument vector for one rendering.
    std::vector<std::string> SynthesizerArguments(const std::filesystem::path& midi,
                                                  const std::filesystem::path& wav) const;

private:
    std::string soundfont_;
    double gain_;
    int sampleRate_;
    RenderSettings settings_;
};

} // namespace tools
