#pragma once
// Reads Ogg Vorbis data (one logical stream, mono or stereo) into signed 16-bit samples, or checks
// it and keeps it encoded for the voices to decode as they play (long sounds: music).
// Before either, the Ogg pages are walked and their checksums verified, so that a truncated or
// damaged file is refused instead of playing as a fragment.
#include "engine/audio/AudioDecodeResult.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class VorbisReader {
public:
    static bool LooksLikeOgg(std::span<const std::byte> bytes); // starts with "OggS"
    static AudioDecodeResult Decode(std::span<const std::byte> bytes);
    // The same checks, and the headers read, but nothing decoded: the samples hold the bytes.
    static AudioDecodeResult KeepEncoded(std::span<const std::byte> bytes);
    // The checksum an Ogg page (header, segment table and body) must carry in its bytes 22 to 25:
    // CRC-32 with polynomial 0x04c11db7, no reflection, zero start, the stored checksum read as zero.
    static uint32_t PageChecksum(std::span<const std::byte> page);
};

} // namespace engine
