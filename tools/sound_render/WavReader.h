#pragma once
// Reads a RIFF WAVE file of 16-bit integer or 32-bit float samples (plain or extensible format),
// the two kinds the synthesizer writes. Other chunks are skipped. Errors are FormatErrors (IoError
// for a file that cannot be read) that name the file.
#include "tools/sound_render/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

class WavReader {
public:
    static AudioClip Read(const std::filesystem::path& file);
    static AudioClip Parse(const std::vector<std::uint8_t>& bytes, const std::string& fileName);
};

} // namespace tools
