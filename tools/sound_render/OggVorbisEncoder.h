#pragma once
// Encodes a clip as Ogg Vorbis (variable bit rate at a quality from -0.1 to 1) with libvorbisenc.
// The stream's serial number is fixed, so the same clip always gives the same bytes: re-rendering
// unchanged recipes leaves the committed files unchanged.
#include "engine/audio/FloatAudio.h"

#include <cstdint>
#include <vector>

namespace tools {

class OggVorbisEncoder {
public:
    static std::vector<std::uint8_t> Encode(const engine::FloatAudio& clip, double quality);
};

} // namespace tools
