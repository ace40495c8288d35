#pragma once
// Reads RIFF WAVE data: integer PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or 64 bits,
// mono or stereo, at any rate (plain and WAVE_FORMAT_EXTENSIBLE headers). Samples come out as
// signed 16-bit. Compressed formats (ADPCM, mu-law...) and more than two channels are refused.
#include "engine/audio/AudioDecodeResult.h"

#include <cstddef>
#include <span>

namespace engine {

class WavReader {
public:
    static bool LooksLikeWav(std::span<const std::byte> bytes); // "RIFF" .... "WAVE"
    static AudioDecodeResult Decode(std::span<const std::byte> bytes);
};

} // namespace engine
