#pragma once
// Builds small WAV files in memory for the audio tests and benchmarks, and places bytes in
// temporary files that are removed again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

namespace audiotest {

struct WavFormat {
    uint16_t format = 1; // 1 PCM, 3 IEEE float
    uint16_t channels = 1;
    uint32_t sampleRate = 8000;
    uint16_t bits = 16;
    bool extensible = false; // WAVE_FORMAT_EXTENSIBLE header around the format
};

inline void Put16(std::vector<std::byte>& out, uint32_t v) {
    out.push_back(std::byte(v & 0xff));
    out.push_back(std::byte((v >> 8) & 0xff));
}
inline void Put32(std::vector<std::byte>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
inline void PutTag(std::vector<std::byte>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::byte(tag[i]));
}

// A whole WAV file: RIFF header, fmt chunk, an optional extra chunk, then the data chunk.
inline std::vector<std::byte> MakeWav(const WavFormat& f, const std::vector<std::byte>& data,
                                      bool extraChunk = false) {
    std::vector<std::byte> out;
    PutTag(out, "RIFF");
    Put32(out, 0); // patched below
    PutTag(out, "WAVE");
    if (extraChunk) { // an odd-sized chunk the reader must skip, padding byte included
        PutTag(out, "LIST");
        Put32(out, 3);
        for (int i = 0; i < 4; ++i)
            out.push_back(std::byte('x'));
    }
    PutTag(out, "fmt ");
    Put32(out, f.extensible ? 40 : 16);
    Put16(out, f.extensible ? 0xFFFE : f.format);
    Put16(out, f.channels);
    Put32(out, f.sampleRate);
    const uint32_t block = f.channels * (f.bits / 8u);
    Put32(out, f.sampleRate * block);
    Put16(out, block);
    Put16(out, f.bits);
    if (f.extensible) {
        Put16(out, 22);
        Put16(out, f.bits);
        Put32(out, f.channels == 2 ? 3 : 4); // channel mask
        Put16(out, f.format);                // the sub-format GUID begins with the format code
        const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                  0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        for (uint8_t b : rest)
            out.push_back(std::byte(b));
    }
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i)
        out[4 + i] = std::byte((riff >> (8 * i)) & 0xff);
    return out;
}

inline std::vector<std::byte> Pcm16(std::initializer_list<int16_t> values) {
    std::vector<std::byte> out;
    for (int16_t v : values)
        Put16(out, static_cast<uint16_t>(v));
    return out;
}

// A mono 16-bit clip of a constant value, frames long.
inline std::vector<std::byte> ConstantWav(uint32_t sampleRate, std::size_t frames, int16_t value) {
    std::vector<std::byte> data;
    for (std::size_t i = 0; i < frames; ++i)
        Put16(data, static_cast<uint16_t>(value));
    return MakeWav({1, 1, sampleRate, 16, false}, data);
}

inline std::vector<std::byte> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> out(chars.size());
    if (!chars.empty())
        std::memcpy(out.data(), chars.data(), chars.size());
    return out;
}

// A file in the temporary folder holding the bytes while it lives.
class TempFile {
public:
    TempFile(const std::string& name, std::span<const std::byte> bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("melodex-audio-" + std::to_string(::getpid()) + "-" + name)) {
        std::ofstream out(path_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

inline std::string FixturePath(const std::string& name) {
    return std::string(MELODEX_AUDIO_FIXTURES) + "/" + name;
}

} // namespace audiotest
