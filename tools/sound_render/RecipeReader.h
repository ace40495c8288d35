#pragma once
// Reads the recipe book, content/sounds/recipes.json:
//
//   {
//     "soundfont": "/usr/share/sounds/sf2/FluidR3_GM.sf2", "gain": 0.8, "sampleRate": 44100,
//     "defaults": { "channels": 1, "quality": 0.3, "peak": 0.8, "maxSeconds": 3.0 },
//     "sounds": [
//       { "output": "sounds/instruments/Violin.ogg", "tempo": 100,
//         "parts": [ { "program": 40, "reverb": 50,
//                      "notes": [ { "at": 0, "len": 1, "keys": ["G4", "D5"], "vel": 96 } ] } ] },
//       { "output": "sounds/music/menu.ogg", "tempo": 96, "loop": 48, "channels": 2,
//         "parts": [ { "percussion": true, "notes": [ { "at": 0, "len": 0.5, "keys": 42 } ] } ] }
//     ]
//   }
//
// Keys are MIDI numbers or names: a letter A-G, an optional '#' or 'b' and an octave from -1 to 9,
// with C4 = 60 (middle C). Every object accepts only the fields it knows, so a misspelt field is an
// error rather than a silent default. Every error is a FormatError (an IoError for a file that
// cannot be read) whose message names the file, the sound entry and the field.
#include "tools/sound_render/Recipe.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tools {

class RecipeReader {
public:
    static RecipeBook Read(const std::filesystem::path& file);
    static RecipeBook Parse(std::string_view text, const std::string& fileName);

    // "C4" -> 60, "F#3" -> 54, "Bb2" -> 46; throws FormatError for anything else.
    static int KeyFromName(std::string_view name);
};

} // namespace tools
