/*
 * Decodes an Ogg Vorbis file held in memory into interleaved float samples, so tests can compare
 * sound instead of bytes. libvorbisfile pulls its input through a read callback that walks a
 * cursor over the caller's vector, which must outlive the decoding.
 */
#include "OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace testing_tools {
namespace {
struct Memory {
    const std::vector<std::uint8_t>* bytes;
    std::size_t pos = 0;
};

std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    // Clamped to what is left, so at the end n becomes 0, which the library takes as end of file.
    const std::size_t n = std::min(size * count, m->bytes->size() - m->pos);
    std::memcpy(out, m->bytes->data() + m->pos, n);
    m->pos += n;
    return size ? n / size : 0;
}
} // namespace

engine::FloatAudio DecodeOgg(const std::vector<std::uint8_t>& bytes) {
    engine::FloatAudio clip;
    clip.sampleRate = 0;
    Memory memory{&bytes};
    OggVorbis_File file;
    // Without a seek callback the stream is read strictly forwards, and without a close callback
    // the bytes stay the caller's.
    const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0)
        return clip;
    const vorbis_info* info = ov_info(&file, -1);
    clip.sampleRate = static_cast<int>(info->rate);
    clip.channels = info->channels;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long frames = ov_read_float(&file, &pcm, 1024, &section);
        // Zero is the end and a negative value an error. Either one stops here and keeps the
        // samples decoded so far.
        if (frames <= 0)
            break;
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < clip.channels; ++c)
                clip.samples.push_back(pcm[c][f]);
    }
    ov_clear(&file);
    return clip;
}

std::vector<std::uint8_t> ReadBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace testing_tools
