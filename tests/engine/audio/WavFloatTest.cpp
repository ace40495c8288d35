// The WAV reader's float samples, which the sound tool shapes before it encodes them: the stored
// values at full precision, past chunks it does not know, with the file's faults named.
#include "engine/audio/WavReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>

namespace wav_float_test { // named: the unity build puts this beside other WAV tests

using engine::WavReader;
using Bytes = std::vector<std::uint8_t>;

// Builds WAV files byte by byte in memory and checks what WavReader::DecodeFloat makes of them,
// sound or faulty. Format gives the body of a fmt chunk, Wave puts an id and a size before each
// body and a RIFF header before them all, and Decode runs the reader and fails the test with the
// reader's error if it refuses. The last test calls DecodeFloat directly, because there a refusal
// is the expected result. Put32, Put16 and Chunk append to the vector they are given, so the order
// of the calls is the order of the bytes in the file.
void Put32(Bytes& b, std::uint32_t v) {
    // RIFF numbers are stored low byte first, and shifting gives that order on any host: 44100 is
    // 0xAC44 and becomes 44 AC 00 00.
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Chunk(Bytes& b, const char* id, const Bytes& body) {
    b.insert(b.end(), id, id + 4);
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets, so an odd body gets a padding byte that the size leaves
    // out: "xyz" is stored with size 3 but takes 4 bytes.
    if (body.size() % 2)
        b.push_back(0);
}
Bytes Format(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
             bool extensible) {
    Bytes f;
    Put16(f, extensible ? 0xFFFE : format);
    Put16(f, channels);
    Put32(f, rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 22050 Hz gives 88200 and 4.
    Put32(f, rate * channels * bits / 8);
    Put16(f, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(f, bits);
    if (extensible) {
        // The size of what follows: 2 + 4 + 2 + 14 = 22 bytes, which makes the body 40 bytes long
        // instead of 16.
        Put16(f, 22);
        Put16(f, bits);
        Put32(f, 3);
        Put16(f, format); // the sub-format GUID starts with the plain format code
        const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        f.insert(f.end(), rest, rest + 14);
    }
    return f;
}
engine::FloatAudio Decode(const Bytes& bytes) {
    engine::FloatAudio clip;
    std::string error;
    // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void; after a
    // refusal the caller still gets a clip to compare.
    EXPECT_TRUE(WavReader::DecodeFloat(std::as_bytes(std::span(bytes)), clip, error)) << error;
    return clip;
}
Bytes Wave(const std::vector<Bytes>& chunks, const std::vector<const char*>& ids) {
    // The RIFF size counts from the WAVE tag on, so the tag is part of the body that is measured.
    Bytes body{'W', 'A', 'V', 'E'};
    for (std::size_t i = 0; i < chunks.size(); ++i)
        Chunk(body, ids[i], chunks[i]);
    Bytes file{'R', 'I', 'F', 'F'};
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}
TEST(WavReader, ReadsSixteenBitSamplesPastChunksItDoesNotKnow) {
    Bytes data;
    for (std::int16_t s : {std::int16_t{16384}, std::int16_t{-32768}, std::int16_t{0}, std::int16_t{32767}})
        Put16(data, static_cast<std::uint16_t>(s));
    // The odd-sized LIST chunk stands before the data, so a reader that forgets its padding byte
    // would look for the data chunk one byte early.
    const auto clip =
        Decode(Wave({Format(1, 2, 22050, 16, false), Bytes{'x', 'y', 'z'}, data}, {"fmt ", "LIST", "data"}));
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.samples, (std::vector<float>{0.5f, -1.0f, 0.0f, 32767.0f / 32768.0f}));
}

TEST(WavReader, ReadsFloatSamplesInThePlainAndTheExtensibleFormat) {
    Bytes data;
    // -1.5 lies outside the usual -1 to 1 and must come back unclipped.
    for (float f : {0.25f, -1.5f, 0.0f}) {
        std::uint32_t raw;
        std::memcpy(&raw, &f, 4);
        Put32(data, raw);
    }
    for (bool extensible : {false, true}) {
        const auto clip = Decode(Wave({Format(3, 1, 44100, 32, extensible), data}, {"fmt ", "data"}));
        EXPECT_EQ(clip.channels, 1);
        EXPECT_EQ(clip.samples, (std::vector<float>{0.25f, -1.5f, 0.0f})) << extensible;
    }
}

TEST(WavReader, ReadsTwentyFourBitSamplesAtFullPrecision) {
    const Bytes data{0x00, 0x00, 0x40, 0x01, 0x00, 0x00, 0x00, 0x00, 0x80}; // 0.5, 1 / 2^23, -1
    // Exact comparison is fair here: a float's significand holds any 24-bit sample. The bytes 00
    // 00 40 are 0x400000, and divided by 2^23 that is 0.5.
    const auto clip = Decode(Wave({Format(1, 1, 44100, 24, false), data}, {"fmt ", "data"}));
    EXPECT_EQ(clip.samples, (std::vector<float>{0.5f, 1.0f / 8388608.0f, -1.0f}));
}

TEST(WavReader, FloatSamplesSayWhatIsWrongAsTheGameDecoderDoes) {
    const struct {
        Bytes bytes;
        std::string message;
    } cases[] = {
        {Bytes{'R', 'I', 'F', 'F'}, "is not a RIFF WAVE file"},
        {Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "is not a RIFF WAVE file"},
        {Wave({Bytes{1, 2}}, {"data"}), "has no fmt chunk before its sound data"},
        {Wave({Format(1, 1, 44100, 16, false)}, {"fmt "}), "has no data chunk"},
        {Wave({Bytes{1, 0, 1, 0}}, {"fmt "}), "has a truncated fmt chunk"},
        {Wave({Format(1, 0, 44100, 16, false), Bytes{}}, {"fmt ", "data"}), "has 0 channels"},
        {Wave({Format(1, 1, 44100, 12, false), Bytes{1, 2}}, {"fmt ", "data"}), "has 12-bit samples"},
    };
    for (const auto& c : cases) {
        engine::FloatAudio clip;
        std::string error;
        EXPECT_FALSE(WavReader::DecodeFloat(std::as_bytes(std::span(c.bytes)), clip, error)) << c.message;
        // The table's text need only occur in the error, but the two decoders must agree on the
        // whole of it.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The 16-bit decoder the game uses says the same.
        EXPECT_EQ(WavReader::Decode(std::as_bytes(std::span(c.bytes))).error, error);
    }
}

} // namespace wav_float_test
