#pragma once
// What stb_image does not check in a PNG before it reserves memory: it trusts each chunk's length
// while it gathers the compressed data (a chunk claiming 300 MB makes it reserve twice that), and
// reserves the whole image its header claims. Every caller of stbi_load_from_memory on a PNG asks
// this first:
//
//   if (const char* problem = engine::PngChunkProblem(bytes, size))
//       throw FormatError(path + ": the PNG image cannot be decoded (" + problem + ")");
//
// Only the chunks' lengths and the header's pixel count are looked at; whatever else is wrong is
// left to stb_image (which refuses a first chunk that is not IHDR by itself).
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

inline constexpr uint64_t kMaxPngPixels = 4096ull * 4096ull; // a texture of 4096 x 4096

// The reason the PNG in bytes[0, size) must not be handed to stb_image, or nullptr. Bytes that do
// not start with the PNG signature are not a PNG: nullptr, for the decoder to say so.
inline const char* PngChunkProblem(const unsigned char* bytes, std::size_t size) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0)
        return nullptr;
    auto be32 = [&](std::size_t at) {
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
               bytes[at + 3];
    };
    std::size_t at = 8;
    for (bool first = true; at + 8 <= size; first = false) {
        const uint64_t length = be32(at);
        const unsigned char* type = bytes + at + 4;
        if (first && std::memcmp(type, "IHDR", 4) != 0)
            return nullptr;
        if (length + 12 > size - at)
            return "a chunk runs past the end of the file";
        if (first && length >= 8 && uint64_t{be32(at + 8)} * be32(at + 12) > kMaxPngPixels)
            return "too large";
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        at += static_cast<std::size_t>(length) + 12;
    }
    return nullptr;
}

} // namespace engine
