#pragma once
// A Standard MIDI File writer: format 0, one track, any of the 16 channels.
//
//   tools::MidiWriter midi(480);                 // 480 ticks per quarter note
//   midi.Tempo(0, 500000);                       // 120 beats per minute
//   midi.ProgramChange(0, 0, 40);                // channel 1 plays a violin
//   midi.Note(0, 480, 0, 67, 100);               // G4 for one beat
//   std::vector<std::uint8_t> file = midi.Bytes();
//
// Events may be added in any order; Bytes() sorts them by tick, and at equal ticks puts meta
// events first, then channel settings (controls, programs, bends), then note-offs, then note-ons,
// so that a note repeated at the very tick where the previous one ends is heard again. The track
// ends at the latest event or at the tick given to EndOfTrack, whichever is later.
// Does not write running status, system-exclusive messages or more than one track.
#include <cstdint>
#include <vector>

namespace tools {

class MidiWriter {
public:
    explicit MidiWriter(int ticksPerQuarter = 480);

    int TicksPerQuarter() const { return ticksPerQuarter_; }

    void Tempo(std::uint32_t tick, std::uint32_t microsecondsPerQuarter); // set-tempo meta event
    void ProgramChange(std::uint32_t tick, int channel, int program);     // channel 0..15, program 0..127
    void ControlChange(std::uint32_t tick, int channel, int controller, int value); // both 0..127
    void PitchBend(std::uint32_t tick, int channel, int value);          // -8192..8191, 0 is centre
    void NoteOn(std::uint32_t tick, int channel, int key, int velocity); // key 0..127, velocity 1..127
    void NoteOff(std::uint32_t tick, int channel, int key);
    void Note(std::uint32_t start, std::uint32_t length, int channel, int key, int velocity); // on + off
    void EndOfTrack(std::uint32_t tick); // the track lasts at least until this tick

    std::uint32_t LastTick() const; // the tick of the end-of-track event Bytes() would write
    std::vector<std::uint8_t> Bytes() const;

    // The variable-length quantity of a delta time, 0..0x0FFFFFFF.
    static std::vector<std::uint8_t> VariableLength(std::uint32_t value);

private:
    enum class Rank { Meta, Setting, NoteOff, NoteOn };
    struct Event {
        std::uint32_t tick;
        Rank rank;
        std::vector<std::uint8_t> data;
    };
    void Add(std::uint32_t tick, Rank rank, std::vector<std::uint8_t> data);

    int ticksPerQuarter_;
    std::uint32_t endTick_ = 0;
    std::vector<Event> events_;
};

} // namespace tools
