/*
 * Turns the bytes of a RIFF WAVE file into interleaved samples, either signed 16-bit or float.
 * Walk goes through the chunks, fills a Format, points a span at the sound data and has
 * CheckFormat refuse what is not supported. Both decoders begin with Walk, so they share its
 * refusals and their wording. They then step through the span one sample width at a time, and the
 * per-sample readers check neither format nor bounds, relying on what Walk established. The span
 * points into the caller's bytes, which must stay alive during the call.
 */
#include "engine/audio/WavReader.h"

#include "engine/audio/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxSampleRate = 768000;

using little_endian::U16;
using little_endian::U32;

// Compares exactly four bytes, so the caller must already know that four are readable at `p`.
bool Tag(const std::byte* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

std::string TagText(const std::byte* p) {
    std::string text(reinterpret_cast<const char*>(p), 4);
    // Keeps the error text printable. Bytes from 0x80 up are caught by the first test where char
    // is signed and by the second where it is not.
    for (char& c : text)
        if (c < 0x20 || c > 0x7e)
            c = '?';
    return text;
}

// The fields of a fmt chunk that decoding needs. For an extensible header, `tag` ends up holding
// the sub-format's code, so the sample readers meet only PCM or float.
struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

int16_t FromFloat(double v) {
    if (!(v == v))
        return 0; // NaN
    // NaN has to be gone by now, since clamp would let it through to lround. Infinities become
    // full scale, and -1.0 gives -32767, so float input never yields -32768.
    v = std::clamp(v, -1.0, 1.0);
    return static_cast<int16_t>(std::lround(v * 32767.0));
}

// One sample of the stored width, as signed 16-bit (integer formats keep their top 16 bits).
int16_t ReadSample(const std::byte* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            uint32_t raw = U32(p);
            float v;
            std::memcpy(&v, &raw, sizeof v);
            return FromFloat(v);
        }
        // The low word comes first; the high one is widened before the shift, because shifting a
        // 32-bit value by 32 is undefined.
        uint64_t raw = U32(p) | static_cast<uint64_t>(U32(p + 4)) << 32;
        double v;
        std::memcpy(&v, &raw, sizeof v);
        return FromFloat(v);
    }
    switch (f.bits) {
    case 8:
        // 8-bit WAV samples are unsigned around 128: 0 gives -32768, 128 gives 0 and 255 gives
        // 32512.
        return static_cast<int16_t>((std::to_integer<int>(p[0]) - 128) * 256);
    case 16:
        return static_cast<int16_t>(U16(p));
    case 24:
        // Skips the low byte without rounding: 0x1234FF becomes 0x1234.
        return static_cast<int16_t>(U16(p + 1));
    default:
        return static_cast<int16_t>(U16(p + 2));
    }
}

// Returns an empty string for a format the readers can handle, otherwise the reason, phrased to
// follow "it".
std::string CheckFormat(const Format& f) {
    if (f.tag != kFormatPcm && f.tag != kFormatFloat)
        return "uses compressed format " + std::to_string(f.tag) + "; only PCM and IEEE float are supported";
    if (f.tag == kFormatPcm && f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32)
        return "has " + std::to_string(f.bits) + "-bit samples; PCM must be 8, 16, 24 or 32-bit";
    if (f.tag == kFormatFloat && f.bits != 32 && f.bits != 64)
        return "has " + std::to_string(f.bits) + "-bit float samples; only 32 and 64-bit are supported";
    if (f.channels != 1 && f.channels != 2)
        return "has " + std::to_string(f.channels) + " channels; only mono and stereo are supported";
    if (f.sampleRate == 0 || f.sampleRate > kMaxSampleRate)
        return "has an invalid sample rate of " + std::to_string(f.sampleRate) + " Hz";
    // The decoders divide by the block size and advance by the sample width, so the two must
    // agree; this also rules out a zero divisor. Stereo 24-bit needs 6, so samples padded to 4
    // bytes each (a block of 8) are refused.
    if (f.blockAlign != f.channels * (f.bits / 8))
        return "has a block size of " + std::to_string(f.blockAlign) + " bytes that does not match " +
               std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits";
    return {};
}

} // namespace

bool WavReader::LooksLikeWav(std::span<const std::byte> bytes) {
    return bytes.size() >= 12 && Tag(bytes.data(), "RIFF") && Tag(bytes.data() + 8, "WAVE");
}

namespace {

// Finds the format and the data of a WAV file: an empty string, or what is wrong with it.
std::string Walk(std::span<const std::byte> bytes, Format& format, std::span<const std::byte>& data) {
    // Tested first, as the general check below would refuse it with a less helpful message.
    if (bytes.size() >= 4 && Tag(bytes.data(), "RIFX"))
        return std::string("is a big-endian (RIFX) WAV file, which is not supported");
    if (!WavReader::LooksLikeWav(bytes))
        return std::string("is not a RIFF WAVE file");

    // The RIFF size in the header is often wrong (streamed writers), so the chunks are walked
    // against the real size of the data instead.
    bool haveFormat = false;
    bool haveData = false;
    std::size_t at = 12;
    // A chunk header takes 8 bytes, and this condition also keeps `available` from wrapping below
    // zero. Fewer than 8 leftover bytes are ignored.
    while (at + 8 <= bytes.size()) {
        const std::byte* header = bytes.data() + at;
        const uint32_t size = U32(header + 4);
        const std::size_t available = bytes.size() - (at + 8);
        if (Tag(header, "fmt ")) {
            if (size < 16 || available < 16 || size > available)
                return std::string("has a truncated fmt chunk");
            const std::byte* body = header + 8;
            format.tag = U16(body);
            format.channels = U16(body + 2);
            format.sampleRate = U32(body + 4);
            format.blockAlign = U16(body + 12);
            format.bits = U16(body + 14);
            if (format.tag == kFormatExtensible) {
                if (size < 40 || available < 40)
                    return std::string("has a truncated extensible fmt chunk");
                format.tag = U16(body + 24); // the sub-format GUID starts with the plain format code
            }
            // A further fmt chunk before the data would replace these values.
            haveFormat = true;
        } else if (Tag(header, "data")) {
            if (size > available)
                return std::string("is truncated: its data chunk holds " +
                                                  std::to_string(available) + " of " + std::to_string(size) +
                                                  " bytes");
            data = bytes.subspan(at + 8, size);
            haveData = true;
            // The walk ends at the first data chunk, so a fmt chunk placed after it is not seen.
            break;
        } else if (size > available) {
            return std::string("is truncated inside its '" + TagText(header) + "' chunk");
        }
        // A 5-byte chunk at 12 leads to 26: 8 for the header, 5 for the body, 1 of padding. If the
        // final padding byte is absent, `at` lands one past the end and the loop stops.
        at += 8 + static_cast<std::size_t>(size) + (size & 1u); // chunks are padded to even sizes
    }
    if (!haveFormat)
        return std::string("has no fmt chunk before its sound data");
    // Checked before the missing-data case, so an unsupported format is what gets reported when
    // both apply.
    if (std::string problem = CheckFormat(format); !problem.empty())
        return problem;
    if (!haveData)
        return std::string("has no data chunk");
    return {};
}

// One sample of the stored width as a float: integers scaled to -1 ... 1, floats as stored.
float ReadFloatSample(const std::byte* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            uint32_t raw = U32(p);
            float v;
            std::memcpy(&v, &raw, sizeof v);
            return v;
        }
        uint64_t raw = U32(p) | static_cast<uint64_t>(U32(p + 4)) << 32;
        double v;
        std::memcpy(&v, &raw, sizeof v);
        // Stored floats are neither clamped nor cleared of NaN here, unlike in FromFloat.
        return static_cast<float>(v);
    }
    switch (f.bits) {
    case 8:
        return static_cast<float>(std::to_integer<int>(p[0]) - 128) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
    case 24: {
        // The three bytes go into the top of a 32-bit word, and the signed shift back down extends
        // the sign: 0x800000 becomes -8388608, which scales to -1.0.
        const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(U16(p)) << 8 |
                                               static_cast<uint32_t>(std::to_integer<int>(p[2])) << 24) >> 8;
        return static_cast<float>(v) / 8388608.0f;
    }
    default:
        // A double holds each 32-bit integer exactly, so rounding happens only in the final cast
        // to float.
        return static_cast<float>(static_cast<double>(static_cast<int32_t>(U32(p))) / 2147483648.0);
    }
}

} // namespace

AudioDecodeResult WavReader::Decode(std::span<const std::byte> bytes) {
    Format format;
    std::span<const std::byte> data;
    if (std::string problem = Walk(bytes, format, data); !problem.empty())
        return AudioDecodeResult::Failure(problem);
    auto samples = std::make_shared<AudioSamples>();
    samples->channels = format.channels;
    samples->sampleRate = static_cast<int>(format.sampleRate);
    // Bytes per single value, not per frame: 16-bit stereo has width 2 and block size 4, so 10
    // data bytes give 2 frames, 4 values, and 2 bytes left over.
    const std::size_t width = format.bits / 8u;
    const std::size_t frames = data.size() / format.blockAlign; // a partial last frame is dropped
    // Tested before the resize, so an overlong sound is refused without allocating its samples.
    if (frames * format.channels > AudioSamples::kMaxDecodedValues)
        return AudioDecodeResult::Failure("is too long: its " + std::to_string(frames) + " frames of " +
                                          std::to_string(format.channels) + " channels are more than the " +
                                          std::to_string(AudioSamples::kMaxDecodedValues) +
                                          " samples a sound may hold");
    samples->data.resize(frames * format.channels);
    const std::byte* p = data.data();
    // Channels are interleaved in the file as in the output, so one running pointer serves both.
    // An empty data chunk gives a successful result with no samples.
    for (int16_t& out : samples->data) {
        out = ReadSample(p, format);
        p += width;
    }
    return {std::move(samples), {}};
}

bool WavReader::DecodeFloat(std::span<const std::byte> bytes, FloatAudio& out, std::string& error) {
    Format format;
    std::span<const std::byte> data;
    // The assignment also empties `error` on success; on failure `out` is left untouched.
    if (error = Walk(bytes, format, data); !error.empty())
        return false;
    out.channels = format.channels;
    out.sampleRate = static_cast<int>(format.sampleRate);
    const std::size_t width = format.bits / 8u;
    const std::size_t frames = data.size() / format.blockAlign; // a partial last frame is dropped
    out.samples.resize(frames * format.channels);
    const std::byte* p = data.data();
    for (float& sample : out.samples) {
        sample = ReadFloatSample(p, format);
        p += width;
    }
    return true;
}

} // namespace engine
