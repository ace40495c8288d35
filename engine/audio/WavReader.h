#pragma once
// Reads RIFF WAVE data: integer PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or 64 bits,
// mono or stereo, at any rate (plain and WAVE_FORMAT_EXTENSIBLE headers). Samples come out as
// signed 16-bit, or, for tools, as floats (DecodeFloat). Compressed formats (ADPCM, mu-law...) and
// more than two channels are refused.
#include "engine/audio/AudioDecodeResult.h"
#include "engine/audio/FloatAudio.h"

#include <cstddef>
#include <span>
#include <string>

namespace engine {

class WavReader {
public:
    static bool LooksLikeWav(std::span<const std::byte> bytes); // "RIFF" .... "WAVE"
    static AudioDecodeResult Decode(std::span<const std::byte> bytes);
    // The same data as floats: integers scaled to -1 ... 1 (full precision), floats as stored.
    // False, with `error` saying what is wrong (the same sentences as Decode's), when it cannot.
    static bool DecodeFloat(std::span<const std::byte> bytes, FloatAudio& out, std::string& error);
};

} // namespace engine
