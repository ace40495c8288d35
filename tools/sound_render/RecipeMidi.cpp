/*
 * Translates a recipe's beats and settings into MidiWriter events and returns the finished bytes.
 * Build expects each part to have its channel already assigned, and relies on the writer to sort
 * the events by tick.
 */
#include "tools/sound_render/RecipeMidi.h"

#include "tools/sound_render/MidiWriter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tools {
namespace {
constexpr int BankSelect = 0, Volume = 7, Pan = 10, Reverb = 91, Chorus = 93;
}

std::uint32_t RecipeMidi::Ticks(double beats) {
    return static_cast<std::uint32_t>(std::llround(beats * TicksPerQuarter));
}

std::vector<std::uint8_t> RecipeMidi::Build(const SoundRecipe& recipe) {
    MidiWriter midi(TicksPerQuarter);
    // At 120 beats per minute this gives 60,000,000 / 120 = 500,000 microseconds per quarter. The
    // tempo must not be zero.
    midi.Tempo(0, static_cast<std::uint32_t>(std::llround(60'000'000.0 / recipe.tempo)));
    for (const RecipePart& part : recipe.parts) {
        const int ch = part.channel;
        if (part.bank != 0)
            midi.ControlChange(0, ch, BankSelect, part.bank);
        // The drum channel's program picks the kit; the standard kit needs no change.
        if (!part.percussion || part.program != 0)
            midi.ProgramChange(0, ch, part.program);
        const std::pair<int, int> settings[] = {
            {Volume, part.volume}, {Pan, part.pan}, {Reverb, part.reverb}, {Chorus, part.chorus}};
        // Only Unset is skipped; a 0 is a real setting and is sent.
        for (auto [controller, value] : settings)
            if (value != RecipePart::Unset)
                midi.ControlChange(0, ch, controller, value);
        for (const RecipeNote& note : part.notes) {
            const std::uint32_t start = Ticks(note.at);
            // Rounding the end rather than the length makes adjoining notes meet. With at and
            // length both 1/7 beat, start is 69 and the end 137, so length is 68; rounding the
            // length alone gives 69 and overlaps the next note. Very short notes still get one
            // tick.
            const std::uint32_t length = std::max<std::uint32_t>(1, Ticks(note.at + note.length) - start);
            for (int key : note.keys)
                midi.Note(start, length, ch, key, note.velocity);
        }
        for (const RecipeBend& bend : part.bends)
            midi.PitchBend(Ticks(bend.at), ch, bend.value);
        for (const RecipeControl& control : part.controls)
            midi.ControlChange(Ticks(control.at), ch, control.controller, control.value);
    }
    if (recipe.loopBeats > 0)
        midi.EndOfTrack(Ticks(recipe.loopBeats));
    return midi.Bytes();
}

} // namespace tools
