#pragma once
// Test helper: decodes an Ogg Vorbis file in memory with libvorbisfile, for checking what the
// encoder and the renderer wrote.
#include "engine/audio/FloatAudio.h"

#include <cstdint>
#include <vector>

namespace testing_tools {

// Returns a clip with no samples and sampleRate 0 when the bytes are not Ogg Vorbis.
engine::FloatAudio DecodeOgg(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const char* path);

} // namespace testing_tools
