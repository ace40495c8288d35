/*
 * Checks the MIDI writer by the bytes it produces. Events go in with absolute ticks, in any order,
 * and Bytes() gives a file in which they are sorted, carry delta times and close with an
 * end-of-track event. The expected bytes are written out in full, so a change to the order of
 * events at one tick shows up here as well as a wrong encoding. Values that do not fit must throw
 * and leave the writer as it was.
 */
#include "tools/sound_render/MidiWriter.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <functional>

using tools::MidiWriter;
using Bytes = std::vector<std::uint8_t>;

namespace {
// The bytes of the track chunk's events (after "MTrk" and its length).
Bytes TrackEvents(const Bytes& file) {
    // The header chunk takes 14 bytes (an 8-byte head and 6 of data) and the track's name and
    // length 8 more, which makes 22.
    return Bytes(file.begin() + 22, file.end());
}
} // namespace

TEST(MidiWriter, WritesATinyFileByteForByte) {
    MidiWriter midi(480);
    midi.Tempo(0, 500000);
    midi.ProgramChange(0, 0, 40);
    midi.Note(0, 480, 0, 67, 100);
    midi.EndOfTrack(960);
    // Delta times count from the event before. The note-off is 480 ticks after the note-on, and
    // 480 is 3 * 128 + 96, hence 0x83 0x60. The end of track at 960 is another 480 on.
    const Bytes expected{'M',  'T',  'h',  'd',  0,    0,    0,    6,
                         0,    0,    0,    1,    0x01, 0xE0,           // format 0, one track, 480 per quarter
                         'M',  'T',  'r',  'k',  0,    0,    0,    24, // 24 bytes of events follow
                         0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,     // tempo 500000 us per quarter
                         0x00, 0xC0, 40,                               // program 40 on channel 1
                         0x00, 0x90, 67,   100,                        // G4 on
                         0x83, 0x60, 0x80, 67,   0,                    // 480 ticks later, off
                         0x83, 0x60, 0xFF, 0x2F, 0x00};                // end of track at 960
    EXPECT_EQ(midi.Bytes(), expected);
}

// Each byte carries 7 bits, the highest first, with the top bit set on all but the last. So 0x7F
// still fits in one byte, and 0x80 becomes 0x81 0x00. The cases stand on both sides of each change
// in length.
TEST(MidiWriter, EncodesDeltaTimesAsVariableLengthQuantities) {
    const struct {
        std::uint32_t value;
        Bytes bytes;
    } cases[] = {{0, {0x00}},
                 {0x7F, {0x7F}},
                 {0x80, {0x81, 0x00}},
                 {0x2000, {0xC0, 0x00}},
                 {0x3FFF, {0xFF, 0x7F}},
                 {0x4000, {0x81, 0x80, 0x00}},
                 {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
                 {0x200000, {0x81, 0x80, 0x80, 0x00}},
                 {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
    for (const auto& c : cases)
        EXPECT_EQ(MidiWriter::VariableLength(c.value), c.bytes) << c.value;
    // Four bytes of 7 bits hold 28 bits, so 0x0FFFFFFF is the largest value and this is the next
    // one.
    EXPECT_THROW(MidiWriter::VariableLength(0x10000000), engine::ArgumentError);
}

TEST(MidiWriter, ReleasesANoteBeforeSoundingItAgainAtTheSameTick) {
    MidiWriter midi(96);
    midi.Note(96, 96, 2, 60, 80); // added first, starts where the other ends
    midi.Note(0, 96, 2, 60, 70);
    // At tick 96 the release (0x82) comes first, then the new note-on with a delta of 0. The other
    // way round, the release would silence the note that had just begun.
    const Bytes expected{0x00, 0x92, 60,   70,   0x60, 0x82, 60,   0,    0x00, 0x92,
                         60,   80,   0x60, 0x82, 60,   0,    0x00, 0xFF, 0x2F, 0x00};
    EXPECT_EQ(TrackEvents(midi.Bytes()), expected);
}

TEST(MidiWriter, PutsSettingsBeforeNotesWhateverTheOrderTheyWereAdded) {
    MidiWriter midi(96);
    midi.Note(0, 10, 0, 64, 90);
    midi.ControlChange(0, 0, 7, 100);
    midi.Tempo(0, 600000);
    // All three start at tick 0, so only the kind of event decides their order. The notes must
    // sound with the tempo and controls already in force. 600000 is 0x0927C0.
    const Bytes expected{0x00, 0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0, // tempo first
                         0x00, 0xB0, 7,    100,                    // then the control
                         0x00, 0x90, 64,   90,   0x0A, 0x80, 64,   0, 0x00, 0xFF, 0x2F, 0x00};
    EXPECT_EQ(TrackEvents(midi.Bytes()), expected);
}

TEST(MidiWriter, EndOfTrackLengthensButNeverShortensTheTrack) {
    MidiWriter midi(96);
    midi.Note(0, 200, 0, 60, 90);
    // Tick 50 is before the note-off at 200, so the request has no effect.
    midi.EndOfTrack(50);
    EXPECT_EQ(midi.LastTick(), 200u);
    midi.EndOfTrack(300);
    EXPECT_EQ(midi.LastTick(), 300u);
    const Bytes track = TrackEvents(midi.Bytes());
    const Bytes tail{0x64, 0xFF, 0x2F, 0x00}; // 100 ticks after the note-off
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), track.end() - 4));
}

// A bend is sent as value + 8192 in 14 bits, low 7 bits first. For -1 that is 8191, or 0x1FFF,
// which splits into 0x7F and 0x3F.
TEST(MidiWriter, EncodesPitchBendsAroundTheCentre) {
    const struct {
        int value;
        std::uint8_t lsb, msb;
    } cases[] = {{0, 0x00, 0x40}, {-8192, 0x00, 0x00}, {8191, 0x7F, 0x7F}, {1, 0x01, 0x40}, {-1, 0x7F, 0x3F}};
    for (const auto& c : cases) {
        MidiWriter midi(96);
        midi.PitchBend(0, 5, c.value);
        const Bytes expected{0x00, 0xE5, c.lsb, c.msb, 0x00, 0xFF, 0x2F, 0x00};
        EXPECT_EQ(TrackEvents(midi.Bytes()), expected) << c.value;
    }
}

TEST(MidiWriter, RejectsValuesThatDoNotFitTheirMessage) {
    // Each case breaks one limit. A note-on with velocity 0 is refused because MIDI takes it as a
    // note-off, and a tempo must fit in 3 bytes. In the last case the start is the largest tick
    // allowed and only the end goes past it, so the end must be checked before the note-on is
    // stored.
    const std::function<void(MidiWriter&)> bad[] = {[](MidiWriter& m) { m.NoteOn(0, 16, 60, 90); },
                                                    [](MidiWriter& m) { m.NoteOn(0, -1, 60, 90); },
                                                    [](MidiWriter& m) { m.NoteOn(0, 0, 128, 90); },
                                                    [](MidiWriter& m) { m.NoteOn(0, 0, 60, 0); },
                                                    [](MidiWriter& m) { m.NoteOn(0, 0, 60, 128); },
                                                    [](MidiWriter& m) { m.ProgramChange(0, 0, 128); },
                                                    [](MidiWriter& m) { m.ControlChange(0, 0, 128, 0); },
                                                    [](MidiWriter& m) { m.ControlChange(0, 0, 7, 128); },
                                                    [](MidiWriter& m) { m.PitchBend(0, 0, 8192); },
                                                    [](MidiWriter& m) { m.Tempo(0, 0); },
                                                    [](MidiWriter& m) { m.Tempo(0, 0x1000000); },
                                                    [](MidiWriter& m) { m.Note(0, 0, 0, 60, 90); },
                                                    [](MidiWriter& m) { m.Note(0x0FFFFFFF, 1, 0, 60, 90); }};
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        MidiWriter midi(96);
        EXPECT_THROW(bad[i](midi), engine::ArgumentError) << "case " << i;
        // 22 bytes of chunk heads and the 4 of the end-of-track event are what an empty writer
        // gives.
        EXPECT_EQ(midi.Bytes().size(), 26u) << "case " << i << " left an event behind";
    }
    // The division is a 15-bit count of ticks. Its top bit would mark SMPTE timing, so 0x8000 is
    // out of range, and 0 would give ticks no length.
    EXPECT_THROW(MidiWriter(0), engine::ArgumentError);
    EXPECT_THROW(MidiWriter(0x8000), engine::ArgumentError);
}
