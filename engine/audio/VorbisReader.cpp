#include "engine/audio/VorbisReader.h"

#include "engine/stb/Stb.h"
#include <stb_vorbis.h>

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

uint32_t PageCrc(const std::byte* page, std::size_t size) {
    const auto& table = CrcTable();
    uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The stored checksum (bytes 22..25) counts as zero.
        const uint8_t b = (i >= 22 && i < 26) ? 0 : std::to_integer<uint8_t>(page[i]);
        crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xffu];
    }
    return crc;
}

uint32_t U32(const std::byte* p) {
    return std::to_integer<uint32_t>(p[0]) | std::to_integer<uint32_t>(p[1]) << 8 |
           std::to_integer<uint32_t>(p[2]) << 16 | std::to_integer<uint32_t>(p[3]) << 24;
}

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
        if (PageCrc(page, size) != U32(page + 22))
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

std::string DecoderError(int code) {
    switch (code) {
    case VORBIS_outofmem:
        return "needs more memory than is available to decode";
    case VORBIS_feature_not_supported:
        return "uses Vorbis floor type 0, which is not supported";
    case VORBIS_too_many_channels:
        return "has too many channels";
    case VORBIS_unexpected_eof:
        return "is truncated: the Vorbis stream ends early";
    case VORBIS_invalid_setup:
        return "has an invalid Vorbis setup header";
    case VORBIS_invalid_stream:
        return "is not a valid Vorbis stream";
    case VORBIS_invalid_first_page:
        return "does not start with a Vorbis identification header";
    case VORBIS_bad_packet_type:
        return "has a damaged Vorbis header packet";
    case VORBIS_ogg_skeleton_not_supported:
        return "holds an Ogg skeleton stream, which is not supported";
    default:
        return "cannot be decoded as Ogg Vorbis (decoder error " + std::to_string(code) + ")";
    }
}

int16_t ToSample(float v) {
    if (!(v > -1.0f)) // also NaN
        return v == v ? int16_t{-32767} : int16_t{0};
    if (v >= 1.0f)
        return 32767;
    return static_cast<int16_t>(std::lrint(v * 32767.0f));
}

struct VorbisCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

} // namespace

bool VorbisReader::LooksLikeOgg(std::span<const std::byte> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

AudioDecodeResult VorbisReader::Decode(std::span<const std::byte> bytes) {
    if (!LooksLikeOgg(bytes))
        return AudioDecodeResult::Failure("is not an Ogg file");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return AudioDecodeResult::Failure("is too large to decode");
    uint64_t finalGranule = 0;
    if (std::string problem = CheckPages(bytes, finalGranule); !problem.empty())
        return AudioDecodeResult::Failure(problem);

    int error = 0;
    std::unique_ptr<stb_vorbis, VorbisCloser> decoder(
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()), &error, nullptr));
    if (!decoder)
        return AudioDecodeResult::Failure(DecoderError(error));
    const stb_vorbis_info info = stb_vorbis_get_info(decoder.get());
    if (info.channels != 1 && info.channels != 2)
        return AudioDecodeResult::Failure("has " + std::to_string(info.channels) +
                                          " channels; only mono and stereo are supported");
    if (info.sample_rate == 0 || info.sample_rate > 768000u)
        return AudioDecodeResult::Failure("has an invalid sample rate of " +
                                          std::to_string(info.sample_rate) + " Hz");

    auto samples = std::make_shared<AudioSamples>();
    samples->channels = info.channels;
    samples->sampleRate = static_cast<int>(info.sample_rate);
    // A damaged stream can decode on and on; it may not give more than its last page declares
    // (one block of slack), nor more than an hour in any case.
    const uint64_t hardLimit = 3600ull * info.sample_rate;
    const uint64_t limit =
        std::min<uint64_t>(finalGranule == ~0ull ? hardLimit : finalGranule + 8192, hardLimit);
    const uint64_t expected = std::min<uint64_t>(stb_vorbis_stream_length_in_samples(decoder.get()), limit);
    samples->data.reserve(static_cast<std::size_t>(expected) * static_cast<std::size_t>(info.channels));
    uint64_t decoded = 0;
    // Decoded as float and converted here: stb_vorbis's own 16-bit conversion overflows on the
    // wild values a damaged (but checksum-valid) stream can produce.
    std::array<float, 4096> chunk;
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(
            decoder.get(), info.channels, chunk.data(), static_cast<int>(chunk.size()));
        if (frames <= 0)
            break;
        decoded += static_cast<uint64_t>(frames);
        if (decoded > limit)
            return AudioDecodeResult::Failure(
                "is damaged: it decodes to more sound than its stream declares");
        const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(info.channels);
        for (std::size_t i = 0; i < count; ++i)
            samples->data.push_back(ToSample(chunk[i]));
    }
    if (const int late = stb_vorbis_get_error(decoder.get());
        late != VORBIS__no_error && late != VORBIS_need_more_data)
        return AudioDecodeResult::Failure(DecoderError(late));
    return {std::move(samples), {}};
}

} // namespace engine
