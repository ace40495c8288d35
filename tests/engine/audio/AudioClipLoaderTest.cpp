// Decoding clips from WAV and Ogg Vorbis, and what a broken file gives.
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/LogCapture.h"

#include "engine/audio/WavBytes.h"

#include <gtest/gtest.h>

#include <cmath>

using audiotest::MakeWav;
using audiotest::Pcm16;
using audiotest::Put16;
using audiotest::Put32;
using audiotest::WavFormat;

namespace {

// Takes ints so that a case can write 0xff or 128 without a cast; the loop keeps the low eight
// bits of each.
std::vector<std::byte> Bytes(std::initializer_list<int> values) {
    std::vector<std::byte> out;
    for (int v : values)
        out.push_back(std::byte(v & 0xff));
    return out;
}

// Copies the bit pattern of each float rather than converting its value, so 1.0f is handed to
// Put32 as 0x3f800000.
std::vector<std::byte> Float32(std::initializer_list<float> values) {
    std::vector<std::byte> out;
    for (float v : values) {
        uint32_t raw;
        std::memcpy(&raw, &v, 4);
        Put32(out, raw);
    }
    return out;
}

// One input of the decoding test. The data is the raw content of the data chunk, in the sample
// format the WavFormat states, and expected is what the clip must hold after conversion to 16
// bits.
struct WavCase {
    const char* what;
    WavFormat format;
    std::vector<std::byte> data;
    std::vector<int16_t> expected; // interleaved
};

} // namespace

TEST(AudioClipLoader, DecodesEveryWavSampleFormat) {
    // The expected values pin the conversions. Unsigned 8-bit is (v - 128) * 256, so 192 gives 64
    // * 256. Wider integers keep their top 16 bits: ff 34 12 is 0x1234ff and gives 0x1234. Floats
    // scale by 32767, round and clamp: 0.5 is 16383.5 and gives 16384, -1.0 gives -32767 and not
    // -32768, and 2.0 stops at 32767.
    const std::vector<WavCase> cases = {
        {"8-bit unsigned mono",
         {1, 1, 11025, 8},
         Bytes({128, 255, 0, 192}),
         {0, 127 * 256, -32768, 64 * 256}},
        {"16-bit stereo",
         {1, 2, 44100, 16},
         Pcm16({1000, -1000, 32767, -32768}),
         {1000, -1000, 32767, -32768}},
        {"24-bit mono keeps the top bits",
         {1, 1, 48000, 24},
         Bytes({0xff, 0x34, 0x12, 0x00, 0x00, 0x80}),
         {0x1234, -32768}},
        {"32-bit integer mono", {1, 1, 8000, 32}, Bytes({0, 0, 0x10, 0x00, 0, 0, 0xff, 0x7f}), {0x10, 32767}},
        {"32-bit float stereo, clamped",
         {3, 2, 22050, 32},
         Float32({0.5f, -1.0f, 2.0f, -0.25f}),
         {16384, -32767, 32767, -8192}},
        {"extensible 16-bit mono", {1, 1, 16000, 16, true}, Pcm16({7, -7}), {7, -7}},
        {"extensible float mono", {3, 1, 16000, 32, true}, Float32({0.0f, 1.0f}), {0, 32767}},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture for each case, so that a message logged by one case cannot fail the next.
        engine::LogCapture log;
        const auto bytes = MakeWav(c.format, c.data);
        auto clip = engine::AudioClipLoader::LoadMemory(bytes, "sounds/case.wav");
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_EQ(clip->GetName(), "case");
        EXPECT_EQ(clip->GetPath(), "sounds/case.wav");
        EXPECT_EQ(clip->GetChannels(), c.format.channels);
        EXPECT_EQ(clip->GetFrequency(), static_cast<int>(c.format.sampleRate));
        // A frame is one value for each channel: the four values of the 16-bit stereo case make
        // two frames.
        EXPECT_EQ(clip->GetFrameCount(), c.expected.size() / c.format.channels);
        EXPECT_FLOAT_EQ(clip->GetLength(), static_cast<float>(clip->GetFrameCount()) / c.format.sampleRate);
        EXPECT_EQ(std::vector<int16_t>(clip->GetSamples().begin(), clip->GetSamples().end()), c.expected);
        EXPECT_TRUE(clip->GetLoadError().empty());
    }
}

TEST(AudioClipLoader, SkipsUnknownChunksWithTheirPadding) {
    // RIFF chunks start on even bytes, so an odd-sized chunk is followed by a pad byte its size
    // does not count. A reader that forgets it looks for the next chunk one byte early.
    const auto bytes = MakeWav({1, 1, 8000, 16}, Pcm16({5, 6, 7}), /*extraChunk=*/true);
    auto clip = engine::AudioClipLoader::LoadMemory(bytes, "padded.wav");
    ASSERT_EQ(clip->GetFrameCount(), 3u);
    // The last sample is the one checked: a start or length that is off would move or lose it.
    EXPECT_EQ(clip->GetSamples()[2], 7);
}

TEST(AudioClipLoader, LoadsAWavFileFromDiskAndTellsItsLength) {
    const auto bytes = audiotest::ConstantWav(8000, 4000, 1200); // half a second
    audiotest::TempFile file("half-second.wav", bytes);
    engine::LogCapture log;
    auto clip = engine::AudioClipLoader::LoadFile(file.Path());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FLOAT_EQ(clip->GetLength(), 0.5f);
    EXPECT_EQ(clip->GetPath(), file.Path());
}

TEST(AudioClipLoader, DecodesTheOggVorbisFixture) {
    const std::string path = audiotest::FixturePath("flute-a4.ogg");
    engine::LogCapture log;
    auto clip = engine::AudioClipLoader::LoadFile(path);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(clip->GetName(), "flute-a4");
    EXPECT_EQ(clip->GetChannels(), 2);
    EXPECT_EQ(clip->GetFrequency(), 22050);
    // Every sample the stream holds: its last page's granule position counts them.
    const auto bytes = audiotest::ReadBytes(path);
    // Built with an explicit size, because the file contains zero bytes that would end a C string
    // early.
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Each Ogg page starts with "OggS", so the last match is taken as the start of the last page.
    const std::size_t lastPage = text.rfind("OggS");
    ASSERT_NE(lastPage, std::string::npos);
    uint64_t granule = 0;
    // The granule position is eight little-endian bytes at offset 6 of the page. Going from the
    // highest byte down lets each step shift the earlier ones up: bytes 34 12 followed by six
    // zeros give 0x1234.
    for (int i = 7; i >= 0; --i)
        granule = granule << 8 | std::to_integer<uint64_t>(bytes[lastPage + 6 + i]);
    EXPECT_EQ(clip->GetFrameCount(), granule);
    EXPECT_NEAR(clip->GetLength(), static_cast<float>(granule) / 22050.0f, 1e-6f);
    // It is a tone, not silence: the loudest sample is far above the noise floor.
    int peak = 0;
    for (int16_t s : clip->GetSamples())
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 2000);
}

TEST(AudioClipLoader, FromMemoryGivesTheSameClipAsFromDisk) {
    const std::string path = audiotest::FixturePath("flute-a4.ogg");
    const auto bytes = audiotest::ReadBytes(path);
    auto fromDisk = engine::AudioClipLoader::LoadFile(path);
    auto fromMemory = engine::AudioClipLoader::LoadMemory(bytes, path);
    EXPECT_EQ(fromMemory->GetName(), fromDisk->GetName());
    // An assertion that stops the test, because std::equal below takes its length from the first
    // range only and would read past the end of a shorter second one.
    ASSERT_EQ(fromMemory->GetFrameCount(), fromDisk->GetFrameCount());
    EXPECT_TRUE(std::equal(fromMemory->GetSamples().begin(), fromMemory->GetSamples().end(),
                           fromDisk->GetSamples().begin()));
}

namespace {

// One broken input, shared by the two table tests below. The reason is matched as a substring, so
// each case shows which check refused the bytes, not merely that one did.
struct BadCase {
    const char* what;
    std::vector<std::byte> bytes;
    const char* reason; // a fragment of the logged error
};

// Takes its bytes by value, so the caller's good file stays whole for the other cases. A keep
// beyond the size would pad with zeros instead of cutting.
std::vector<std::byte> Truncated(std::vector<std::byte> bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

// XOR with a non-zero mask changes the byte whatever it held, where writing a fixed value might
// leave it the same. The position must lie inside the bytes.
std::vector<std::byte> Flipped(std::vector<std::byte> bytes, std::size_t at) {
    bytes[at] ^= std::byte{0x5a};
    return bytes;
}

// Repeatable noise, optionally behind a signature that gets it past the first format check. The
// signature counts towards the size: Garbage(64, "RIFF") is 4 bytes of text and 60 of noise.
std::vector<std::byte> Garbage(std::size_t size, const char* start = "") {
    std::vector<std::byte> out;
    for (const char* p = start; *p; ++p)
        out.push_back(std::byte(*p));
    // A fixed seed gives the same bytes on every run. The generator relies on unsigned
    // wrap-around, and the bytes come from bit 16 upwards because the low bits of such a generator
    // repeat after short periods.
    uint32_t x = 12345;
    while (out.size() < size) {
        x = x * 1103515245u + 12345u;
        out.push_back(std::byte((x >> 16) & 0xff));
    }
    return out;
}

} // namespace

TEST(AudioClipLoader, ABrokenClipLogsOneErrorNamingTheFileAndGivesSilence) {
    const auto wav = MakeWav({1, 2, 44100, 16}, Pcm16({1, 2, 3, 4, 5, 6, 7, 8}));
    const auto ogg = audiotest::ReadBytes(audiotest::FixturePath("flute-a4.ogg"));
    // Makes sure the fixture was really read: the cuts and the flipped byte below are placed
    // relative to its size.
    ASSERT_GT(ogg.size(), 4000u);
    // The plain WAV is 44 bytes of headers and 16 of samples. Dropping 3 bytes leaves 13 of the
    // 16; keeping 30 ends inside the fmt chunk, whose content runs from byte 20 to 36; keeping 36
    // leaves a complete fmt chunk and nothing after it.
    const std::vector<BadCase> cases = {
        {"empty", {}, "is empty"},
        {"garbage", Garbage(300), "neither a WAV nor an Ogg Vorbis file"},
        {"garbage after an Ogg signature", Garbage(300, "OggS"), "Ogg page at byte 0"},
        {"a RIFF file of another kind", Garbage(64, "RIFF"), "not a RIFF WAVE file"},
        {"WAV cut inside its data", Truncated(wav, wav.size() - 3), "truncated"},
        {"WAV cut inside its header", Truncated(wav, 30), "fmt chunk"},
        {"WAV without data", Truncated(wav, 44 - 8), "no data chunk"},
        {"WAV of six channels", MakeWav({1, 6, 44100, 16}, Pcm16({0, 0, 0, 0, 0, 0})), "6 channels"},
        {"WAV of 12-bit samples", MakeWav({1, 1, 44100, 12}, Pcm16({0})), "12-bit"},
        {"compressed WAV", MakeWav({2, 1, 44100, 4}, Pcm16({0})), "compressed format 2"},
        {"WAV at 0 Hz", MakeWav({1, 1, 0, 16}, Pcm16({0})), "sample rate of 0 Hz"},
        {"Ogg cut in half", Truncated(ogg, ogg.size() / 2), "truncated"},
        {"Ogg cut before its last page", Truncated(ogg, ogg.size() - 1), "truncated"},
        {"Ogg with a damaged byte", Flipped(ogg, ogg.size() / 2), "damaged"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        auto clip = engine::AudioClipLoader::LoadMemory(c.bytes, "content/sounds/broken.snd");
        // Counts entries of every level, so an extra warning fails too, and stops the test before
        // the first entry of an empty log is read.
        ASSERT_EQ(log.Entries().size(), 1u);
        const engine::LogEntry& entry = log.Entries()[0];
        EXPECT_EQ(entry.level, engine::LogLevel::Error);
        EXPECT_NE(entry.message.find("content/sounds/broken.snd"), std::string::npos) << entry.message;
        EXPECT_NE(entry.message.find(c.reason), std::string::npos) << entry.message;
        EXPECT_TRUE(clip->IsEmpty());
        EXPECT_EQ(clip->GetLength(), 0.0f);
        EXPECT_FALSE(clip->GetLoadError().empty());
    }
}

TEST(AudioClipLoader, AMissingFileLogsOneErrorAndGivesSilence) {
    engine::LogCapture log;
    auto clip = engine::AudioClipLoader::LoadFile("/no/such/folder/missing.ogg");
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"/no/such/folder/missing.ogg\": it does not exist"));
    // The name comes from the path alone, so a clip that could not be read still has one.
    EXPECT_EQ(clip->GetName(), "missing");
    EXPECT_TRUE(clip->IsEmpty());
}

TEST(AudioClipLoader, AFolderIsNotAClip) {
    engine::LogCapture log;
    // The path exists, so this reaches a different check from the missing file above.
    auto clip = engine::AudioClipLoader::LoadFile(MELODEX_AUDIO_FIXTURES);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a regular file"));
    EXPECT_TRUE(clip->IsEmpty());
}

namespace {
// Rewrites the checksum of the Ogg page that starts at pageStart, as an encoder would.
void ResealOggPage(std::vector<std::byte>& bytes, std::size_t pageStart) {
    // Byte 26 of a page counts its segments, and the table from byte 27 gives the length of each.
    // The page size is 27, plus the table, plus the sum of its entries: one segment of 30 bytes
    // makes 27 + 1 + 30 = 58. Nothing is bounds-checked, so pageStart must be the start of a
    // complete page.
    const std::size_t segments = std::to_integer<std::size_t>(bytes[pageStart + 26]);
    std::size_t size = 27 + segments;
    for (std::size_t i = 0; i < segments; ++i)
        size += std::to_integer<std::size_t>(bytes[pageStart + 27 + i]);
    // Ogg's CRC starts at zero, takes the highest bit first and has no final inversion, unlike the
    // CRC-32 of zip and PNG, so a common library routine would not give this value.
    uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The checksum covers its own field, bytes 22 to 25, as if it were zero; counting the old
        // value would give a wrong result.
        const uint32_t b = (i >= 22 && i < 26) ? 0 : std::to_integer<uint32_t>(bytes[pageStart + i]);
        crc ^= b << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    // Stored with the low byte first, although the CRC itself is computed from the high bit down.
    for (int i = 0; i < 4; ++i)
        bytes[pageStart + 22 + i] = std::byte((crc >> (8 * i)) & 0xff);
}
} // namespace

TEST(AudioClipLoader, AVorbisCommentLengthBeyondItsPacketIsRefusedBeforeDecoding) {
    // A damaged length that still passes the page checksum would have the decoder allocate
    // gigabytes; it is caught first.
    auto bytes = audiotest::ReadBytes(audiotest::FixturePath("flute-a4.ogg"));
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Packet type 3 followed by "vorbis" opens the comment header. These seven bytes are followed
    // by the length of the vendor string, which is why the edit starts at comment + 7.
    const std::size_t comment = text.find("\x03vorbis");
    ASSERT_NE(comment, std::string::npos);
    // Searches backwards for the page containing the header, as it is that page's checksum the
    // edit invalidates.
    const std::size_t page = text.rfind("OggS", comment);
    for (int i = 0; i < 4; ++i)
        bytes[comment + 7 + i] = std::byte(i == 3 ? 0x7f : 0xf0); // vendor length 0x7ff0f0f0
    // Without this the page would be refused for its checksum, and the length check would not be
    // reached.
    ResealOggPage(bytes, page);
    engine::LogCapture log;
    auto clip = engine::AudioClipLoader::LoadMemory(bytes, "damaged.ogg");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "comment header"));
    EXPECT_TRUE(clip->IsEmpty());
}

namespace {
// `bytes` with the little-endian value at `at` replaced (a WAV or Vorbis header field).
std::vector<std::byte> With32(std::vector<std::byte> bytes, std::size_t at, uint32_t value) {
    // Overwrites four bytes in place, low byte first, so 0xFFFFFFF0 becomes f0 ff ff ff. The size
    // stays the same, and all four positions must exist.
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = std::byte((value >> (8 * i)) & 0xff);
    return bytes;
}
std::vector<std::byte> With16(std::vector<std::byte> bytes, std::size_t at, uint16_t value) {
    bytes[at] = std::byte(value & 0xff);
    bytes[at + 1] = std::byte(value >> 8);
    return bytes;
}
// The fixture with a byte of its Vorbis identification header (on the first page) changed and
// the page sealed again, so that only the decoder can tell.
std::vector<std::byte> OggWithIdentification(std::size_t offset, std::initializer_list<uint8_t> values) {
    auto bytes = audiotest::ReadBytes(audiotest::FixturePath("flute-a4.ogg"));
    const std::size_t header = 28; // after the first page's 27-byte header and 1-entry segment table
    // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning void.
    EXPECT_EQ(std::memcmp(bytes.data() + header, "\x01vorbis", 7), 0);
    // Offsets count from the packet's type byte: type and "vorbis" take 0 to 6, the version 7 to
    // 10, the channel count is at 11 and the sample rate at 12 to 15.
    std::size_t at = header + offset;
    for (uint8_t v : values)
        bytes[at++] = std::byte(v);
    ResealOggPage(bytes, 0);
    return bytes;
}
} // namespace

TEST(AudioClipLoader, HostileHeadersAreOneErrorNamingTheFileBeforeAnyAllocation) {
    // Every declared length, count and rate is checked against the bytes given and the stated
    // limits, whether the clip would be decoded at once or kept encoded to play.
    const auto wav = MakeWav({1, 2, 44100, 16}, Pcm16({1, 2, 3, 4, 5, 6, 7, 8}));
    const auto listed = MakeWav({1, 1, 44100, 16}, Pcm16({1, 2}), true); // a LIST chunk at byte 12
    // Byte offsets of the fields in a WAV whose fmt chunk comes first and whose data chunk follows
    // directly. They do not hold for the listed file, where the LIST chunk comes first and has its
    // size at byte 16.
    const std::size_t fmtSize = 16, channels = 22, rate = 24, blockAlign = 32, dataSize = 40;
    // Starts from a WAV without samples and appends one 8-bit sample more than the limit; in mono
    // each byte is one decoded value, and 128 is silence. The data size is then set to match, so
    // that the file is refused for its length and not as truncated.
    std::vector<std::byte> tooLong = MakeWav({1, 1, 8000, 8}, {});
    tooLong.resize(tooLong.size() + engine::AudioSamples::kMaxDecodedValues + 1, std::byte{128});
    tooLong = With32(std::move(tooLong), dataSize, static_cast<uint32_t>(engine::AudioSamples::kMaxDecodedValues + 1));
    // Each reason names the check that must fire. The WAV has 8 samples of 2 bytes, hence "16 of
    // 4294967280", and its true block size is 2 channels * 2 bytes = 4, against the 32767
    // declared. The Ogg channel counts 6, 200 and 0 end in three different errors.
    const std::vector<BadCase> cases = {
        {"WAV data declaring 4 GB", With32(wav, dataSize, 0xFFFFFFF0u), "its data chunk holds 16 of 4294967280 bytes"},
        {"WAV fmt declaring 4 GB", With32(wav, fmtSize, 0xFFFFFFF0u), "has a truncated fmt chunk"},
        {"WAV chunk declaring 4 GB", With32(listed, 16, 0xFFFFFFF0u), "truncated inside its 'LIST' chunk"},
        {"WAV of 65535 channels", With16(wav, channels, 0xFFFF), "65535 channels"},
        {"WAV at 4 GHz", With32(wav, rate, 0xFFFFFFFFu), "invalid sample rate of 4294967295 Hz"},
        {"WAV blocks larger than a frame", With16(wav, blockAlign, 0x7FFF), "block size of 32767 bytes"},
        {"WAV longer than a sound may be", tooLong, "is too long"},
        {"Ogg of 6 channels", OggWithIdentification(11, {6}), "has an invalid Vorbis setup header"},
        {"Ogg of 200 channels", OggWithIdentification(11, {200}), "has too many channels"},
        {"Ogg of no channels", OggWithIdentification(11, {0}), "does not start with a Vorbis identification header"},
        {"Ogg at 0 Hz", OggWithIdentification(12, {0, 0, 0, 0}), "does not start with a Vorbis identification header"},
        {"Ogg at 4 GHz", OggWithIdentification(12, {0xff, 0xff, 0xff, 0xff}), "sample rate"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        auto clip = engine::AudioClipLoader::LoadMemory(c.bytes, "content/sounds/broken.snd");
        ASSERT_EQ(log.Entries().size(), 1u);
        const engine::LogEntry& entry = log.Entries()[0];
        EXPECT_EQ(entry.level, engine::LogLevel::Error);
        // rfind from position 0 can match only at the start, so this checks the whole opening of
        // the message, path included.
        EXPECT_EQ(entry.message.rfind("Cannot load audio clip \"content/sounds/broken.snd\": it ", 0), 0u) << entry.message;
        EXPECT_NE(entry.message.find(c.reason), std::string::npos) << entry.message;
        EXPECT_TRUE(clip->IsEmpty());
    }
}

TEST(AudioClipLoader, ALastPageDeclaringAnHourTakesOnlyWhatTheStreamHolds) {
    // The last page's sample position sizes the first allocation of a decode; a damaged one
    // declaring hours of sound (checksum made right) must not make the decoder reserve them.
    auto bytes = audiotest::ReadBytes(audiotest::FixturePath("flute-a4.ogg"));
    // Decoded before the bytes are changed, as the reference for the comparison at the end.
    const auto plain = engine::AudioClipLoader::Decode(bytes);
    ASSERT_TRUE(plain.Ok());
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t last = text.rfind("OggS");
    // The two halves together give 0xFF0000000, or 68451041280 samples: about 862 hours at the
    // fixture's 22050 Hz.
    bytes = With32(std::move(bytes), last + 6, 0xF0000000u);  // granule, low half
    bytes = With32(std::move(bytes), last + 10, 0x0000000Fu); // and high: hours at any rate
    // Sealed after both edits, so that the checksum matches the false position and the page is
    // accepted.
    ResealOggPage(bytes, last);
    const auto decoded = engine::AudioClipLoader::Decode(bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    // The false position must change neither the number of samples nor their values.
    EXPECT_EQ(decoded.samples->data, plain.samples->data);
    // Capacity and not size, because a huge reservation would remain visible there even though the
    // samples are equal. The bound allows 32 decoded values for each encoded byte.
    EXPECT_LE(decoded.samples->data.capacity(), bytes.size() * 32);
}
