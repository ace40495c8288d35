/*
 * Collects timed MIDI messages in any order and turns them into a one-track file on request. Each
 * call checks its values and encodes its message at once, so bad input throws at the call that
 * caused it and stored events are ready to copy out. Serialising sorts pointers to the events and
 * writes the gaps between ticks; it changes nothing, so more events can be added and the bytes
 * taken again.
 */
#include "tools/sound_render/MidiWriter.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <string>

namespace tools {
namespace {
// Four groups of seven bits make 28 bits. Keeping absolute ticks within this also keeps every
// difference between them encodable.
constexpr std::uint32_t MaxTick = 0x0FFFFFFF; // the largest delta a variable-length quantity holds

// Takes a long long so that both signed arguments and full 32-bit ticks show their true value in
// the message.
void Check(bool ok, const char* what, long long value) {
    if (!ok)
        throw engine::ArgumentError(std::string("MIDI ") + what + " out of range: " + std::to_string(value));
}

void CheckChannel(int channel) {
    Check(channel >= 0 && channel <= 15, "channel", channel);
}
void CheckData(const char* what, int value) {
    Check(value >= 0 && value <= 127, what, value);
}

// Sends the highest byte first: 500000 in 3 bytes becomes 07 A1 20.
void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}
} // namespace

MidiWriter::MidiWriter(int ticksPerQuarter) : ticksPerQuarter_(ticksPerQuarter) {
    // The division word keeps its top bit clear for ticks per quarter note.
    Check(ticksPerQuarter > 0 && ticksPerQuarter <= 0x7FFF, "ticks per quarter", ticksPerQuarter);
}

void MidiWriter::Tempo(std::uint32_t tick, std::uint32_t microsecondsPerQuarter) {
    // The tempo event has room for three bytes, hence the 24-bit limit.
    Check(microsecondsPerQuarter > 0 && microsecondsPerQuarter <= 0xFFFFFF, "tempo", microsecondsPerQuarter);
    std::vector<std::uint8_t> data{0xFF, 0x51, 0x03};
    AppendBigEndian(data, microsecondsPerQuarter, 3);
    Add(tick, Rank::Meta, std::move(data));
}

void MidiWriter::ProgramChange(std::uint32_t tick, int channel, int program) {
    CheckChannel(channel);
    CheckData("program", program);
    Add(tick, Rank::Setting, {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program)});
}

void MidiWriter::ControlChange(std::uint32_t tick, int channel, int controller, int value) {
    CheckChannel(channel);
    CheckData("controller", controller);
    CheckData("controller value", value);
    Add(tick, Rank::Setting,
        {static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(controller),
         static_cast<std::uint8_t>(value)});
}

void MidiWriter::PitchBend(std::uint32_t tick, int channel, int value) {
    CheckChannel(channel);
    Check(value >= -8192 && value <= 8191, "pitch bend", value);
    // The centre, 0, becomes 8192 and is sent as 00 40; both halves stay below 128, as data bytes
    // must.
    const int raw = value + 8192; // 14 bits, least significant seven first
    Add(tick, Rank::Setting,
        {static_cast<std::uint8_t>(0xE0 | channel), static_cast<std::uint8_t>(raw & 0x7F),
         static_cast<std::uint8_t>(raw >> 7)});
}

void MidiWriter::NoteOn(std::uint32_t tick, int channel, int key, int velocity) {
    CheckChannel(channel);
    CheckData("key", key);
    // Velocity 0 would be read as a note-off.
    Check(velocity >= 1 && velocity <= 127, "velocity", velocity);
    Add(tick, Rank::NoteOn,
        {static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(key),
         static_cast<std::uint8_t>(velocity)});
}

void MidiWriter::NoteOff(std::uint32_t tick, int channel, int key) {
    CheckChannel(channel);
    CheckData("key", key);
    Add(tick, Rank::NoteOff,
        {static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(key), 0x00});
}

// Channel, key and end tick have all passed by the time the note-off is added, so bad arguments
// cannot leave a note-on without its end.
void MidiWriter::Note(std::uint32_t start, std::uint32_t length, int channel, int key, int velocity) {
    Check(length > 0, "note length", length);
    // Length is tested first because the subtraction would wrap for a longer one. Comparing this
    // way round also avoids overflow in start + length.
    Check(length <= MaxTick && start <= MaxTick - length, "note end tick", std::uint64_t{start} + length);
    NoteOn(start, channel, key, velocity);
    NoteOff(start + length, channel, key);
}

// Can lengthen the track with silence but not shorten it: an earlier tick is ignored, and later
// events still push the end back.
void MidiWriter::EndOfTrack(std::uint32_t tick) {
    Check(tick <= MaxTick, "end tick", tick);
    endTick_ = std::max(endTick_, tick);
}

// Every message passes through here, which makes this the one place where event ticks are limited.
void MidiWriter::Add(std::uint32_t tick, Rank rank, std::vector<std::uint8_t> data) {
    Check(tick <= MaxTick, "tick", tick);
    events_.push_back(Event{tick, rank, std::move(data)});
}

std::uint32_t MidiWriter::LastTick() const {
    std::uint32_t last = endTick_;
    for (const Event& e : events_)
        last = std::max(last, e.tick);
    return last;
}

// Splits off seven bits at a time from the low end, then writes them in reverse, with the top bit
// set on all but the last byte: 200 gives the groups 48 and 01 and becomes 81 48.
std::vector<std::uint8_t> MidiWriter::VariableLength(std::uint32_t value) {
    Check(value <= MaxTick, "delta time", value);
    std::uint8_t groups[4];
    int count = 0;
    // Runs at least once, so that 0 still yields its single byte.
    do {
        groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    std::vector<std::uint8_t> out;
    for (int i = count - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(groups[i] | (i > 0 ? 0x80 : 0x00)));
    return out;
}

std::vector<std::uint8_t> MidiWriter::Bytes() const {
    std::vector<const Event*> order;
    order.reserve(events_.size());
    for (const Event& e : events_)
        order.push_back(&e);
    // At equal ticks the rank decides, and events equal in both keep the order of the calls, such
    // as a controller change made before a program change.
    std::stable_sort(order.begin(), order.end(), [](const Event* a, const Event* b) {
        return a->tick != b->tick ? a->tick < b->tick : a->rank < b->rank;
    });

    std::vector<std::uint8_t> track;
    std::uint32_t now = 0;
    for (const Event* e : order) {
        // Sorted order keeps this unsigned difference from wrapping.
        auto delta = VariableLength(e->tick - now);
        track.insert(track.end(), delta.begin(), delta.end());
        track.insert(track.end(), e->data.begin(), e->data.end());
        now = e->tick;
    }
    // The end marker waits until the last tick, which preserves silence asked for through
    // EndOfTrack.
    auto delta = VariableLength(LastTick() - now);
    track.insert(track.end(), delta.begin(), delta.end());
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd'};
    // The header's length: three fields of two bytes each.
    AppendBigEndian(file, 6, 4);
    AppendBigEndian(file, 0, 2); // format 0
    AppendBigEndian(file, 1, 2); // one track
    AppendBigEndian(file, static_cast<std::uint32_t>(ticksPerQuarter_), 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    // The length precedes the data, which is why the track is assembled in a buffer of its own
    // first.
    AppendBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

} // namespace tools
