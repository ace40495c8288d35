/*
 * Turns one recipe into an Ogg file through two scratch files: the MIDI it writes for the
 * synthesizer and the WAV it reads back. From then on the clip stays in memory until it is
 * encoded. Rendering changes no member, but scratch names come from the output path, so renders
 * with the same scratch name must not overlap in one scratch folder.
 */
#include "tools/sound_render/SoundRenderer.h"

#include "engine/audio/WavReader.h"
#include "engine/core/Errors.h"
#include "tools/sound_render/ClipShaper.h"
#include "tools/sound_render/OggVorbisEncoder.h"
#include "tools/sound_render/ProcessRunner.h"
#include "tools/sound_render/RecipeMidi.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace tools {
namespace {
constexpr float SilentPeak = 1e-4f; // -80 dB: nothing was heard

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a disk that fills up late is still noticed by the test below.
    // A failed open ends there too.
    out.close();
    if (!out)
        throw engine::IoError("cannot write " + file.string());
}

// "sounds/instruments/Violin.ogg" -> "sounds_instruments_Violin"
std::string ScratchName(const std::string& output) {
    // Slashes are flattened because no subfolders are made in the scratch folder. "a/b.ogg" and
    // "a_b.ogg" therefore share the name "a_b".
    std::string name = std::filesystem::path(output).replace_extension().string();
    for (char& c : name)
        if (c == '/')
            c = '_';
    return name;
}

// Stream formatting drops trailing zeros and keeps six significant digits: 0.8 gives "0.8", where
// std::to_string gives "0.800000".
std::string Number(double value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

// The synthesizer's lines that contain `marker` ("error:", "warning:").
std::vector<std::string> LinesWith(const std::string& output, const std::string& marker) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.find(marker) != std::string::npos)
            lines.push_back(line);
    return lines;
}
// The synthesizer's WAV file as floats, through the engine's WAV reader. A rendered note is a few
// seconds; a file past the limit is not one the synthesizer wrote for us.
engine::FloatAudio ReadWav(const std::filesystem::path& file) {
    constexpr std::uintmax_t kMaxBytes = 256u << 20;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The size is checked before the buffer is allocated, and `ec` first, since the size means
    // nothing after an error.
    if (ec || size > kMaxBytes)
        throw engine::FormatError(file.string() + (ec ? ": cannot be read" : ": larger than 256 MB"));
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    // Reading fewer bytes than the measured size also sets the fail state, so a file that shrank
    // is rejected.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw engine::FormatError(file.string() + ": cannot be read");
    engine::FloatAudio clip;
    std::string error;
    if (!engine::WavReader::DecodeFloat(bytes, clip, error))
        throw engine::FormatError(file.string() + ": " + error);
    return clip;
}
} // namespace

// Copies what it needs, so the book need not outlive the renderer.
SoundRenderer::SoundRenderer(const RecipeBook& book, RenderSettings settings)
    : soundfont_(book.soundfont), gain_(book.gain), sampleRate_(book.sampleRate),
      settings_(std::move(settings)) {}

std::vector<std::string> SoundRenderer::SynthesizerArguments(const std::filesystem::path& midi,
                                                             const std::filesystem::path& wav) const {
    // -n -i: no MIDI input and no shell; -q: no banner. Float samples keep loud chords from
    // clipping before the clip is normalised.
    // clang-format off
    return {settings_.synthesizer, "-n", "-i", "-q",
            "-g", Number(gain_), "-r", std::to_string(sampleRate_),
            "-T", "wav", "-O", "float", "-F", wav.string(),
            soundfont_, midi.string()};
    // clang-format on
}

RenderedSound SoundRenderer::Render(const SoundRecipe& recipe,
                                    const std::filesystem::path& contentFolder) const {
    // Always throws; the return type only allows `return fail(...)`. The catch block below sees
    // the prefix and lets the error through.
    auto fail = [&](const std::string& what) -> RenderedSound {
        throw engine::IoError(recipe.output + ": " + what);
    };
    try {
        std::error_code error;
        if (!std::filesystem::is_regular_file(soundfont_, error))
            return fail("the soundfont " + soundfont_ + " does not exist");

        const std::string name = ScratchName(recipe.output);
        const std::filesystem::path midi = settings_.scratchFolder / (name + ".mid");
        const std::filesystem::path wav = settings_.scratchFolder / (name + ".wav");
        // A WAV left by an earlier run would otherwise satisfy the check that this run wrote one.
        std::filesystem::remove(wav, error);
        WriteFile(midi, RecipeMidi::Build(recipe));

        const ProcessResult run = ProcessRunner::Run(SynthesizerArguments(midi, wav));
        if (!run.Succeeded())
            return fail(settings_.synthesizer + " " + run.Describe() +
                        (run.output.empty() ? "" : ":\n" + run.output));
        const auto errors = LinesWith(run.output, "error:");
        if (!errors.empty())
            return fail(settings_.synthesizer + " reported: " + errors.front());
        if (!std::filesystem::is_regular_file(wav, error))
            return fail(settings_.synthesizer + " wrote no audio file");

        engine::FloatAudio clip = ClipShaper::Remix(ReadWav(wav), recipe.options.channels);
        // The samples are in memory now, so both scratch files can go. A failure before this point
        // leaves them in the scratch folder.
        std::filesystem::remove(wav, error);
        std::filesystem::remove(midi, error);
        if (recipe.loopBeats > 0) {
            // 48 beats at tempo 96 last 48 * 60 / 96 = 30 s, which is 1,323,000 frames at 44100
            // Hz. The rate is the clip's own, and maxSeconds does not apply to loops.
            const double seconds = recipe.loopBeats * 60.0 / recipe.tempo;
            clip =
                ClipShaper::FoldLoop(clip, static_cast<std::size_t>(std::llround(seconds * clip.sampleRate)));
        } else {
            clip = ClipShaper::TrimTail(clip, recipe.options.maxSeconds);
        }
        // Measured before normalising, which would hide how quiet the rendering was.
        if (ClipShaper::Peak(clip) < SilentPeak)
            return fail("the rendering is silent (does the soundfont have these programs?)");
        ClipShaper::Normalise(clip, static_cast<float>(recipe.options.peak));

        const std::vector<std::uint8_t> ogg = OggVorbisEncoder::Encode(clip, recipe.options.quality);
        const std::filesystem::path target = contentFolder / recipe.output;
        // A folder that already exists makes this return false without an error, so `error` is
        // tested instead of the result.
        std::filesystem::create_directories(target.parent_path(), error);
        if (error)
            return fail("cannot make the folder " + target.parent_path().string() + ": " + error.message());
        // Write beside the target and rename over it, so a failed write never leaves half a file.
        std::filesystem::path partial = target;
        // += extends the file name ("Violin.ogg.partial") where /= would add a path component.
        // Staying in the target's folder avoids a rename across file systems, which would fail.
        partial += ".partial";
        WriteFile(partial, ogg);
        std::filesystem::rename(partial, target, error);
        if (error) {
            // The reason is saved first because the removal below overwrites `error`.
            const std::string why = error.message();
            std::filesystem::remove(partial, error);
            return fail("cannot replace " + target.string() + ": " + why);
        }

        RenderedSound made;
        made.file = target;
        made.bytes = ogg.size();
        made.seconds = clip.Seconds();
        made.channels = clip.channels;
        made.warnings = LinesWith(run.output, "warning:");
        return made;
    } catch (const engine::Error& e) {
        // Errors from the helpers lack the recipe's name, so it is put in front and they leave as
        // IoError, even a FormatError from ReadWav. Messages that already start with it are
        // rethrown unchanged, which avoids a double prefix.
        const std::string message = e.what();
        if (message.rfind(recipe.output + ": ", 0) == 0)
            throw;
        throw engine::IoError(recipe.output + ": " + message);
    }
}

} // namespace tools
