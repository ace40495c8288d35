#include "engine/assets/ImageDecoder.h"

#include "engine/core/Errors.h"

#include "engine/stb/StbImage.h"

#include <climits>
#include <cstring>

static_assert(STBI_MAX_DIMENSIONS == engine::ImageDecoder::kMaxSide, "stb_image's limit is the decoder's");

namespace engine {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

std::string ChunkName(const uint8_t* p) {
    std::string name(reinterpret_cast<const char*>(p), 4);
    for (char& c : name)
        if (c < 0x20 || c > 0x7e)
            c = '?';
    return name;
}

// Bits a texel takes in a PNG of this colour type and depth; 0 for a combination PNG does not have.
int64_t PngBitsPerPixel(uint8_t colourType, uint8_t depth) {
    switch (colourType) {
    case 0:
        return depth; // grey
    case 2:
        return 3 * depth; // RGB
    case 3:
        return depth; // palette
    case 4:
        return 2 * depth; // grey and alpha
    case 6:
        return 4 * depth; // RGBA
    default:
        return 0;
    }
}

// stb_image's reason for its last failure; it gives none for some (an allocation that failed).
std::string FailureReason() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "no reason given";
}

} // namespace

std::string ImageDecoder::CheckSize(int64_t width, int64_t height) {
    if (width < 1 || height < 1)
        return "no texels: " + std::to_string(width) + " x " + std::to_string(height);
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
        return "too large: " + std::to_string(width) + " x " + std::to_string(height) +
               " texels, where a texture has at most " + std::to_string(kMaxSide) + " a side and " +
               std::to_string(kMaxPixels) + " in all";
    return {};
}

std::string ImageDecoder::CheckPng(std::span<const uint8_t> bytes) {
    if (bytes.size() < sizeof kPngSignature ||
        std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0)
        return "no PNG signature";
    int64_t width = 0, height = 0, bitsPerPixel = 0, imageData = 0;
    bool first = true;
    std::size_t at = sizeof kPngSignature;
    for (;;) {
        const std::size_t left = bytes.size() - at;
        if (left < 12) // length, name, checksum
            return "truncated: it ends inside the chunk at byte " + std::to_string(at) + ", before IEND";
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t length = BigEndian32(chunk);
        const std::string name = ChunkName(chunk + 4);
        if (first && name != "IHDR" && name != "CgBI")
            return {}; // stb_image refuses it at once ("first not IHDR"), allocating nothing
        if (length > left - 12)
            return "its " + name + " chunk at byte " + std::to_string(at) + " declares " +
                   std::to_string(length) + " bytes, but only " + std::to_string(left - 12) + " follow";
        if (first && name == "CgBI") {
            // Apple's variant: a chunk of its own before IHDR, which stb_image reads.
        } else if (first) {
            if (length != 13)
                return "its IHDR chunk holds " + std::to_string(length) + " bytes, not 13";
            width = BigEndian32(chunk + 8);
            height = BigEndian32(chunk + 12);
            if (std::string problem = CheckSize(width, height); !problem.empty())
                return problem;
            bitsPerPixel = PngBitsPerPixel(chunk[17], chunk[16]);
            if (bitsPerPixel == 0)
                return "colour type " + std::to_string(chunk[17]) + " at depth " + std::to_string(chunk[16]) +
                       " is not one PNG has";
            first = false;
        } else if (name == "IDAT") {
            imageData += length;
        } else if (name == "IEND") {
            break;
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    // Every row of the image is at least its texels' bits (filter bytes aside), and deflate cannot
    // make more than kMaxInflateRatio bytes of one: data that cannot hold the image is refused here,
    // before stb_image allocates for the whole of it.
    const int64_t leastInflated = width * height * bitsPerPixel / 8;
    if (leastInflated > (imageData + 1) * kMaxInflateRatio)
        return "its " + std::to_string(imageData) + " bytes of image data cannot hold " +
               std::to_string(width) + " x " + std::to_string(height) + " texels";
    return {};
}

bool ImageDecoder::ReadSize(std::span<const uint8_t> bytes, int& width, int& height) {
    int channels = 0;
    return bytes.size() <= static_cast<std::size_t>(INT_MAX) &&
           stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) !=
               0;
}

void ImageDecoder::DecodeRgba(std::span<const uint8_t> bytes, const std::string& path, int& width,
                              int& height, std::vector<uint8_t>& rgba) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw FormatError(path + ": too large to decode");
    const bool png = bytes.size() >= sizeof kPngSignature &&
                     std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
    const int size = static_cast<int>(bytes.size());
    if (png) {
        if (std::string problem = CheckPng(bytes); !problem.empty())
            throw FormatError(path + ": the PNG image cannot be decoded (" + problem + ")");
    } else {
        // A JPEG's size is in its frame header, which stb_image reads without decoding anything.
        if (bytes.size() < 3 || bytes[0] != 0xff || bytes[1] != 0xd8 || bytes[2] != 0xff)
            throw FormatError(path + ": not a PNG or JPEG image");
        int w = 0, h = 0, channels = 0;
        if (!stbi_info_from_memory(bytes.data(), size, &w, &h,
                                   &channels)) // its reason is the last format tried
            throw FormatError(path + ": the JPEG image cannot be decoded (its frame header is damaged, or " +
                              "a side is over " + std::to_string(kMaxSide) + " texels)");
        if (std::string problem = CheckSize(w, h); !problem.empty())
            throw FormatError(path + ": the JPEG image cannot be decoded (" + problem + ")");
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), size, &w, &h, &channels, 4);
    if (!data)
        throw FormatError(path + ": the " + (png ? "PNG" : "JPEG") + " image cannot be decoded (" +
                          FailureReason() + ")");
    width = w;
    height = h;
    rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
}

} // namespace engine
