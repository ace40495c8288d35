/*
 * Read loads the whole file into memory and hands it to Parse, which walks the chunks once, noting
 * the format fields and where the data lies, and converts the samples only after that. The format
 * chunk has to come before the data chunk, because the walk stops at the data. The samples are
 * copied into the clip, so it does not depend on the byte buffer.
 */
#include "tools/sound_render/WavReader.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tools {
namespace {
constexpr std::uint16_t FormatPcm = 1, FormatFloat = 3, FormatExtensible = 0xFFFE;

// Little-endian whatever the host's byte order: 44 AC 00 00 in hex gives 44100. The caller makes
// sure that four bytes are there.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
} // namespace

AudioClip WavReader::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw engine::IoError(file.string() + ": cannot be read");
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw engine::IoError(file.string() + ": read failed");
    return Parse(bytes, file.string());
}

AudioClip WavReader::Parse(const std::vector<std::uint8_t>& bytes, const std::string& fileName) {
    auto fail = [&](const std::string& what) -> AudioClip {
        throw engine::FormatError(fileName + ": " + what);
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF WAVE file");

    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t pos = 12;
    // A full 8-byte chunk header must remain, so the body never starts past the end and the
    // subtraction below cannot wrap.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::size_t size = U32(chunk + 4);
        const std::size_t body = pos + 8;
        // A streaming writer may leave the data size unset; then the data runs to the end of the file.
        const std::size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end 16 bytes into the body.
            if (size < 16 || size > available)
                return fail("format chunk is truncated");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            bits = U16(chunk + 22);
            // The extensible format keeps the real sample format further on, 24 bytes into the
            // body, so the plain test below works for both kinds.
            if (format == FormatExtensible) {
                if (size < 40)
                    return fail("extensible format chunk is truncated");
                format = U16(chunk + 32); // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes.data() + body;
            dataSize = std::min(size, available);
            break;
        }
        // A chunk that claims more than the file holds ends the walk, and the checks below then
        // report what was not found.
        if (size > available)
            break;
        // A 5-byte body at offset 20 puts the next chunk at 26.
        pos = body + size + (size & 1); // chunks are padded to an even size
    }
    if (!haveFormat)
        return fail("no format chunk");
    if (!data)
        return fail("no data chunk");
    // Besides rejecting odd files, this keeps the divisions by channels below from dividing by
    // zero and the rate within an int.
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 768000)
        return fail("unusable format: " + std::to_string(channels) + " channels at " + std::to_string(rate) +
                    " Hz");

    AudioClip clip;
    clip.sampleRate = static_cast<int>(rate);
    clip.channels = channels;
    if (format == FormatPcm && bits == 16) {
        // Only whole frames count: 11 bytes of 16-bit stereo hold 5 samples, of which 4 are kept.
        const std::size_t count = dataSize / 2 / channels * channels;
        clip.samples.resize(count);
        // The cast restores the sign, and dividing by 32768 maps the lowest value, -32768, to
        // exactly -1.
        for (std::size_t i = 0; i < count; ++i)
            clip.samples[i] = static_cast<float>(static_cast<std::int16_t>(U16(data + 2 * i))) / 32768.0f;
    } else if (format == FormatFloat && bits == 32) {
        const std::size_t count = dataSize / 4 / channels * channels;
        clip.samples.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            // The four bytes are the float's bit pattern, so they are copied, not converted:
            // 0x3F800000 becomes 1.0.
            const std::uint32_t raw = U32(data + 4 * i);
            std::memcpy(&clip.samples[i], &raw, sizeof(float));
        }
    } else {
        return fail("unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                    " bits (16-bit integer or 32-bit float expected)");
    }
    return clip;
}

} // namespace tools
