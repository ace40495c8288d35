#pragma once
// Unsigned integers stored least significant byte first, as sound file headers (RIFF, Ogg) keep
// them. The caller checks that the bytes are there.
#include <cstddef>
#include <cstdint>

namespace engine::little_endian {

inline uint16_t U16(const std::byte* p) {
    return static_cast<uint16_t>(std::to_integer<uint16_t>(p[0]) | std::to_integer<uint16_t>(p[1]) << 8);
}

inline uint32_t U32(const std::byte* p) {
    return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16;
}

} // namespace engine::little_endian
