#pragma once
// What one sound is made of: the recipe book read from recipes.json (see RecipeReader) and the
// settings that turn its MIDI into an Ogg Vorbis file (see SoundRenderer).
//
// Times are in beats (quarter notes) at the recipe's tempo.
#include <string>
#include <vector>

namespace tools {

struct RecipeNote {
    double at = 0;         // start, in beats
    double length = 1;     // in beats, > 0
    std::vector<int> keys; // MIDI keys sounded together (a chord), or drum notes on a percussion part
    int velocity = 90;     // 1..127
};

struct RecipeBend {
    double at = 0;
    int value = 0; // -8192..8191; the synthesizer's default range is two semitones either way
};

struct RecipeControl {
    double at = 0;
    int controller = 0; // 0..127
    int value = 0;      // 0..127
};

struct RecipePart {
    static constexpr int Unset = -1;
    int channel = Unset; // 0..15; assigned in order when unset (9, the drum channel, for percussion)
    bool percussion = false;
    int program = 0;    // General MIDI program 0..127 (on a percussion part: the drum kit)
    int bank = 0;       // bank select, 0..127 (variation sounds)
    int volume = Unset; // controller 7, 0..127
    int pan = Unset;    // controller 10, 0..127, 64 is the centre
    int reverb = Unset; // controller 91
    int chorus = Unset; // controller 93
    std::vector<RecipeNote> notes;
    std::vector<RecipeBend> bends;
    std::vector<RecipeControl> controls;
};

// How the rendered audio is shaped and encoded.
struct RenderOptions {
    int channels = 1;        // 1 (mono) or 2 (stereo)
    double quality = 0.3;    // Vorbis quality, -0.1..1
    double peak = 0.8;       // the loudest sample after normalising, 0..1
    double maxSeconds = 3.0; // a one-shot sound is faded out and cut here
};

struct SoundRecipe {
    std::string output;   // path of the .ogg file, relative to the content folder; names the entry
    double tempo = 120;   // beats per minute
    double loopBeats = 0; // > 0: a seamless loop of exactly this many beats; 0: a one-shot sound
    RenderOptions options;
    std::vector<RecipePart> parts;
};

struct RecipeBook {
    std::string soundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    double gain = 0.8;      // the synthesizer's gain
    int sampleRate = 44100; // of the rendering and of the encoded files
    std::vector<SoundRecipe> sounds;
};

} // namespace tools
