/*
 * Renders small recipes to Ogg files and checks both the sound and the errors. The fixture gives
 * each test a scratch folder, split into a content tree for results and a work folder for
 * intermediate files. Failure cases run ordinary programs in place of the synthesizer, so they
 * need no real soundfont. The tests that depend on a real fluidsynth skip themselves when the
 * General MIDI soundfont is not installed.
 */
#include "tools/sound_render/SoundRenderer.h"

#include "OggDecoder.h"
#include "engine/core/Errors.h"
#include "tools/sound_render/ClipShaper.h"
#include "tools/sound_render/RecipeReader.h"
#include "tools/sound_render/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using tools::RecipeBook;
using tools::SoundRenderer;

namespace {
constexpr const char* GeneralMidiFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// Creates the parent folders first, since an ofstream does not and would fail without a word.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SoundRendererTest : public ::testing::Test {
protected:
    // Has to stay declared before content and work: members are initialised in order of
    // declaration, and both paths are built from this one.
    tools::ScratchFolder scratch{"melodex-sound-render-test"};
    fs::path content = scratch.Path() / "content";
    fs::path work = scratch.Path() / "work";

    // Only work is created. The content folder is left out, so a successful render has to make its
    // own output folders.
    void SetUp() override { fs::create_directories(work); }

    // Pastes its arguments into the JSON unescaped: the font path must hold no quotes or
    // backslashes, and sounds is one or more objects separated by commas.
    RecipeBook Book(const std::string& soundfont, const std::string& sounds) {
        return tools::RecipeReader::Parse(
            R"({"soundfont": ")" + soundfont + R"(", "sounds": [)" + sounds + "]}", "recipes.json");
    }

    // The message of the error that rendering the book's first sound raises.
    std::string RenderError(const RecipeBook& book, const std::string& synthesizer) {
        // Only engine::Error is turned into text. Any other exception escapes and fails the
        // calling test.
        try {
            SoundRenderer(book, {synthesizer, work}).Render(book.sounds[0], content);
        } catch (const engine::Error& e) {
            return e.what();
        }
        return "(no error)";
    }
};

// Sets no channels, peak or loop, so the render test below also pins the defaults: mono, a peak of
// 0.8 and a one-shot.
const char* OneNote = R"({"output": "sounds/test/Harp.ogg", "parts": [{"program": 46, "notes": [
    {"at": 0, "len": 0.5, "keys": "C5"}]}]})";
} // namespace

TEST_F(SoundRendererTest, PassesTheSynthesizerOneArgumentPerValue) {
    // The spaces in the font path and the MIDI name are deliberate: each value must stay one
    // element, with no quoting or splitting.
    const RecipeBook book = Book("/fonts/my font.sf2", OneNote);
    const auto args = SoundRenderer(book, {"fluidsynth", work}).SynthesizerArguments("in put.mid", "out.wav");
    const std::vector<std::string> expected{"fluidsynth", "-n",    "-i",    "-q",      "-g",
                                            "0.8",        "-r",    "44100", "-T",      "wav",
                                            "-O",         "float", "-F",    "out.wav", "/fonts/my font.sf2",
                                            "in put.mid"};
    EXPECT_EQ(args, expected);
}

TEST_F(SoundRendererTest, NamesTheRecipeWhenTheSynthesizerFails) {
    // The file has to exist, because a missing soundfont is reported with an error of its own.
    WriteText(work / "font.sf2", "not really a soundfont");
    const RecipeBook book = Book((work / "font.sf2").string(), OneNote);
    // Three ways to fail: a non-zero exit, a clean exit that leaves no audio, and a program that
    // cannot be started.
    const struct {
        const char* synthesizer;
        const char* message;
    } cases[] = {
        {"false", "sounds/test/Harp.ogg: false exited with status 1"},
        {"true", "sounds/test/Harp.ogg: true wrote no audio file"},
        {"melodex-no-such-synthesizer", "sounds/test/Harp.ogg: cannot run 'melodex-no-such-synthesizer'"},
    };
    // rfind with position 0 matches only at the start, so more text may follow the expected
    // message.
    for (const auto& c : cases)
        EXPECT_EQ(RenderError(book, c.synthesizer).rfind(c.message, 0), 0u)
            << RenderError(book, c.synthesizer);
}

TEST_F(SoundRendererTest, NamesTheRecipeAndTheSoundfontWhenTheSoundfontIsMissing) {
    const RecipeBook book = Book("/nonexistent/gm.sf2", OneNote);
    EXPECT_EQ(RenderError(book, "fluidsynth"),
              "sounds/test/Harp.ogg: the soundfont /nonexistent/gm.sf2 does not exist");
}

TEST_F(SoundRendererTest, LeavesThePreviousFileWhenRenderingFails) {
    WriteText(work / "font.sf2", "x");
    WriteText(content / "sounds/test/Harp.ogg", "the old sound");
    const RecipeBook book = Book((work / "font.sf2").string(), OneNote);
    // Makes sure the render really failed. Otherwise the old file might have survived merely
    // because nothing was attempted.
    EXPECT_NE(RenderError(book, "false"), "(no error)");
    EXPECT_EQ(ReadText(content / "sounds/test/Harp.ogg"), "the old sound");
}

// The synthesizer exits with status 0 when it cannot read the soundfont: its error line must
// still fail the recipe.
TEST_F(SoundRendererTest, FailsOnTheSynthesizersErrorLinesDespiteItsExitStatus) {
    // This font is not used below. Its presence serves as the sign that the machine is set up for
    // synthesis.
    if (!fs::exists(GeneralMidiFont))
        GTEST_SKIP() << "no General MIDI soundfont";
    WriteText(work / "font.sf2", "not really a soundfont");
    const RecipeBook book = Book((work / "font.sf2").string(), OneNote);
    const std::string message = RenderError(book, "fluidsynth");
    // Only the prefix is fixed, since the rest is the synthesizer's own wording.
    EXPECT_EQ(message.rfind("sounds/test/Harp.ogg: fluidsynth reported: ", 0), 0u) << message;
    EXPECT_FALSE(fs::exists(content / "sounds/test/Harp.ogg"));
}

TEST_F(SoundRendererTest, RendersAOneShotAndAnExactLoop) {
    if (!fs::exists(GeneralMidiFont))
        GTEST_SKIP() << "no General MIDI soundfont";
    // At 120 beats per minute a beat lasts half a second: the chord starts at 0.5 s and the cymbal
    // at 1.75 s, a quarter of a second before the loop ends.
    const RecipeBook book = Book(GeneralMidiFont, std::string(OneNote) + R"(,
        {"output": "sounds/test/loop.ogg", "tempo": 120, "loop": 4, "channels": 2, "peak": 0.5, "parts": [
          {"program": 0, "notes": [{"at": 1, "len": 1, "keys": ["C4", "E4", "G4"]}]},
          {"percussion": true, "notes": [{"at": 3.5, "len": 0.5, "keys": 49}]}]})");
    const SoundRenderer renderer(book, {"fluidsynth", work});

    const tools::RenderedSound harp = renderer.Render(book.sounds[0], content);
    EXPECT_EQ(harp.file, content / "sounds/test/Harp.ogg");
    const engine::FloatAudio shot = testing_tools::DecodeOgg(testing_tools::ReadBytes(harp.file.c_str()));
    EXPECT_EQ(shot.channels, 1);
    EXPECT_EQ(shot.sampleRate, 44100);
    EXPECT_GT(shot.Seconds(), 0.3);
    EXPECT_LE(shot.Seconds(), 3.0); // the longest a one-shot may ring
    // Vorbis is lossy, so the decoded peak only comes close to the one that was set.
    EXPECT_NEAR(tools::ClipShaper::Peak(shot), 0.8f, 0.05f);
    EXPECT_EQ(harp.bytes, fs::file_size(harp.file));

    // Four beats at 120 per minute: exactly two seconds, whatever rings on after the chord.
    const tools::RenderedSound loop = renderer.Render(book.sounds[1], content);
    const engine::FloatAudio looped = testing_tools::DecodeOgg(testing_tools::ReadBytes(loop.file.c_str()));
    EXPECT_EQ(looped.channels, 2);
    // Two seconds at 44100 Hz, counted in frames, so the two channels do not double it.
    EXPECT_EQ(looped.Frames(), 88200u);
    EXPECT_NEAR(tools::ClipShaper::Peak(looped), 0.5f, 0.05f);
    // Nothing is struck at the start, but the cymbal struck near the end rings on into it.
    float start = 0;
    // 2000 interleaved stereo samples are 1000 frames, about 23 ms. That is long before the chord
    // at 0.5 s, so any sound here was folded back from the end.
    for (std::size_t i = 0; i < 2000; ++i)
        start = std::max(start, std::abs(looped.samples[i]));
    EXPECT_GT(start, 0.01f);
    EXPECT_TRUE(fs::is_empty(work)) << "scratch files left behind";
}
