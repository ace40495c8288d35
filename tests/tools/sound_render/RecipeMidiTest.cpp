/*
 * Checks how a recipe's sound becomes MIDI. Each test writes a recipe as JSON, sends it through
 * the real reader and RecipeMidi::Build, and splits the resulting file back into events with
 * absolute ticks. Times in a recipe are in beats and a beat is 480 ticks, which is where the
 * expected ticks come from.
 */
#include "tools/sound_render/RecipeMidi.h"

#include "tools/sound_render/RecipeReader.h"

#include <gtest/gtest.h>

#include <algorithm>

using tools::RecipeMidi;
using Bytes = std::vector<std::uint8_t>;

namespace {
// tick counts from the start of the track, not from the event before, and data is the message from
// its status byte on.
struct Event {
    std::uint32_t tick;
    Bytes data;
};

// Reads back the events of a file the writer made (no running status, only the messages it writes).
std::vector<Event> Events(const Bytes& file) {
    std::vector<Event> events;
    std::size_t pos = 22;
    std::uint32_t tick = 0;
    while (pos < file.size()) {
        std::uint32_t delta = 0;
        // Rebuilds a variable-length delta 7 bits at a time until a byte has its top bit clear:
        // 0x83 0x60 gives 3 * 128 + 96 = 480.
        do
            delta = (delta << 7) | (file[pos] & 0x7F);
        while (file[pos++] & 0x80);
        tick += delta;
        const std::uint8_t status = file[pos];
        // Notes, controls and bends take 3 bytes. A meta event has its data length in its third
        // byte, so a tempo is 3 + 3. A program change has one data byte. A message of another size
        // would put the reading out of step for the rest of the track.
        std::size_t size = 3;
        if (status == 0xFF)
            size = 3 + file[pos + 2];
        else if ((status & 0xF0) == 0xC0)
            size = 2;
        events.push_back({tick, Bytes(file.begin() + static_cast<long>(pos),
                                      file.begin() + static_cast<long>(pos + size))});
        pos += size;
    }
    return events;
}

// Wraps one sound in the list a recipe book needs, so that the tests can give just the sound.
Bytes Build(const std::string& sound) {
    const auto book = tools::RecipeReader::Parse(R"({"sounds": [)" + sound + "]}", "recipes.json");
    return RecipeMidi::Build(book.sounds[0]);
}

bool Has(const std::vector<Event>& events, const Bytes& data) {
    return std::any_of(events.begin(), events.end(), [&](const Event& e) { return e.data == data; });
}
} // namespace

TEST(RecipeMidi, StartsWithTheTempoAndEndsAtTheLastNoteOfAOneShot) {
    const auto events = Events(Build(R"({"output": "a.ogg", "tempo": 90, "parts": [{"program": 40, "notes": [
        {"at": 0, "len": 1, "keys": "G3"}, {"at": 1, "len": 1.5, "keys": ["D4", "B4"], "vel": 110}]}]})"));
    ASSERT_FALSE(events.empty());
    // 90 beats per minute: 666 667 microseconds per quarter note.
    EXPECT_EQ(events.front().data, (Bytes{0xFF, 0x51, 0x03, 0x0A, 0x2C, 0x2B}));
    EXPECT_TRUE(Has(events, {0xC0, 40}));
    // D4 and B4 are keys 62 and 71. A list of keys gives one note-on for each, with the same
    // velocity.
    EXPECT_TRUE(Has(events, {0x90, 62, 110}));
    EXPECT_TRUE(Has(events, {0x90, 71, 110}));
    EXPECT_EQ(events.back().data, (Bytes{0xFF, 0x2F, 0x00}));
    // The last notes start at beat 1 and last 1.5, so the track ends at beat 2.5, tick 1200.
    EXPECT_EQ(events.back().tick, 2u * 480 + 240);
}

TEST(RecipeMidi, EndsALoopAtItsLengthEvenWhenItsNotesStopEarlier) {
    const auto events = Events(Build(R"({"output": "a.ogg", "loop": 8, "parts": [{"notes": [
        {"at": 0, "len": 1, "keys": 60}]}]})"));
    // The only note stops at tick 480. The track must still run to 3840, the full 8 beats.
    EXPECT_EQ(events.back().tick, 8u * 480);
}

TEST(RecipeMidi, PlaysPercussionOnTheTenthChannelWithTheStandardKitUnlessAnotherIsNamed) {
    const auto standard = Events(Build(R"({"output": "a.ogg", "parts": [{"percussion": true, "notes": [
        {"at": 0, "len": 0.5, "keys": 38}]}]})"));
    // Channels count from 0 in the status byte, so the tenth is 9. The note names no velocity and
    // gets 90.
    EXPECT_TRUE(Has(standard, {0x99, 38, 90}));
    EXPECT_TRUE(
        std::none_of(standard.begin(), standard.end(), [](const Event& e) { return e.data[0] == 0xC9; }));

    const auto kit =
        Events(Build(R"({"output": "a.ogg", "parts": [{"percussion": true, "program": 48, "notes": [
        {"at": 0, "len": 0.5, "keys": 38}]}]})"));
    EXPECT_TRUE(Has(kit, {0xC9, 48}));
}

TEST(RecipeMidi, SelectsTheBankBeforeTheProgramAndSetsTheMixControls) {
    const auto events =
        Events(Build(R"({"output": "a.ogg", "parts": [{"bank": 8, "program": 24, "volume": 100,
        "pan": 20, "reverb": 70, "chorus": 5, "notes": [{"at": 0, "len": 1, "keys": 60}],
        "bends": [{"at": 0.5, "value": 4096}], "controls": [{"at": 0.25, "cc": 1, "value": 40}]}]})"));
    // Tempo, bank select, program, volume, pan, reverb, chorus, then the note.
    ASSERT_GE(events.size(), 8u);
    // A bank select takes effect at the next program change, so after it the program would come
    // from the wrong bank.
    EXPECT_EQ(events[1].data, (Bytes{0xB0, 0, 8}));
    EXPECT_EQ(events[2].data, (Bytes{0xC0, 24}));
    EXPECT_EQ(events[3].data, (Bytes{0xB0, 7, 100}));
    EXPECT_EQ(events[4].data, (Bytes{0xB0, 10, 20}));
    EXPECT_EQ(events[5].data, (Bytes{0xB0, 91, 70}));
    EXPECT_EQ(events[6].data, (Bytes{0xB0, 93, 5}));
    EXPECT_EQ(events[7].data, (Bytes{0x90, 60, 90}));
    // Beat 0.25 is tick 120. This event and the bend fall inside the note, so they are looked up
    // by tick and not by position.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const Event& e) {
        return e.tick == 120 && e.data == Bytes{0xB0, 1, 40};
    }));
    // 4096 + 8192 is 12288, which is 96 * 128, so the low byte is 0 and the high one 0x60.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const Event& e) {
        return e.tick == 240 && e.data == Bytes{0xE0, 0x00, 0x60};
    }));
}

TEST(RecipeMidi, KeepsVeryShortNotesAudible) {
    // A note shorter than half a tick would round to no length at all.
    const auto events = Events(Build(R"({"output": "a.ogg", "parts": [{"notes": [
        {"at": 0.3333, "len": 0.0001, "keys": 60}]}]})"));
    // The start, 0.3333 * 480, and the end, 0.3334 * 480, both round to 160. The end must then be
    // moved on by one tick, as the writer refuses a note of length 0.
    std::uint32_t on = 0, off = 0;
    for (const Event& e : events) {
        if (e.data[0] == 0x90)
            on = e.tick;
        if (e.data[0] == 0x80)
            off = e.tick;
    }
    EXPECT_EQ(on, 160u);
    EXPECT_EQ(off, 161u);
}
