#include "engine/audio/VorbisReader.h"

#include "engine/audio/LittleEndian.h"
#include "engine/audio/VorbisStream.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kPageHeaderSize = 27;
constexpr uint8_t kEndOfStream = 0x04;
// Samples a byte of Vorbis gives at its strongest usual compression (about 32 kbit/s of stereo at
// 44.1 kHz gives 22); only sizes the first allocation of a decode.
constexpr uint64_t kMostValuesPerByte = 32;

// The Ogg page checksum: CRC-32 with polynomial 0x04c11db7, no reflection, zero start.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

using little_endian::U32;

// The comment header declares lengths that the decoder allocates before reading; they must fit in
// the packet that holds them, or a damaged length asks for gigabytes.
std::string CheckCommentHeader(const std::vector<std::byte>& packet) {
    if (packet.size() < 7 || std::to_integer<int>(packet[0]) != 3 ||
        std::memcmp(packet.data() + 1, "vorbis", 6) != 0)
        return {}; // not a comment header: the decoder says what is wrong
    const std::string damaged = "is damaged: its Vorbis comment header declares more than it holds";
    std::size_t at = 7;
    auto length = [&](std::size_t& out) {
        if (packet.size() - at < 4)
            return false;
        out = U32(packet.data() + at);
        at += 4;
        return true;
    };
    std::size_t vendor = 0, count = 0;
    if (!length(vendor) || vendor > packet.size() - at)
        return damaged;
    at += vendor;
    if (!length(count) || count > (packet.size() - at) / 4)
        return damaged;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t size = 0;
        if (!length(size) || size > packet.size() - at)
            return damaged;
        at += size;
    }
    return {};
}

// Walks the pages of the first logical stream up to its last page, and checks its comment
// header; empty when all is well. finalGranule: the last page's sample position.
std::string CheckPages(std::span<const std::byte> bytes, uint64_t& finalGranule) {
    std::size_t at = 0;
    bool first = true;
    uint32_t serial = 0;
    int packets = 0; // complete packets of the first stream seen so far, up to the comment header
    std::vector<std::byte> comment;
    while (at < bytes.size()) {
        const std::byte* page = bytes.data() + at;
        const std::size_t left = bytes.size() - at;
        if (left < kPageHeaderSize || std::memcmp(page, "OggS", 4) != 0) {
            if (left < 4 || std::memcmp(page, "OggS", std::min<std::size_t>(left, 4)) == 0)
                return "is truncated: the Ogg page at byte " + std::to_string(at) + " is cut short";
            return "is damaged: no Ogg page starts at byte " + std::to_string(at);
        }
        const std::size_t segments = std::to_integer<std::size_t>(page[26]);
        if (left < kPageHeaderSize + segments)
            return "is truncated: the Ogg page at byte " + std::to_string(at) + " is cut short";
        std::size_t size = kPageHeaderSize + segments;
        for (std::size_t i = 0; i < segments; ++i)
            size += std::to_integer<std::size_t>(page[kPageHeaderSize + i]);
        if (left < size)
            return "is truncated: the Ogg page at byte " + std::to_string(at) + " is cut short";
        if (VorbisReader::PageChecksum({page, size}) != U32(page + 22))
            return "is damaged: the Ogg page at byte " + std::to_string(at) + " fails its checksum";
        const uint32_t pageSerial = U32(page + 14);
        if (first) {
            serial = pageSerial;
            first = false;
        }
        if (pageSerial == serial && packets < 2) {
            std::size_t body = at + kPageHeaderSize + segments;
            for (std::size_t i = 0; i < segments && packets < 2; ++i) {
                const std::size_t lace = std::to_integer<std::size_t>(page[kPageHeaderSize + i]);
                if (packets == 1)
                    comment.insert(comment.end(), bytes.begin() + static_cast<std::ptrdiff_t>(body),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(body + lace));
                body += lace;
                if (lace < 255)
                    ++packets;
            }
            if (packets == 2)
                if (std::string problem = CheckCommentHeader(comment); !problem.empty())
                    return problem;
        }
        if (pageSerial == serial && (std::to_integer<uint8_t>(page[5]) & kEndOfStream)) {
            finalGranule = U32(page + 6) | static_cast<uint64_t>(U32(page + 10)) << 32;
            return {}; // what follows (a chained stream) is not played
        }
        at += size;
    }
    return "is truncated: its Ogg stream ends without a final page";
}

// The checks every Ogg file passes before a decoder sees it; empty when all is well.
std::string Check(std::span<const std::byte> bytes, uint64_t& finalGranule) {
    if (!VorbisReader::LooksLikeOgg(bytes))
        return "is not an Ogg file";
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return "is too large to decode";
    return CheckPages(bytes, finalGranule);
}

// A damaged stream can decode on and on; it may not give more than its last page declares (one
// block of slack), nor more than an hour in any case.
uint64_t FrameLimit(uint64_t finalGranule, int sampleRate) {
    const uint64_t hardLimit = 3600ull * static_cast<uint64_t>(sampleRate);
    return std::min<uint64_t>(finalGranule == ~0ull ? hardLimit : finalGranule + 8192, hardLimit);
}

} // namespace

bool VorbisReader::LooksLikeOgg(std::span<const std::byte> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

AudioDecodeResult VorbisReader::Decode(std::span<const std::byte> bytes) {
    uint64_t finalGranule = 0;
    if (std::string problem = Check(bytes, finalGranule); !problem.empty())
        return AudioDecodeResult::Failure(problem);
    std::string error;
    std::unique_ptr<VorbisStream> stream = VorbisStream::Open(bytes, error);
    if (!stream)
        return AudioDecodeResult::Failure(error);

    auto samples = std::make_shared<AudioSamples>();
    samples->channels = stream->GetChannels();
    samples->sampleRate = stream->GetSampleRate();
    const uint64_t limit = FrameLimit(finalGranule, samples->sampleRate);
    const auto channels = static_cast<std::size_t>(samples->channels);
    // Room for what the last page declares, but never more than the file could hold at a high
    // compression (a damaged page declares anything) nor past the limit: past that, it grows.
    const uint64_t expected = std::min<uint64_t>(finalGranule, limit) * channels;
    samples->data.reserve(static_cast<std::size_t>(std::min<uint64_t>(
        {expected, uint64_t{bytes.size()} * kMostValuesPerByte, AudioSamples::kMaxDecodedValues})));
    std::vector<int16_t> chunk(4096 * channels);
    uint64_t decoded = 0;
    for (;;) {
        const std::size_t frames = stream->Read(chunk.data(), 4096);
        if (frames == 0)
            break;
        decoded += frames;
        if (decoded > limit)
            return AudioDecodeResult::Failure(
                "is damaged: it decodes to more sound than its stream declares");
        if (decoded * channels > AudioSamples::kMaxDecodedValues)
            return AudioDecodeResult::Failure("is too long to decode at once: more than the " +
                                              std::to_string(AudioSamples::kMaxDecodedValues) +
                                              " samples a sound may hold");
        samples->data.insert(samples->data.end(), chunk.begin(),
                             chunk.begin() + static_cast<std::ptrdiff_t>(frames * channels));
    }
    if (!stream->GetError().empty())
        return AudioDecodeResult::Failure(stream->GetError());
    return {std::move(samples), {}};
}

AudioDecodeResult VorbisReader::KeepEncoded(std::span<const std::byte> bytes) {
    uint64_t finalGranule = 0;
    if (std::string problem = Check(bytes, finalGranule); !problem.empty())
        return AudioDecodeResult::Failure(problem);
    std::string error;
    std::unique_ptr<VorbisStream> stream = VorbisStream::Open(bytes, error); // the headers, no sound
    if (!stream)
        return AudioDecodeResult::Failure(error);
    auto samples = std::make_shared<AudioSamples>();
    samples->channels = stream->GetChannels();
    samples->sampleRate = stream->GetSampleRate();
    if (finalGranule == ~0ull)
        return AudioDecodeResult::Failure("is damaged: its last page does not say how long it is");
    // Its length is what its last page declares (as every decoder reads it), within the same limit
    // as decoding at once allows.
    samples->encodedFrames = static_cast<std::size_t>(
        std::min<uint64_t>(finalGranule, FrameLimit(finalGranule, samples->sampleRate)));
    if (samples->encodedFrames == 0)
        return AudioDecodeResult::Failure("holds no sound");
    samples->encoded.assign(bytes.begin(), bytes.end());
    return {std::move(samples), {}};
}

uint32_t VorbisReader::PageChecksum(std::span<const std::byte> page) {
    const auto& table = CrcTable();
    uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const uint8_t b = (i >= 22 && i < 26) ? 0 : std::to_integer<uint8_t>(page[i]);
        crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xffu];
    }
    return crc;
}

} // namespace engine
