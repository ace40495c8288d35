#pragma once
// Turns one sound recipe into a Standard MIDI File (format 0, every part on its own channel).
//
// At tick 0 come the tempo, then for each part its bank select, program and the controllers the
// recipe sets (volume, pan, reverb, chorus); then the notes, bends and controls. The track ends at
// the loop length for a loop, and at the end of the last note for a one-shot sound.
#include "tools/sound_render/Recipe.h"

#include <cstdint>
#include <vector>

namespace tools {

class RecipeMidi {
public:
    static constexpr int TicksPerQuarter = 480;

    static std::vector<std::uint8_t> Build(const SoundRecipe& recipe);
    static std::uint32_t Ticks(double beats); // rounded to the nearest tick
};

} // namespace tools
